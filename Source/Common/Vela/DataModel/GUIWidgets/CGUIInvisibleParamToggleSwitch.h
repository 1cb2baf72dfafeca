#pragma once

#include "Vela/DataModel/Controls/CParamControl.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/DataModel/GUIWidgets/CToggleSwitchUserControl.h"
#include "Vela/GUI/CLightWidget.h"
#include "Vela/Graphics/C2DEmptyGraphics.h"

namespace Vela::DataModel::GUIWidgets
{
// The image switch's behaviour over an area that draws nothing, for a switch painted in the
// skin's background: held down it keeps the parameter at the top of its range. Its pushed
// state changes draw nothing. The parameter must outlive it or be replaced through the
// control first.
// Thread: GUI.
class CGUIInvisibleParamToggleSwitch : public GUI::CLightWidget
{
public:
    // Two positions, 0 by 0 until sized; the switch takes the keyboard focus while the mouse
    // is over it.
    explicit CGUIInvisibleParamToggleSwitch(Controls::CParamObject& param);
    ~CGUIInvisibleParamToggleSwitch() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_Graphics; }
    GUI::IMouseTarget& GetMouseTarget() override { return m_UserControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_UserControl; }

    Controls::CParamControl& GetControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_PushableState; }
    CToggleSwitchUserControl& GetUserControl() { return m_UserControl; }

private:
    Controls::CParamControl m_Control;
    CPushableWidgetState m_PushableState;
    Graphics::C2DEmptyGraphics m_Graphics;
    CToggleSwitchUserControl m_UserControl;
};
}
