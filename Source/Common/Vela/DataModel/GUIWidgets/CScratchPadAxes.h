#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/DataModel/GUIWidgets/ParamFineEditDialogs.h"

#include <memory>

namespace Vela::DataModel::GUIWidgets
{
// What the scratch pad's mouse and keyboard sides each keep: the widget and its three
// controls, which outlive them, the travel of each axis in pixels, whether Z has a fine-edit
// dialog, and the last such dialog the side opened, which it owns.
// Thread: GUI.
class CScratchPadAxes
{
public:
    // The travel in pixels of a drag over an axis's whole range; one key or wheel step of an
    // axis without positions is 1 / that range. 0 leaves the axis to the other steps or, for
    // the keys, steps nothing.
    void SetXPixelRange(double pixels) { m_XPixelRange = pixels; }
    void SetYPixelRange(double pixels) { m_YPixelRange = pixels; }
    void SetZPixelRange(double pixels) { m_ZPixelRange = pixels; }
    double GetXPixelRange() const { return m_XPixelRange; }
    double GetYPixelRange() const { return m_YPixelRange; }
    double GetZPixelRange() const { return m_ZPixelRange; }
    // Whether a double click or "e" opens Z's fine-edit dialog; the key stays handled either way.
    void SetZParamEnabled(bool enabled) { m_ZParamEnabled = enabled; }
    bool IsZParamEnabled() const { return m_ZParamEnabled; }
    // The dialog that this side opened last; null without one.
    IParamFineEditDialog* GetFineEditDialog() const { return m_FineEditDialog.get(); }

    CScratchPadAxes(CScratchPadAxes const&) = delete;
    CScratchPadAxes& operator=(CScratchPadAxes const&) = delete;

protected:
    // Pixel ranges of 40, Z editing on.
    CScratchPadAxes(GUI::ILightWidget& widget, Controls::IParamControl& x, Controls::IParamControl& y,
                    Controls::IParamControl& z);
    ~CScratchPadAxes();

    // With Z editing on, closes this side's dialog and opens Z's at the screen point.
    void OpenZFineEditDialog(Core::C2DPoint const& screenPoint);

    GUI::ILightWidget& m_Widget;
    Controls::IParamControl& m_X;
    Controls::IParamControl& m_Y;
    Controls::IParamControl& m_Z;

private:
    double m_XPixelRange = 40.0;
    double m_YPixelRange = 40.0;
    double m_ZPixelRange = 40.0;
    bool m_ZParamEnabled = true;
    std::unique_ptr<IParamFineEditDialog> m_FineEditDialog;
};
}
