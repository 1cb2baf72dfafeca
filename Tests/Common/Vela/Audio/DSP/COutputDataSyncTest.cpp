/*
 * Checks the sync that tells when outputs need a refresh. The period is the sample rate divided by
 * the refresh rate, added samples count towards it, and Reset starts a new count. Rates that give
 * no usable period lead to a period of 0, which is due at every question.
 */
#include "Vela/Audio/DSP/COutputDataSync.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::DSP::COutputDataSync;

TEST(COutputDataSyncTest, ANewSyncIsDueAndStaysDueWithoutAPeriod)
{
    COutputDataSync sync;
    EXPECT_TRUE(sync.IsDue());
    sync.Reset();
    EXPECT_TRUE(sync.IsDue());
}

TEST(COutputDataSyncTest, PeriodIsTheTruncatedRatioOfTheRates)
{
    struct Case
    {
        double sampleRate;
        double refreshRate;
        int period;
    };
    // 48000 / 7 is 6857.14 and is cut to 6857. 44100 / 1e-300 is far beyond an int and is held at
    // the largest one, while a zero, negative or NaN rate gives 0.
    Case const cases[] = {
        {44100.0, 30.0, 1470},
        {48000.0, 7.0, 6857},
        {44100.0, 0.0, 0},
        // The refresh rate comes from the user's settings file.
        {44100.0, std::nan(""), 0},
        {44100.0, -5.0, 0},
        {44100.0, 1e-300, std::numeric_limits<int>::max()},
        {std::nan(""), 30.0, 0},
        {0.0, 30.0, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sampleRate << " / " << c.refreshRate);
        COutputDataSync sync;
        sync.SetRefreshRate(c.refreshRate);
        sync.SetSampleRate(c.sampleRate);
        EXPECT_EQ(c.period, sync.GetPeriod());
        EXPECT_TRUE(sync.IsDue()) << "a refresh is due at once after a sample-rate change";
    }
}

TEST(COutputDataSyncTest, CountsSamplesUpToThePeriod)
{
    COutputDataSync sync;
    sync.SetRefreshRate(30.0);
    sync.SetSampleRate(44100.0);
    sync.Reset();
    // Two blocks make 1024 samples, below the period of 1470; the third makes 1536 and passes it.
    sync.AddSamples(512);
    sync.AddSamples(512);
    EXPECT_FALSE(sync.IsDue());
    sync.AddSamples(512);
    EXPECT_TRUE(sync.IsDue());
}

TEST(COutputDataSyncTest, ANewRefreshRateCountsTheSamplesAlreadySeen)
{
    COutputDataSync sync;
    sync.SetRefreshRate(30.0);
    sync.SetSampleRate(44100.0);
    sync.Reset();
    sync.AddSamples(1000);
    EXPECT_FALSE(sync.IsDue());
    // No reset comes between, so the 1000 samples counted against 1470 are now measured against
    // 44100 / 60 = 735.
    sync.SetRefreshRate(60.0);
    EXPECT_EQ(735, sync.GetPeriod());
    EXPECT_TRUE(sync.IsDue());
    EXPECT_EQ(60.0, sync.GetRefreshRate());

    sync.Reset();
    sync.SetRefreshRate(0.0);
    EXPECT_TRUE(sync.IsDue()) << "a rate of 0 refreshes at every question";
}

TEST(COutputDataSyncTest, ABadRefreshRateReadsBackAsZero)
{
    COutputDataSync sync;
    sync.SetRefreshRate(std::nan(""));
    EXPECT_EQ(0.0, sync.GetRefreshRate());
}

TEST(COutputDataSyncTest, TheCounterSaturatesInsteadOfWrapping)
{
    COutputDataSync sync;
    sync.SetRefreshRate(1e-300);
    sync.SetSampleRate(44100.0);
    // The sync is already due here, with the largest int as its period. A count that wrapped to a
    // negative number would read as not due.
    sync.AddSamples(std::numeric_limits<int>::max());
    EXPECT_TRUE(sync.IsDue());
}
}
}
