#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Controls/CActionControl.h"
#include "Vela/DataModel/GUIWidgets/CActionButtonUserControl.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/GUI/CLightWidget.h"
#include "Vela/Graphics/C2DEmptyGraphics.h"

namespace Vela::DataModel::GUIWidgets
{
// The image action button's behaviour over an area that draws nothing, for a button painted
// in the skin's background: a click runs the model's action, and the area is disabled while
// the action is. Its pushed state changes draw nothing. The action must outlive it or be
// replaced through the control first.
// Thread: GUI.
class CGUIInvisibleActionButton : public GUI::CLightWidget
{
public:
    // Runs on the release, 0 by 0 until sized; the button takes the keyboard focus while the
    // mouse is over it.
    explicit CGUIInvisibleActionButton(Objects::IConstAction& action);
    ~CGUIInvisibleActionButton() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_Graphics; }
    GUI::IMouseTarget& GetMouseTarget() override { return m_UserControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_UserControl; }

    Controls::CActionControl& GetControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_PushableState; }
    CActionButtonUserControl& GetUserControl() { return m_UserControl; }

private:
    // The widget follows the connected action's enabled state.
    void OnActionEnableChanged();

    Controls::CActionControl m_Control;
    CPushableWidgetState m_PushableState;
    Graphics::C2DEmptyGraphics m_Graphics;
    CActionButtonUserControl m_UserControl;
    Core::TCommand<CGUIInvisibleActionButton> m_EnableCommand{&CGUIInvisibleActionButton::OnActionEnableChanged, this};
    Core::CSubscription m_EnableSubscription;
};
}
