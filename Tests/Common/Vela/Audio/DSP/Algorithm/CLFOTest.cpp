/*
 * Checks an oscillator that reads a wave table at phase plus offset, interpolates between
 * neighbouring entries and then moves the phase by its increment. Phase, increment and offset are
 * all measured in table entries and belong to one oscillator, while the table is shared by
 * oscillators of equal size, shape and range. Fill and SetFrequency prepare these two halves
 * separately. A cursor takes table and motion along for reading, and the oscillator only moves on
 * once the cursor is handed back through Resume.
 */
#include "Vela/Audio/DSP/Algorithm/CLFO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::DSP::Algorithm::CLFO;

float TableAt(CLFO const& lfo, int index)
{
    return lfo.GetTable().GetData()[index];
}

TEST(CLFOTest, StartsStillAtZeroOverAZeroedTable)
{
    CLFO lfo(3000);
    EXPECT_EQ(4096, lfo.GetTable().GetSize());
    EXPECT_EQ(0.0, lfo.GetIncrement());
    EXPECT_EQ(0.0f, lfo.GetOffset());
    EXPECT_EQ(0.0, lfo.GetPhase());
    EXPECT_EQ(0.0f, TableAt(lfo, 4095));
}

TEST(CLFOTest, SineTableHitsItsQuarterPointsExactly)
{
    CLFO lfo(4096);
    lfo.FillSine(-1.0f, 1.0f);
    struct Case
    {
        int index;
        float value;
    };
    // Entry 1 is sin(2 * pi / 4096). The zero at 2048 is compared exactly, and a bare double
    // sin(pi), about 1.2e-16, would fail it.
    Case const cases[] = {{0, 0.0f}, {1, 0.0015339851379394531f}, {1024, 1.0f}, {2048, 0.0f}, {3072, -1.0f}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(c.value, TableAt(lfo, c.index));
    }
}

TEST(CLFOTest, SineTableSpansTheRangeAskedFor)
{
    CLFO lfo(64);
    // The sine is scaled to run from 0 to 0.5, so entry 0 holds the middle, 0.25. The peak is at a
    // quarter of the table, 64 / 4 = 16, and the lowest point at 48.
    lfo.FillSine(0.0f, 0.5f);
    EXPECT_EQ(0.25f, TableAt(lfo, 0));
    EXPECT_EQ(0.5f, TableAt(lfo, 16));
    EXPECT_EQ(0.0f, TableAt(lfo, 48));
}

TEST(CLFOTest, TriangleTableIsInPhaseWithTheSine)
{
    CLFO lfo(4096);
    lfo.FillTriangle();
    struct Case
    {
        int index;
        float value;
    };
    // Each entry changes the value by 1/1024. After the peak at 1024 the slope turns, so entry
    // 1025 is 1023/1024, and entry 4095 is one step below zero.
    Case const cases[] = {{0, 0.0f},    {1, 0.0009765625f}, {1024, 1.0f},          {1025, 0.9990234375f},
                          {2048, 0.0f}, {3072, -1.0f},      {4095, -0.0009765625f}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(c.value, TableAt(lfo, c.index));
    }
}

TEST(CLFOTest, SetFrequencySetsIncrementAndOffsetButNotThePhase)
{
    CLFO lfo(4096);
    lfo.SetPhase(12.0);
    lfo.SetFrequency({0.4, 0.25f}, 44100.0);
    // The increment is table size * frequency / sample rate, in entries per sample. The offset is
    // a fraction of the table: 0.25 * 4096 = 1024.
    EXPECT_EQ(4096.0 * 0.4 / 44100.0, lfo.GetIncrement());
    EXPECT_NEAR(0.0371519, lfo.GetIncrement(), 1e-7);
    EXPECT_EQ(1024.0f, lfo.GetOffset());
    EXPECT_EQ(12.0, lfo.GetPhase());

    lfo.SetFrequency({5.0, 1.0f}, 0.0);
    EXPECT_EQ(4096.0 * 0.4 / 44100.0, lfo.GetIncrement()) << "a sample rate of 0 is ignored";
    EXPECT_EQ(1024.0f, lfo.GetOffset());

    // The offset is multiplied in single precision.
    lfo.SetFrequency({0.4, 0.3f}, 44100.0);
    EXPECT_EQ(4096.0f * 0.3f, lfo.GetOffset());
}

