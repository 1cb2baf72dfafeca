/*
 * Checks that StepColumns, which advances several ramping parameters side by side, gives the same
 * bits as adding the rows up one sample and one column at a time. Each case starts two equal
 * states, steps one through StepLanes and the other with plain loops, and compares the limited
 * tracks, the rows left behind and the one-way flags. Where a phase chain runs along, its
 * positions and final phase are compared too. A separate test covers MayReach and EndsInside,
 * which judge a run of one-way values by its first and last.
 */
#include "Plugins/Filters/RampColumns.h"

#include "Support/SampleBits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace PluginsFilters;
using Vela::Testing::Bits;

int const kColumns = 8;
// One row more than the largest rowCount tested, because stepping a row reads the row below it.
int const kRows = 3;
double const g_infinity = std::numeric_limits<double>::infinity();

// Per column: its value, step and change of step (the second variation row), and its range.
struct CColumn
{
    double value;
    double step;
    double change;
    CParamRange range;
};

// With one row, the second column goes 29.95, 30.0, 30.05, so its track is held at 30 from about
// the third sample. The third column, with two rows, steps by 0.09, 0.08 and so on until its steps
// turn negative after about ten samples.
CColumn const g_columns[kColumns] = {
    {10.0, 0.01, 0.0, {0.0, 30.0}},
    // Crosses its upper limit inside a stretch.
    {29.9, 0.05, 0.0005, {0.0, 30.0}},
    // Turns back: its steps change sign.
    {5.0, 0.1, -0.01, {0.0, 100.0}},
    // Starts below its range.
    {-5.0, 0.1, 0.0, {0.0, 20.0}},
    {-3.0, -0.25, 0.0, {-g_infinity, g_infinity}},
    // An infinite step, which the second row cancels into NaN.
    {0.0, g_infinity, -g_infinity, {-1.0, 1.0}},
    {0.5, -1e-3, 1e-5, {-1.0, 1.0}},
    {1.0, -0.001, 0.0, {-g_infinity, g_infinity}},
};

// The rows and what the steps leave in them and in the tracks.
struct CState
{
    // Row 0 holds the values, row 1 the steps and row 2 the change of step; the second index is
    // the column.
    double rows[kRows][kColumns];
    // Indexed by column and then by sample, the other way round from the rows.
    double track[kColumns][kStretch];
    bool oneWay[kColumns];
    // The phase chain's running phase and positions.
    double phase;
    double positions[kStretch];
};

CState Start()
{
    CState state{};
    for (int i = 0; i < kColumns; ++i)
    {
        state.rows[0][i] = g_columns[i].value;
        state.rows[1][i] = g_columns[i].step;
        state.rows[2][i] = g_columns[i].change;
    }
    state.phase = 4096.0 + 0.5;
    return state;
}

template <int Lanes>
void StepLanes(CState& state, int rowCount, int const* columns, int count, bool withPhase, double const* increments,
               float const* offsets)
{
    CParamRange ranges[kColumns];
    // Ranges are filled for all the columns, not per lane, as the columns array picks which of
    // them are stepped.
    for (int i = 0; i < kColumns; ++i)
        ranges[i] = g_columns[i].range;
    PluginsFilters::CPhaseChain const chain{&state.phase, increments, offsets, state.positions};
    // Whether the phase runs along is a template argument of StepColumns, so the runtime flag has
    // to choose between two calls.
    int const stepped = withPhase ? PluginsFilters::StepColumns<Lanes, true>(state.rows, rowCount, columns, ranges,
                                                                             state.track, state.oneWay, count, chain)
                                  : PluginsFilters::StepColumns<Lanes>(state.rows, rowCount, columns, ranges,
                                                                       state.track, state.oneWay, count);
    EXPECT_EQ(Lanes, stepped);
}

