#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/DataModel/GUIWidgets/ParamFineEditDialogs.h"
#include "Vela/GUI/CMouseTarget.h"

#include <memory>

namespace Vela::DataModel::GUIWidgets
{
// The mouse side of the scratch pad and the joystick: a left drag moves X with the horizontal
// travel and Y with the vertical one (up increases Y), each over its pixel range and from the
// values at the press; Shift slows both by their controls' fine factor, re-anchoring so that
// nothing jumps. The wheel moves Z, a double click opens Z's fine-edit dialog, a click with
// the reset modifier or a right click resets all three. Every event then goes on to the next
// handler. The widget owns it, with the three controls, which outlive it; it owns the last
// dialog it opened.
// Thread: GUI.
class CScratchPadMouseControl : public GUI::CMouseTarget
{
public:
    // Pixel ranges of 40, Z editing on, reset with Option.
    CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget, Controls::IParamControl& x,
                            Controls::IParamControl& y, Controls::IParamControl& z);
    ~CScratchPadMouseControl() override;

    // A modifier index as mouse events test it: 0 Option, 1 Shift, 2 Control.
    void SetResetModifierKey(int modifier) { m_ResetModifierKey = modifier; }
    int GetResetModifierKey() const { return m_ResetModifierKey; }
    // The travel in pixels over a whole range; 0 leaves that axis to the keys and the wheel.
    void SetXPixelRange(double pixels) { m_XPixelRange = pixels; }
    void SetYPixelRange(double pixels) { m_YPixelRange = pixels; }
    void SetZPixelRange(double pixels) { m_ZPixelRange = pixels; }
    double GetXPixelRange() const { return m_XPixelRange; }
    double GetYPixelRange() const { return m_YPixelRange; }
    double GetZPixelRange() const { return m_ZPixelRange; }
    // Whether a double click opens Z's fine-edit dialog.
    void SetZParamEnabled(bool enabled) { m_ZParamEnabled = enabled; }
    bool IsZParamEnabled() const { return m_ZParamEnabled; }
    // The dialog that the last double click opened; null without one.
    IParamFineEditDialog* GetFineEditDialog() const { return m_FineEditDialog.get(); }

    // Resets X, Y and Z in one capture with the reset modifier; otherwise anchors a drag and
    // begins the capture of X and Y.
    void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
    // Ends the drag and its captures.
    void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
    void OnLeftDoubleClick(GUI::IMouseEvent const& event) override;
    // Resets inside captures that the right release ends.
    void OnRightButtonDown(GUI::IMouseEvent const& event) override;
    void OnRightButtonUp(GUI::IMouseEvent const& event) override;
    void OnMouseDrag(GUI::IMouseEvent const& event) override;
    // Steps Z inside a capture of its own; fine mode ends with it.
    void OnMouseWheel(GUI::IMouseWheelEvent const& event) override;

    CScratchPadMouseControl(CScratchPadMouseControl const&) = delete;
    CScratchPadMouseControl& operator=(CScratchPadMouseControl const&) = delete;

private:
    void SetDragFineMode(GUI::IMouseEvent const& event);

    GUI::ILightWidget& m_Widget;
    Controls::IParamControl& m_X;
    Controls::IParamControl& m_Y;
    Controls::IParamControl& m_Z;
    bool m_Dragging = false;
    bool m_LastFine = false;
    int m_ResetModifierKey = 0;
    Core::C2DPoint m_AnchorPoint;
    Core::C2DPoint m_LastPoint;
    double m_XAnchor = 0.0;
    double m_YAnchor = 0.0;
    double m_XPixelRange = 40.0;
    double m_YPixelRange = 40.0;
    double m_ZPixelRange = 40.0;
    bool m_ZParamEnabled = true;
    std::unique_ptr<IParamFineEditDialog> m_FineEditDialog;
};
}
