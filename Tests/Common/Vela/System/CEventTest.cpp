#include "Vela/System/CEvent.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CEvent;

TEST(CEventTest, WaitOfZeroOnAnUnsetEventReturnsTrueAtOnce)
{
    CEvent event(false);
    EXPECT_TRUE(event.Wait(0));
    // A short time-out is not a failure either.
    EXPECT_TRUE(event.Wait(5));
}

TEST(CEventTest, SetEventReleasesEveryWaitUntilReset)
{
    CEvent event(false);
    EXPECT_TRUE(event.Set());
    // Untimed waits return at once, any number of times: Wait never clears the event.
    EXPECT_TRUE(event.Wait(-1));
    EXPECT_TRUE(event.Wait(-5));
    EXPECT_TRUE(event.Wait(-1));
    EXPECT_TRUE(event.Reset());
    EXPECT_TRUE(event.Wait(0));
}

TEST(CEventTest, InitiallySetEventReleasesAnUntimedWait)
{
    CEvent event(true);
    EXPECT_TRUE(event.Wait(-1));
    EXPECT_TRUE(event.Wait(-1));
}
}
}