TEST(RampColumnsTest, StepsGiveTheValuesOfThePlainPerSampleFormLimitedToTheirRanges)
{
    struct CGroup
    {
        int lanes;
        int columns[4];
    };
    // Just the first lanes entries of columns are used; the zeros that fill up the smaller groups
    // are not further columns. The two groups of four cover all eight columns between them.
    CGroup const groups[] = {{1, {0}}, {1, {5}}, {2, {1, 2}}, {2, {3, 6}}, {4, {0, 1, 2, 3}}, {4, {4, 5, 6, 7}}};
    double increments[kStretch];
    float offsets[kStretch];
    for (int n = 0; n < kStretch; ++n)
    {
        increments[n] = 0.1 + 0.001 * n;
        // The offsets cycle through 0, 10 and 20, so a position built with a neighbouring sample's
        // offset would show.
        offsets[n] = 10.0f * static_cast<float>(n % 3);
    }
    for (CGroup const& group : groups)
        for (int rowCount : {1, 2})
            for (int count : {1, 5, kStretch})
                for (bool withPhase : {false, true})
                {
                    SCOPED_TRACE("column " + std::to_string(group.columns[0]) + " in a group of " +
                                 std::to_string(group.lanes) + ", rows " + std::to_string(rowCount) + ", count " +
                                 std::to_string(count) + (withPhase ? ", with the phase" : ""));
                    CState steps = Start();
                    // The lane count is a template argument, so each group size needs a call of
                    // its own.
                    if (group.lanes == 4)
                        StepLanes<4>(steps, rowCount, group.columns, count, withPhase, increments, offsets);
                    else if (group.lanes == 2)
                        StepLanes<2>(steps, rowCount, group.columns, count, withPhase, increments, offsets);
                    else
                        StepLanes<1>(steps, rowCount, group.columns, count, withPhase, increments, offsets);

                    // The plain form: after each sample, every row added into the one above it.
                    CState plain = Start();
                    for (int lane = 0; lane < group.lanes; ++lane)
                    {
                        int const i = group.columns[lane];
                        bool rising = true;
                        bool falling = true;
                        for (int n = 0; n < count; ++n)
                        {
                            // The lower row goes first, so the value already receives the changed
                            // step: with two rows, 5.0 with step 0.1 and change -0.01 becomes
                            // 5.09, not 5.1. With one row the step stays as it is.
                            for (int row = rowCount - 1; row >= 0; --row)
                                plain.rows[row][i] += plain.rows[row + 1][i];
                            // A step of zero fits both directions, while a NaN step fits neither,
                            // so the column whose infinite steps cancel may not be reported as one
                            // way.
                            rising = rising && plain.rows[1][i] >= 0.0;
                            falling = falling && plain.rows[1][i] <= 0.0;
                            // The limit applies to the track alone. The row keeps its unlimited
                            // value, so a ramp that starts at -5 below a range from 0 goes on
                            // climbing while its track stays at 0.
                            double const limited = PluginsFilters::Limit(plain.rows[0][i], g_columns[i].range.low,
                                                                         g_columns[i].range.high);
                            ASSERT_EQ(Bits(limited), Bits(steps.track[i][n])) << "column " << i << " at " << n;
                        }
                        for (int row = 0; row < kRows; ++row)
                            EXPECT_EQ(Bits(plain.rows[row][i]), Bits(steps.rows[row][i]))
                                << "column " << i << ", row " << row;
                        // One way only where every step had one sign: the steps' clamps rely on it.
                        if (steps.oneWay[i])
                        {
                            EXPECT_TRUE(rising || falling) << "column " << i;
                        }
                        // Steps that never change have one sign throughout, so the flag must be
                        // set here. Where they do change, a cleared flag is accepted even if the
                        // steps happened to keep their sign.
                        if (rowCount == 1 || g_columns[i].change == 0.0)
                        {
                            EXPECT_TRUE(steps.oneWay[i]) << "column " << i;
                        }
                    }
                    if (!withPhase)
                    {
                        // Without the chain, the phase must be left untouched.
                        EXPECT_EQ(Start().phase, steps.phase);
                        continue;
                    }
                    double phase = Start().phase;
                    for (int n = 0; n < count; ++n)
                    {
                        // Positions are taken before the phase advances, whereas tracks hold the
                        // values after their step: the first position is 4096.5 and the second 10
                        // + 4096.6, but column 0's track starts at 10.01 with one row.
                        ASSERT_EQ(Bits(static_cast<double>(offsets[n]) + phase), Bits(steps.positions[n]))
                            << "position at " << n;
                        phase += increments[n];
                    }
                    EXPECT_EQ(Bits(phase), Bits(steps.phase));
                }
}

TEST(RampColumnsTest, OneWayValuesAreJudgedByTheirEnds)
{
    struct Case
    {
        char const* name;
        double first;
        double last;
        double value;
        bool mayReach;
        bool inside;
    };
    // Inside [0, 1]; may the values reach 1?
    Case const cases[] = {
        {"rising below", 0.25, 0.75, 1.0, false, true},
        {"rising onto it", 0.25, 1.0, 1.0, true, true},
        {"rising across", 0.5, 1.5, 1.0, true, false},
        {"falling above", 3.0, 2.0, 1.0, false, false},
        {"starting below the range", -0.5, 0.5, 1.0, false, false},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), 0.5, 1.0, true, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The middle value lies between the ends, which keeps the run one way, as judging it by
        // its ends requires.
        double const values[] = {c.first, (c.first + c.last) * 0.5, c.last};
        EXPECT_EQ(c.mayReach, PluginsFilters::MayReach(values, 3, c.value));
        EXPECT_EQ(c.inside, PluginsFilters::EndsInside(values, 3, {0.0, 1.0}));
    }
    // The element equals the value sought and lies inside the range, so reading it in spite of the
    // count of 0 would turn both answers true.
    double const none[] = {1.0};
    EXPECT_FALSE(PluginsFilters::MayReach(none, 0, 1.0));
    EXPECT_FALSE(PluginsFilters::EndsInside(none, 0, {0.0, 1.0}));
}
}
}
