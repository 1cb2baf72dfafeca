/*
 * Checks that the adapter folds many run requests into one run of its target per timer tick. Each
 * case requests with Execute and delivers with Tick on a hand-driven provider, so nothing depends
 * on real time. The provider has to outlive the adapter, which unregisters from it on destruction.
 */
#include "Vela/System/CTimerCommandAdapter.h"

#include "FakeTimerProvider.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CTimerCommandAdapter;

TEST(CTimerCommandAdapterTest, RequestsBetweenTwoTicksRunTheTargetOnce)
{
    CFakeTimerProvider timer;
    CFunctionCommand target;
    CTimerCommandAdapter adapter(&timer, &target, false);
    EXPECT_EQ(50, timer.OnlyPeriod());
    EXPECT_EQ(50, adapter.GetRefreshTime());
    for (int i = 0; i < 10; ++i)
        adapter.Execute();
    EXPECT_EQ(0, target.runs);
    timer.Tick();
    EXPECT_EQ(1, target.runs);
    timer.Tick();
    EXPECT_EQ(1, target.runs);
}

TEST(CTimerCommandAdapterTest, ARequestMadeWhileTheTargetRunsGetsTheNextTick)
{
    CFakeTimerProvider timer;
    // The target's body needs the adapter and the adapter's constructor needs the target, so the
    // body goes through a pointer that is set before the first tick.
    CTimerCommandAdapter* adapter = nullptr;
    CFunctionCommand target(
        [&]
        {
            if (target.runs == 1)
                adapter->Execute();
        });
    CTimerCommandAdapter own(&timer, &target, false);
    adapter = &own;
    own.Execute();
    // This tick makes run 1, which requests again; the next makes run 2, which does not.
    timer.Tick();
    timer.Tick();
    EXPECT_EQ(2, target.runs);
}

TEST(CTimerCommandAdapterTest, SetRefreshTimeRegistersAnewEvenWithTheSamePeriod)
{
    CFakeTimerProvider timer;
    CFunctionCommand target;
    CTimerCommandAdapter adapter(&timer, &target, false);
    adapter.SetRefreshTime(50);
    // The period is still 50, so only the removal count shows the new registration.
    EXPECT_EQ(1, timer.removeCalls);
    EXPECT_EQ(50, timer.OnlyPeriod());
    adapter.SetRefreshTime(120);
    EXPECT_EQ(120, timer.OnlyPeriod());
    EXPECT_EQ(120, adapter.GetRefreshTime());
}

TEST(CTimerCommandAdapterTest, DestructionUnregistersAndDeletesAnOwnedTarget)
{
    CFakeTimerProvider timer;
    bool deleted = false;
    {
        CTimerCommandAdapter adapter(&timer, new CFunctionCommand({}, &deleted), true);
    }
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(timer.registrations.empty());
}
}
}
