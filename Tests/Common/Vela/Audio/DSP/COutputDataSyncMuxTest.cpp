/*
 * Checks that the mux lets two voices act as one output pace: it is due when either voice is due,
 * and a reset or a new rate goes on to each voice that has a sync. The fake voices hand out their
 * sync or null by a flag, so one class covers both situations. Each test settles the flags and
 * counters first and then builds the mux on the voices' addresses, so the voices must outlive it.
 */
#include "Vela/Audio/DSP/COutputDataSyncMux.h"

#include "CFakeFilter.h"
#include "Vela/Audio/DSP/COutputDataSync.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::DSP;

// A voice that may bring its own output pace.
class CSyncedFilter : public Testing::CFakeFilter
{
public:
    IOutputDataSync* GetOutputDataSync() override { return hasSync ? &sync : nullptr; }

    bool hasSync = true;
    COutputDataSync sync;
};

// A sync that is due once its counter reaches a period of 100 samples.
void Prepare(COutputDataSync& sync, double refreshRate, int counted)
{
    // The sample rate is 100 times the refresh rate, so the period is 100 samples at any usable
    // rate, as in 3000 / 30. Reset has to follow the rates, because a sample-rate change leaves
    // the sync due whatever was counted.
    sync.SetRefreshRate(refreshRate);
    sync.SetSampleRate(100.0 * refreshRate);
    sync.Reset();
    sync.AddSamples(counted);
}

TEST(COutputDataSyncMuxTest, WithoutSyncsItIsNeverDueAndOffersNone)
{
    CSyncedFilter left;
    CSyncedFilter right;
    left.hasSync = false;
    right.hasSync = false;
    COutputDataSyncMux mux(&left, &right);
    EXPECT_FALSE(mux.IsDue());
    EXPECT_EQ(0.0, mux.GetRefreshRate());
    EXPECT_EQ(nullptr, mux.GetOutputDataSync());
    // With no sync behind the mux these calls have nothing to reach; they only have to return.
    mux.Reset();
    mux.SetRefreshRate(10.0);
}

TEST(COutputDataSyncMuxTest, ItIsDueWhenEitherVoiceIsDue)
{
    struct Case
    {
        int leftCounted;
        int rightCounted;
        bool due;
    };
    Case const cases[] = {{0, 0, false}, {100, 0, true}, {0, 100, true}, {150, 150, true}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.leftCounted << ", " << c.rightCounted);
        CSyncedFilter left;
        CSyncedFilter right;
        // The rates differ but both periods are 100 samples, so only the counts decide who is due.
        Prepare(left.sync, 30.0, c.leftCounted);
        Prepare(right.sync, 60.0, c.rightCounted);
        COutputDataSyncMux mux(&left, &right);
        EXPECT_EQ(c.due, mux.IsDue());
        EXPECT_EQ(&mux, mux.GetOutputDataSync());
        EXPECT_EQ(60.0, mux.GetRefreshRate());
    }
}

TEST(COutputDataSyncMuxTest, ResetAndRateReachEveryVoiceThatHasASync)
{
    CSyncedFilter left;
    CSyncedFilter right;
    right.hasSync = false;
    Prepare(left.sync, 30.0, 500);
    COutputDataSyncMux mux(&left, &right);
    EXPECT_EQ(&mux, mux.GetOutputDataSync());
    mux.Reset();
    // The 500 counted samples had made this voice due, so only a reset that reached it can pass.
    EXPECT_FALSE(left.sync.IsDue());
    mux.SetRefreshRate(15.0);
    EXPECT_EQ(15.0, left.sync.GetRefreshRate());
    EXPECT_EQ(15.0, mux.GetRefreshRate());
}
}
}
