/*
 * Checks that a subscription ties a command's registration with an event provider to its own
 * lifetime. Creating one registers the command; Reset, destruction or assignment over it takes the
 * command out again, and a move hands the duty on. Providers may die before their subscriptions,
 * and subscriptions may end while a notification is running. The commands count their calls or
 * record their arguments, so a missing, doubled or stale registration shows up as a wrong total.
 */
#include "Vela/Core/TSubscription.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TArgEventProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;

// Counts its calls and runs an optional action from inside each.
class CCountingCommand : public Vela::Core::ICommand
{
public:
    void Execute() override
    {
        // Counted before the action runs, so the call is on record whatever the action ends or
        // destroys.
        ++calls;
        // An empty std::function must not be called, as it would throw.
        if (action)
            action();
    }

    int calls = 0;
    std::function<void()> action;
};

class CArgCommand : public Vela::Core::TIArgCommand<int>
{
public:
    void Execute(int argument) override { received.push_back(argument); }

    std::vector<int> received;
};

TEST(TSubscriptionTest, CommandIsCalledWhileTheSubscriptionLivesAndNeverAfter)
{
    CEventProvider provider;
    CCountingCommand command;
    {
        // Declared after the provider and the command, and in an inner block, so it ends while
        // both are still alive.
        CSubscription subscription(&provider, &command);
        provider.Notify();
        EXPECT_EQ(1, command.calls);
    }
    provider.Notify();
    EXPECT_EQ(1, command.calls);
}

TEST(TSubscriptionTest, ResetEndsTheSubscriptionOnceAndTheDestructorDoesNothingMore)
{
    CEventProvider provider;
    CCountingCommand command;
    CSubscription subscription(&provider, &command);
    subscription.Reset();
    provider.Notify();
    EXPECT_EQ(0, command.calls);
    // Had the destructor removed the command again, this record would go with it.
    provider.AddCommand(&command);
    // The subscription has already ended, so this must leave the command added by hand in place,
    // and the next Notify reaches it once.
    subscription.Reset();
    provider.Notify();
    EXPECT_EQ(1, command.calls);
}

TEST(TSubscriptionTest, MovedSubscriptionKeepsTheCommandAndTheMovedFromOneRemovesNothing)
{
    CEventProvider provider;
    CCountingCommand command;
    CSubscription moved;
    {
        CSubscription original(&provider, &command);
        // The registration passes from original to moved, to constructed and back to moved. A
        // source that still removed the command at the end of the block would leave no call below.
        moved = std::move(original);
        CSubscription constructed(std::move(moved));
        moved = std::move(constructed);
        // original and constructed end here, empty.
    }
    provider.Notify();
    EXPECT_EQ(1, command.calls);
    moved.Reset();
    provider.Notify();
    EXPECT_EQ(1, command.calls);
}

TEST(TSubscriptionTest, AssigningOverALiveSubscriptionEndsItFirst)
{
    CEventProvider first;
    CEventProvider second;
    CCountingCommand oldCommand;
    CCountingCommand newCommand;
    CSubscription subscription(&first, &oldCommand);
    // The new subscription is complete before the old one is replaced. The temporary is left empty
    // by the move, so its destruction does not undo the new registration.
    subscription = CSubscription(&second, &newCommand);
    first.Notify();
    second.Notify();
    EXPECT_EQ(0, oldCommand.calls);
    EXPECT_EQ(1, newCommand.calls);
}

// Removal takes every record of a command: the old subscription must end before the new one
// starts, or it would take the new record with it.
TEST(TSubscriptionTest, SubscribingAgainToTheSameProviderKeepsOneRecord)
{
    CEventProvider provider;
    CCountingCommand command;
    CSubscription subscription(&provider, &command);
    // Here one call is the only right total: a kept old record would give two, and removal after
    // adding would give none.
    subscription.Subscribe(&provider, &command);
    provider.Notify();
    EXPECT_EQ(1, command.calls);
}

