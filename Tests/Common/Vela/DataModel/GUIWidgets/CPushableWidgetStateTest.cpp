/*
 * Drives a pushable state through its pushed flag and through its widget's enabling, hover and
 * focus, and checks which value wins and how often a change is told. The fixture hangs a counting
 * command on the state's event; mouse and focus changes go in through the host, reach the widget
 * and come back as notifications. The table test depends on its order, as a step starts from what
 * the earlier ones left.
 */
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"

#include "CHostedWidgetTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace PushableWidget;

// A panel of 40 by 40 at (20, 30) with a pushable state whose notifications are counted.
class CPushableWidgetStateTest : public CHostedWidgetTest
{
protected:
    void SetUp() override
    {
        CHostedWidgetTest::SetUp();
        Add(m_Widget, {20, 30});
        m_State.GetValueChangedEventProvider().AddCommand(&m_Counter);
    }
    // m_Counter is destroyed before m_State, so its pointer leaves the event while both still
    // exist.
    void TearDown() override { m_State.GetValueChangedEventProvider().RemoveCommand(&m_Counter); }

    void Count() { ++m_Notifications; }
    // Reading also sets the count back to 0, so a step sees only its own notifications.
    int TakeNotifications() { return std::exchange(m_Notifications, 0); }
    // The panel covers x 20 to 59 and y 30 to 69, so (30, 40) lies inside it and the (200, 200) of
    // MoveAway well outside.
    void MoveOver() { Mouse().OnMouseMove(CMouseEvent({30, 40})); }
    void MoveAway() { Mouse().OnMouseMove(CMouseEvent({200, 200})); }

    CGreyPanel m_Widget{{40, 40}};
    CPushableWidgetState m_State{m_Widget};
    int m_Notifications = 0;
    Core::TCommand<CPushableWidgetStateTest> m_Counter{&CPushableWidgetStateTest::Count, this};
};

TEST_F(CPushableWidgetStateTest, DisabledWinsOverPushedWhichWinsOverHoverWhichWinsOverFocus)
{
    struct Step
    {
        char const* name;
        std::function<void()> action;
        EStateValue state;
        // Counts changes of the resulting value, not calls: setting the flag while disabled leaves
        // kDisabled and gives 0.
        int notifications;
    };
    Step const steps[] = {
        {"pushed on a normal widget", [this] { m_State.SetPushed(true); }, kPushed, 1},
        {"pushed again", [this] { m_State.SetPushed(true); }, kPushed, 0},
        {"disabled while pushed", [this] { m_Widget.SetEnabled(false); }, kDisabled, 1},
        {"released while disabled", [this] { m_State.SetPushed(false); }, kDisabled, 0},
        {"pushed while disabled", [this] { m_State.SetPushed(true); }, kDisabled, 0},
        {"enabled with the flag still set", [this] { m_Widget.SetEnabled(true); }, kPushed, 1},
        // The widget's own state changes from normal to focused; the pushed value stays.
        {"focus while pushed", [this] { m_Host.GetInputManager().SetFocus(&m_Widget); }, kPushed, 0},
        {"hover while pushed", [this] { MoveOver(); }, kPushed, 0},
        {"released under the mouse with the focus", [this] { m_State.SetPushed(false); }, kMouseOver, 1},
        {"the mouse leaves, the focus stays", [this] { MoveAway(); }, kFocused, 1},
        {"the focus goes", [this] { m_Host.GetInputManager().SetFocus(nullptr); }, kNormal, 1},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.action();
        EXPECT_EQ(step.state, m_State.GetValue());
        EXPECT_EQ(step.notifications, TakeNotifications());
    }
}

TEST_F(CPushableWidgetStateTest, StopsFollowingItsWidgetWhenDestroyed)
{
    {
        CPushableWidgetState const second(m_Widget);
        EXPECT_EQ(kNormal, second.GetValue());
    }
    // The second state's command left the widget's event: a state change reaches only ours.
    MoveOver();
    EXPECT_EQ(kMouseOver, m_State.GetValue());
    EXPECT_EQ(1, TakeNotifications());
}
}
}
}
