#pragma once

#include "Vela/DataModel/Controls/CParamControl.h"
#include "Vela/DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/DataModel/GUIWidgets/CToggleSwitchUserControl.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// The skin's momentary image switch on a parameter: held down it keeps the parameter at the
// top of its range, let go it puts it back to the bottom. It shows one picture per pushable
// state, so its look follows the hand, not the parameter. The skin builder makes it, binds its
// control and sets its pictures; the parameter must outlive it or be replaced through the
// control first.
// Thread: GUI.
class CGUIImageParamToggleSwitch : public GUI::CLightWidget
{
public:
    // Two positions; the switch takes the keyboard focus while the mouse is over it.
    explicit CGUIImageParamToggleSwitch(Controls::CParamObject& param);
    ~CGUIImageParamToggleSwitch() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_Graphics; }
    GUI::IMouseTarget& GetMouseTarget() override { return m_UserControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_UserControl; }

    Controls::CParamControl& GetControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_PushableState; }
    CPushableImageWidgetGraphics& GetGraphics() { return m_Graphics; }
    CToggleSwitchUserControl& GetUserControl() { return m_UserControl; }

private:
    Controls::CParamControl m_Control;
    CPushableWidgetState m_PushableState;
    CPushableImageWidgetGraphics m_Graphics;
    CToggleSwitchUserControl m_UserControl;
};
}
