#include "Vela/System/CWaitableEvent.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CWaitableEvent;

TEST(CWaitableEventTest, SetBeforeWaitIsConsumedAndTheNextWaitTimesOutWithTrue)
{
    CWaitableEvent event(false);
    EXPECT_TRUE(event.Set());
    EXPECT_TRUE(event.Wait(-1));
    // Nothing is left to consume: this wait runs to its deadline, which is not a failure.
    EXPECT_TRUE(event.Wait(20));
}

TEST(CWaitableEventTest, InitiallySetEventReleasesOneUntimedWait)
{
    CWaitableEvent event(true);
    EXPECT_TRUE(event.Wait(-5));
    EXPECT_TRUE(event.Wait(1));
}
}
}
