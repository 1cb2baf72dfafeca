#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Controls/CActionControl.h"
#include "Vela/DataModel/GUIWidgets/CActionButtonUserControl.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// What the skin's action buttons share: the control on the model's action, the pushable state,
// the user control that runs the action on the release, and the widget's enabled state, which
// follows the action's. A derived button owns its drawer: its constructor connects the drawer
// and then calls FollowAction, its destructor disconnects it.
// Thread: GUI.
class CGUIActionButtonBase : public GUI::CLightWidget
{
public:
    GUI::IMouseTarget& GetMouseTarget() override { return m_UserControl; }
    GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_UserControl; }

    Controls::CActionControl& GetControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_PushableState; }
    CActionButtonUserControl& GetUserControl() { return m_UserControl; }

protected:
    explicit CGUIActionButtonBase(Objects::IConstAction& action)
        : m_Control(action)
        , m_PushableState(*this)
        , m_UserControl(&CLightWidget::GetMouseTarget(), &CLightWidget::GetKeyboardTarget(), *this, m_Control,
                        m_PushableState)
    {
    }

    // The button takes the keyboard focus while the mouse is over it, and is disabled while the
    // action is.
    void FollowAction()
    {
        SetFocusOnHover(true);
        m_EnableSubscription.Subscribe(&m_Control.GetEnableChangedEventProvider(), &m_EnableCommand);
        OnActionEnableChanged();
    }

private:
    void OnActionEnableChanged() { SetEnabled(m_Control.IsEnabled()); }

    Controls::CActionControl m_Control;
    CPushableWidgetState m_PushableState;
    CActionButtonUserControl m_UserControl;
    Core::TCommand<CGUIActionButtonBase> m_EnableCommand{&CGUIActionButtonBase::OnActionEnableChanged, this};
    Core::CSubscription m_EnableSubscription;
};
}
