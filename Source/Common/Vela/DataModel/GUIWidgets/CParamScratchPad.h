#pragma once

#include "Vela/DataModel/Controls/CParamControl.h"
#include "Vela/DataModel/GUIWidgets/CScratchPadKeyboardControl.h"
#include "Vela/DataModel/GUIWidgets/CScratchPadMouseControl.h"
#include "Vela/GUI/CLightWidget.h"
#include "Vela/Graphics/C2DEmptyGraphics.h"

namespace Vela::DataModel::GUIWidgets
{
// The skin's scratch pad: an area that draws nothing, laid over or under pictures of the
// skin, through which the user edits up to three parameters at once (a drag moves X and Y,
// the wheel Z, the keys all three). The skin builder makes it, binds its controls and sets
// its ranges; the parameters must outlive it or be replaced through the controls first.
// Thread: GUI.
class CParamScratchPad : public GUI::CLightWidget
{
public:
    // Pixel ranges of 40, Z editing on, 0 by 0 until sized; the pad takes the keyboard focus,
    // and with it the wheel, while the mouse is over it.
    CParamScratchPad(Controls::CParamObject& x, Controls::CParamObject& y, Controls::CParamObject& z);
    ~CParamScratchPad() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_Graphics; }
    GUI::IMouseTarget& GetMouseTarget() override { return m_MouseControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_KeyboardControl; }

    // Whether a double click or "e" opens Z's fine-edit dialog; off for a pad without Z.
    void SetZParamEnabled(bool enabled);
    // The travel of a whole range on both controls.
    void SetXPixelRange(int pixels);
    void SetYPixelRange(int pixels);
    void SetZPixelRange(int pixels);
    // The mouse control's ranges, rounded.
    int GetXPixelRange() const;
    int GetYPixelRange() const;
    int GetZPixelRange() const;

    Controls::CParamControl& GetXControl() { return m_XControl; }
    Controls::CParamControl& GetYControl() { return m_YControl; }
    Controls::CParamControl& GetZControl() { return m_ZControl; }
    CScratchPadMouseControl& GetMouseControl() { return m_MouseControl; }
    CScratchPadKeyboardControl& GetKeyboardControl() { return m_KeyboardControl; }

private:
    Controls::CParamControl m_XControl;
    Controls::CParamControl m_YControl;
    Controls::CParamControl m_ZControl;
    Graphics::C2DEmptyGraphics m_Graphics;
    CScratchPadMouseControl m_MouseControl;
    CScratchPadKeyboardControl m_KeyboardControl;
};
}
