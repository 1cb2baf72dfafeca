/*
 * Checks that a helper subscribes a command to a provider for the length of its own life. The
 * command bumps a counter, which shows which notifications arrived.
 */
#include "Vela/Core/CoreUtilities/CCallbackHelper.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/CoreUtilities/TDestroyAdapter.h"
#include "Vela/Core/TCommand.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Core::CEventProvider;
using Vela::CoreUtilities::CCallbackHelper;

struct CCounter
{
    void Count() { ++count; }
    int count = 0;
};

TEST(CCallbackHelperTest, SubscriptionLastsExactlyAsLongAsTheHelper)
{
    CEventProvider provider;
    CCounter counter;
    Vela::Core::TCommand<CCounter> command(&CCounter::Count, &counter);
    {
        // The adapter destroys the helper at the closing brace, while the provider and the command
        // still exist.
        Vela::CoreUtilities::TDestroyAdapter<CCallbackHelper> owner(new CCallbackHelper(&provider, &command));
        provider.Notify();
        EXPECT_EQ(1, counter.count);
        // A record the owner added itself goes too: removal is by pointer.
        provider.AddCommand(&command);
    }
    // The command had two records by the end of the block; a single one left behind would raise
    // the count to 2.
    provider.Notify();
    EXPECT_EQ(1, counter.count);
}

TEST(CCallbackHelperTest, NullProviderSubscribesNothing)
{
    CCounter counter;
    Vela::Core::TCommand<CCounter> command(&CCounter::Count, &counter);
    CCallbackHelper helper(nullptr, &command);
    EXPECT_EQ(0, counter.count);
}
}
}
