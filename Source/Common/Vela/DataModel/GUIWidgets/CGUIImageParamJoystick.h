#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Controls/CParamControl.h"
#include "Vela/DataModel/GUIWidgets/CImageJoystickGraphics.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/DataModel/GUIWidgets/CScratchPadKeyboardControl.h"
#include "Vela/DataModel/GUIWidgets/CScratchPadMouseControl.h"
#include "Vela/GUI/CLightWidget.h"

#include <vector>

namespace Vela::DataModel::GUIWidgets
{
// The skin's joystick: a pad whose thumb picture shows X and Y (up is higher) and follows the
// mouse pixel for pixel when dragged, with an optional Z on the wheel and the keys. It uses
// the scratch pad's input with pixel ranges of its travel (its size less twice the margins).
// Its mouse control never pushes the state; the pushed thumb shows only when the skin pushes
// it. The parameters must outlive it or be replaced through the controls first.
// Thread: GUI.
class CGUIImageParamJoystick : public GUI::CLightWidget
{
public:
    // 0 by 0 until sized, margins 0, pixel ranges of 40 until the first size or margin change,
    // Z editing on, reset with Option; the joystick takes the
    // keyboard focus, and with it the wheel, while the mouse is over it.
    CGUIImageParamJoystick(Controls::CParamObject& x, Controls::CParamObject& y, Controls::CParamObject& z);
    ~CGUIImageParamJoystick() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_Graphics; }
    GUI::IMouseTarget& GetMouseTarget() override { return m_MouseControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_KeyboardControl; }

    // Whether a double click or "e" opens Z's fine-edit dialog; off for a joystick without Z.
    void SetZParamEnabled(bool enabled);
    // The graphics' margins.
    void SetHMargin(int pixels) { m_Graphics.SetHMargin(pixels); }
    void SetVMargin(int pixels) { m_Graphics.SetVMargin(pixels); }
    int GetHMargin() const { return m_Graphics.GetHMargin(); }
    int GetVMargin() const { return m_Graphics.GetVMargin(); }

    Controls::CParamControl& GetXControl() { return m_XControl; }
    Controls::CParamControl& GetYControl() { return m_YControl; }
    Controls::CParamControl& GetZControl() { return m_ZControl; }
    CPushableWidgetState& GetPushableState() { return m_PushableState; }
    CImageJoystickGraphics& GetGraphics() { return m_Graphics; }
    CScratchPadMouseControl& GetMouseControl() { return m_MouseControl; }
    CScratchPadKeyboardControl& GetKeyboardControl() { return m_KeyboardControl; }

private:
    // The X and Y ranges of both controls from the drawer's travel, so that the thumb
    // follows the mouse pixel for pixel; Z keeps its own.
    void UpdatePixelRanges();

    Controls::CParamControl m_XControl;
    Controls::CParamControl m_YControl;
    Controls::CParamControl m_ZControl;
    CPushableWidgetState m_PushableState;
    CImageJoystickGraphics m_Graphics;
    CScratchPadMouseControl m_MouseControl;
    CScratchPadKeyboardControl m_KeyboardControl;
    Core::TCommand<CGUIImageParamJoystick> m_RangeCommand{&CGUIImageParamJoystick::UpdatePixelRanges, this};
    std::vector<Core::CSubscription> m_Subscriptions;
};
}