TEST(CLFOTest, WrapPhaseAndAdvanceUseATruncatingQuotient)
{
    CLFO lfo(4096);
    struct Case
    {
        double phase;
        int advance;
        double wrapped;
    };
    // The wrapped phase is the phase minus 4096 times the truncated quotient: 8200.5 - 2 * 4096 =
    // 8.5 and -5000 + 4096 = -904. The increment is 0 here, yet Advance(100) takes 4090 to 4190
    // and so to 94, which shows that its argument counts table entries, not samples.
    Case const cases[] = {
        {8200.5, 0, 8.5},
        {4090.0, 100, 94.0},
        {4095.5, 0, 4095.5},
        {4096.0, 0, 0.0},
        {-10.0, 0, -10.0}, // truncation toward zero leaves a small negative phase as it is
        {-5000.0, 0, -904.0},
        // Inside the table the phase keeps its bits, also next to its ends.
        {std::nextafter(4096.0, 0.0), 0, std::nextafter(4096.0, 0.0)},
        {std::numeric_limits<double>::denorm_min(), 0, std::numeric_limits<double>::denorm_min()},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.phase);
        lfo.SetPhase(c.phase);
        if (c.advance != 0)
            lfo.Advance(c.advance);
        else
            lfo.WrapPhase();
        EXPECT_EQ(c.wrapped, lfo.GetPhase());
    }
    // The quotient's subtraction turns a negative zero into a positive one.
    lfo.SetPhase(-0.0);
    lfo.WrapPhase();
    EXPECT_FALSE(std::signbit(lfo.GetPhase()));
    lfo.ResetPhase();
    EXPECT_EQ(0.0, lfo.GetPhase());
}

TEST(CLFOTest, ReadingInterpolatesThenAdvances)
{
    CLFO lfo(4096);
    lfo.FillTriangle();
    // This frequency is chosen to make the increment exactly 0.5. The ASSERT below guards it,
    // because the values read afterwards depend on it.
    lfo.SetFrequency({44100.0 / 4096.0 * 0.5, 0.0f}, 44100.0);
    ASSERT_EQ(0.5, lfo.GetIncrement());
    // Each read uses the phase as it was before the step, so the three reads see 0, 0.5 and 1, and
    // the phase ends at 1.5.
    EXPECT_EQ(0.0f, lfo.ReadAndAdvance());
    EXPECT_EQ(0.00048828125f, lfo.ReadAndAdvance()) << "halfway between entries 0 and 1";
    EXPECT_EQ(0.0009765625f, lfo.ReadAndAdvance());
    EXPECT_EQ(1.5, lfo.GetPhase());
}

TEST(CLFOTest, ReadingWrapsThroughTheMask)
{
    CLFO lfo(4096);
    lfo.FillTriangle();
    lfo.SetPhase(4095.5);
    // Between entry 4095 and entry 0.
    EXPECT_EQ(-0.00048828125f, lfo.ReadAndAdvance());

    // A whole-table offset reads like no offset.
    lfo.SetFrequency({0.0, 1.0f}, 44100.0);
    // Phase 1 plus the offset of 4096 is position 4097, and 4097 & 4095 = 1.
    lfo.SetPhase(1.0);
    EXPECT_EQ(TableAt(lfo, 1), lfo.ReadAndAdvance());
}

TEST(CLFOTest, NegativePositionsTruncateTowardZeroAndExtrapolate)
{
    CLFO lfo(4096);
    lfo.FillTriangle();
    // The offset is -0.25 * 4096 = -1024, which puts a phase below 1024 at a negative position.
    lfo.SetFrequency({0.0, -0.25f}, 44100.0);
    lfo.SetPhase(1023.5);
    // Position -0.5: index 0, fraction -0.5, extrapolated from the segment 0..1.
    EXPECT_EQ(-0.00048828125f, lfo.ReadAndAdvance());
    // The result is -1/1024 + (1/1024) * -0.5 = -1.5/1024, so the ramp goes on in a straight line
    // below zero.
    lfo.SetPhase(1022.5);
    // Position -1.5: index -1 masks to 4095 (-1/1024), segment 4095..0, fraction -0.5.
    EXPECT_EQ(-0.00146484375f, lfo.ReadAndAdvance());
}