TEST(TSubscriptionTest, NullProviderOrCommandSubscribesNothing)
{
    CEventProvider provider;
    CCountingCommand command;
    CSubscription noProvider(nullptr, &command);
    CSubscription noCommand(&provider, nullptr);
    provider.Notify();
    EXPECT_EQ(0, command.calls);
}

// Run under the address sanitizer: a removal on the dead provider would be a use after free.
TEST(TSubscriptionTest, SubscriptionOutlivingItsProviderLeavesItAlone)
{
    CCountingCommand command;
    auto provider = std::make_unique<CEventProvider>();
    // Three subscriptions, one for each way to touch a dead provider: destruction, Reset and a
    // move.
    CSubscription ended(provider.get(), &command);
    CSubscription reset(provider.get(), &command);
    CSubscription moved(provider.get(), &command);
    provider->Notify();
    EXPECT_EQ(3, command.calls);
    // The provider goes while all three are still subscribed, so from here on none of them may
    // reach for it.
    provider.reset();
    reset.Reset();
    CSubscription target = std::move(moved);
}

// A member provider declared after the subscription dies first; the owner must survive that.
TEST(TSubscriptionTest, OwnerWhoseProviderMemberDiesFirstIsDestroyedCleanly)
{
    // Members are destroyed in reverse order of declaration: provider, then subscription, then
    // command.
    struct COwner
    {
        CCountingCommand command;
        CSubscription subscription;
        CEventProvider provider;
    };
    auto owner = std::make_unique<COwner>();
    // Connected once the owner is in its final place on the heap, since the provider and command
    // are passed by address.
    owner->subscription = CSubscription(&owner->provider, &owner->command);
    owner->provider.Notify();
    EXPECT_EQ(1, owner->command.calls);
    owner.reset();
}

TEST(TSubscriptionTest, SubscriptionEndedFromInsideANotificationStopsTheCallsThatFollow)
{
    CEventProvider provider;
    CCountingCommand self;
    CCountingCommand later;
    CSubscription selfSubscription(&provider, &self);
    CSubscription laterSubscription(&provider, &later);
    // Assigned after both subscriptions exist, because the lambda refers to them.
    self.action = [&]
    {
        selfSubscription.Reset();
        // The second command is registered after the running one and has not been called yet, so
        // ending it now must keep it out of the current pass too.
        laterSubscription.Reset();
    };
    provider.Notify();
    EXPECT_EQ(1, self.calls);
    EXPECT_EQ(0, later.calls);
    provider.Notify();
    EXPECT_EQ(1, self.calls);
}

TEST(TSubscriptionTest, SubscriptionDestroyedFromInsideANotificationIsSafe)
{
    CEventProvider provider;
    CCountingCommand command;
    auto subscription = std::make_unique<CSubscription>(&provider, &command);
    // Destroys the subscription while its own command is executing. The second Notify then finds
    // no registration, so the total stays at 1.
    command.action = [&] { subscription.reset(); };
    provider.Notify();
    provider.Notify();
    EXPECT_EQ(1, command.calls);
}

TEST(TSubscriptionTest, ArgumentSubscriptionPassesTheValueAndEndsWithItsProviderOrItself)
{
    CArgCommand command;
    auto provider = std::make_unique<TArgEventProvider<int>>();
    {
        // Ends with the block, so the 8 sent afterwards does not arrive.
        TArgSubscription<int> subscription(provider.get(), &command);
        provider->Notify(7);
    }
    provider->Notify(8);
    EXPECT_EQ(std::vector<int>{7}, command.received);

    TArgSubscription<int> outliving(provider.get(), &command);
    provider->Notify(9);
    // The provider dies first; the subscription ends later, at the close of the test, and must not
    // touch it.
    provider.reset();
    EXPECT_EQ((std::vector<int>{7, 9}), command.received);
}
}
}
