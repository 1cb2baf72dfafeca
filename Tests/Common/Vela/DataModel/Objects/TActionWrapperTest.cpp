#include "Vela/DataModel/Objects/TActionWrapper.h"

#include "Support/NotificationCounter.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::DataModel::Objects::TActionWrapper;
using Vela::Testing::CNotificationCounter;

// A target with every function an action can be bound to; its own enable event fires when
// its set-enabled function changes the state.
class CTarget
{
public:
    void Run() { ++runs; }
    bool IsOn() const { return on; }
    void SetOn(bool value)
    {
        ++setCalls;
        on = value;
        event.Notify();
    }
    Vela::Core::IEventProvider& GetEvent() { return event; }

    int runs = 0;
    int setCalls = 0;
    bool on = true;
    Vela::Core::CEventProvider event;
};

using CAction = TActionWrapper<CTarget>;

TEST(TActionWrapperTest, SetEnabledAnnouncesEachChangeOnceWhicheverFunctionsAreGiven)
{
    struct Case
    {
        bool setEnabled;
        bool enableEvent;
        int setCalls;
    };
    // With both functions the announcement comes back from the target's event through the
    // relay, and the action must not add one of its own.
    Case const cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 0}, {true, true, 1}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "set-enabled " << c.setEnabled << ", enable event " << c.enableEvent);
        CTarget target;
        CAction action(&target, &CTarget::Run, nullptr, c.enableEvent ? &CTarget::GetEvent : nullptr,
                       c.setEnabled ? &CTarget::SetOn : nullptr);
        CNotificationCounter changed(action.GetEnableChangedEventProvider());

        action.SetEnabled(true);
        EXPECT_EQ(0, changed.Take()) << "no change";
        action.SetEnabled(false);
        EXPECT_EQ(1, changed.Take());
        EXPECT_EQ(c.setCalls, target.setCalls);
        EXPECT_FALSE(action.IsEnabled());
        action.SetEnabled(false);
        EXPECT_EQ(0, changed.Take()) << "no change";
        EXPECT_EQ(c.setCalls, target.setCalls);
    }
}

TEST(TActionWrapperTest, IsEnabledAsksTheFunctionEachTimeAndKeepsTheAnswerAsTheFlag)
{
    CTarget target;
    CAction action(&target, &CTarget::Run, &CTarget::IsOn);
    CNotificationCounter changed(action.GetEnableChangedEventProvider());

    target.on = false;
    EXPECT_FALSE(action.IsEnabled());
    // The kept answer is the flag SetEnabled compares with: no change, no announcement.
    action.SetEnabled(false);
    EXPECT_EQ(0, changed.GetCount());
    target.on = true;
    EXPECT_TRUE(action.IsEnabled());
}

TEST(TActionWrapperTest, ExecuteRunsAtOnceEvenWhenDisabled)
{
    CTarget target;
    CAction action(&target, &CTarget::Run);
    action.Execute();
    action.SetEnabled(false);
    action.Execute();
    EXPECT_EQ(2, target.runs);
}

TEST(TActionWrapperTest, FollowsTheTargetsEnableEventUntilItDies)
{
    CTarget target;
    auto action = std::make_unique<CAction>(&target, &CTarget::Run, nullptr, &CTarget::GetEvent);
    {
        CNotificationCounter changed(action->GetEnableChangedEventProvider());
        target.event.Notify();
        EXPECT_EQ(1, changed.GetCount());
    }
    action.reset();
    // A relay left subscribed would run on the freed action here.
    target.event.Notify();
}
}
}