TEST(CLFOTest, CopyReadsTheSameTableAndStandsStillAtPhaseZero)
{
    CLFO lfo(64);
    lfo.FillSine(-1.0f, 1.0f);
    lfo.SetFrequency({1000.0, 0.25f}, 44100.0);
    // This read moves the source to phase 1000 * 64 / 44100, about 1.45, so a phase of 0 in the
    // copy cannot have been taken over from it.
    lfo.ReadAndAdvance();
    CLFO const copy(lfo);
    EXPECT_EQ(lfo.GetTable().GetData(), copy.GetTable().GetData());
    EXPECT_EQ(copy.GetTable().GetData(), copy.GetCursor().table);
    EXPECT_EQ(TableAt(lfo, 16), TableAt(copy, 16));
    EXPECT_EQ(0.0, copy.GetIncrement());
    EXPECT_EQ(0.0f, copy.GetOffset());
    EXPECT_EQ(0.0, copy.GetPhase());
}

// Every instance of a chorus fills the same tables: one of each size, shape and range is made
// in the process. A new shape or range replaces the oscillator's table, never writes into the
// one that the others read.
TEST(CLFOTest, OscillatorsShareATableOfTheSameSizeShapeAndRange)
{
    // Oscillators of the same size share the zeroed table even before the first fill.
    CLFO first(64);
    CLFO second(64);
    CLFO const larger(128);
    EXPECT_EQ(first.GetTable().GetData(), second.GetTable().GetData());
    EXPECT_NE(first.GetTable().GetData(), larger.GetTable().GetData());
    first.FillSine(-1.0f, 1.0f);
    second.FillSine(-1.0f, 1.0f);
    EXPECT_EQ(first.GetTable().GetData(), second.GetTable().GetData());
    EXPECT_EQ(first.GetTable().GetData(), first.GetCursor().table);
    second.FillSine(0.0f, 0.5f);
    EXPECT_NE(first.GetTable().GetData(), second.GetTable().GetData());
    EXPECT_EQ(0.0f, TableAt(first, 0));
    EXPECT_EQ(0.25f, TableAt(second, 0));
    second.FillTriangle();
    EXPECT_EQ(1.0f, TableAt(second, 16));
    EXPECT_EQ(1.0f, TableAt(first, 16));
    // A 128-entry wave would peak at entry 32, so the 0 there shows that the fills of the others
    // did not reach this table.
    EXPECT_EQ(0.0f, TableAt(larger, 32));
}

TEST(CLFOTest, ACursorReadsLikeTheOscillatorAndHandsItsMotionBack)
{
    CLFO lfo(64);
    lfo.FillTriangle();
    lfo.SetFrequency({700.0, -0.1f}, 48000.0);
    CLFO twin(lfo);
    // A copy stands still, so the twin needs its frequency set again before it can run alongside
    // the source.
    twin.SetFrequency({700.0, -0.1f}, 48000.0);
    CLFO::CCursor cursor = twin.GetCursor();
    // The increment is 700 * 64 / 48000, about 0.93, so 200 reads go round the table almost three
    // times. The offset of about -6.4 entries makes the run start at negative positions, which
    // covers extrapolation as well.
    for (int n = 0; n < 200; ++n)
        ASSERT_EQ(lfo.ReadAndAdvance(), cursor.ReadAndAdvance()) << n;
    EXPECT_EQ(0.0, twin.GetPhase()) << "the cursor is a copy";
    twin.Resume(cursor);
    EXPECT_EQ(lfo.GetPhase(), twin.GetPhase());
    EXPECT_EQ(lfo.GetIncrement(), twin.GetIncrement());
    EXPECT_EQ(lfo.GetOffset(), twin.GetOffset());
}
}
}
