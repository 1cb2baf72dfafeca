/*
 * Tests an action that queues a call of a member function on an invoker instead of running it at
 * once. Execute only posts the call; the target changes when the test pumps the queue. The
 * optional functions given to the constructor answer IsEnabled and supply an event that the action
 * relays.
 */
#include "Vela/DataModel/Objects/TConstAsyncActionWrapper.h"

#include "Support/NotificationCounter.h"
#include "Support/ThreadInvokerProbes.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Testing;
using Vela::DataModel::Objects::TConstAsyncActionWrapper;

class CTarget
{
public:
    void Run() { ++runs; }
    bool CanRun() const { return canRun; }
    Vela::Core::IEventProvider& GetEvent() { return event; }

    int runs = 0;
    bool canRun = false;
    Vela::Core::CEventProvider event;
};

using CAction = TConstAsyncActionWrapper<CTarget>;

TEST(TConstAsyncActionWrapperTest, IsEnabledIsTrueWithoutAFunctionElseItsCurrentAnswer)
{
    CTarget target;
    // The null invoker will do here, as this test never executes the action.
    CAction always(nullptr, &target, &CTarget::Run);
    CAction asking(nullptr, &target, &CTarget::Run, &CTarget::CanRun);

    EXPECT_TRUE(always.IsEnabled());
    EXPECT_FALSE(asking.IsEnabled());
    target.canRun = true;
    EXPECT_TRUE(asking.IsEnabled());
}

TEST(TConstAsyncActionWrapperTest, ExecuteReturnsBeforeTheOperationWhichRunsOnThePump)
{
    CTarget target;
    CQueuedInvoker invoker;
    CAction action(&invoker, &target, &CTarget::Run, &CTarget::CanRun);

    action.Execute();
    // Nothing has run yet: the call waits in the invoker until Pump, which returns the number of
    // calls it ran.
    EXPECT_EQ(0, target.runs);
    EXPECT_EQ(1, invoker.Pump());
    EXPECT_EQ(1, target.runs);
}

TEST(TConstAsyncActionWrapperTest, ACallPendingWhenTheActionDiesDoesNothing)
{
    CTarget target;
    CQueuedInvoker invoker;
    auto action = std::make_unique<CAction>(&invoker, &target, &CTarget::Run, nullptr, &CTarget::GetEvent);
    action->Execute();
    action.reset();

    // The queued call outlives the action and is still pumped, hence 1, but it must no longer
    // reach the target.
    EXPECT_EQ(1, invoker.Pump());
    EXPECT_EQ(0, target.runs);
    // A relay left subscribed by the destroyed action would be called here.
    target.event.Notify();
}

TEST(TConstAsyncActionWrapperTest, RelaysTheTargetsEnableEvent)
{
    CTarget target;
    CAction action(nullptr, &target, &CTarget::Run, &CTarget::CanRun, &CTarget::GetEvent);
    CNotificationCounter changed(action.GetEnableChangedEventProvider());

    target.event.Notify();
    EXPECT_EQ(1, changed.GetCount());
}
}
}
