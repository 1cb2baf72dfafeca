/*
 * Checks that DelaysAt turns a stretch of oscillator positions into the same delay bits as reading
 * and advancing a CLFO cursor one sample at a time. Each case first runs the cursor, noting the
 * increment and offset used for every sample, then rebuilds the positions from those notes and
 * hands them to DelaysAt. Where neither the shape nor the frequency changes, the same delays are
 * asked for once more through CStillPositions. The still shape's constants appear both in Shapes
 * and in the DelaysAt calls and have to agree.
 */
#include "Plugins/Filters/OscillatorPass.h"

#include "Support/SampleBits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using PluginsFilters::kStretch;
using Vela::Audio::DSP::Algorithm::CLFO;
using Vela::Testing::Bits;

// An oscillator's start and its frequency over a stretch: the second half of the samples may
// run at another increment and offset, as a ramping rate and phase make them.
struct CMotion
{
    char const* name;
    double phase;
    double increment;
    float offset;
    double secondIncrement;
    float secondOffset;
};

// Phases and offsets are in table entries. From 4095.75 a step of 0.37 passes the end of a
// 4096-entry table at the second sample; from 3 * 4096 + 4094.5 a step of 0.85 passes the fourth
// table's end at the third. The fast motion starts at 7 + 512 = 519 and first passes 4096 at
// sample 12, at 4122.6.
CMotion const g_motions[] = {
    {"standing still", 100.25, 0.0, 0.0f, 0.0, 0.0f},
    {"slow", 17.5, 4096.0 * 0.4 / 48000.0, 0.0f, 4096.0 * 0.4 / 48000.0, 0.0f},
    {"across the table's end", 4095.75, 0.37, 0.0f, 0.37, 0.0f},
    {"several tables on, before the block's wrap", 3 * 4096.0 + 4094.5, 0.85, 0.0f, 0.85, 0.0f},
    // A negative offset gives negative positions, which truncate toward zero.
    {"behind the start by the left voice's offset", 0.0, 0.5, -1024.0f, 0.5, -1024.0f},
    {"fast", 7.0, 300.3, 512.0f, 300.3, 512.0f},
    {"ramping rate and phase", 2000.0, 0.02, 100.0f, 0.9, 1400.5f},
};

// Each sample's depth and average delay, still or ramping.
struct CShapes
{
    float depths[kStretch];
    float delayTimes[kStretch];
};

CShapes Shapes(bool ramp)
{
    CShapes shapes;
    for (int n = 0; n < kStretch; ++n)
    {
        // The still values, 0.5 and 960, must match the CStillShape constants in the test, since
        // the plain form takes its shape from these arrays.
        shapes.depths[n] = ramp ? 0.2f + 0.01f * static_cast<float>(n) : 0.5f;
        shapes.delayTimes[n] = ramp ? 960.0f - 3.5f * static_cast<float>(n) : 960.0f;
    }
    return shapes;
}

TEST(OscillatorPassTest, EveryStretchGivesTheDelaysOfThePlainPerSampleForm)
{
    CLFO sine(4096);
    sine.FillSine(-1.0f, 1.0f);
    CLFO triangle(4096);
    triangle.FillTriangle();
    // A table a stretch crosses many times over.
    CLFO small(8);
    // The motions are shared by all the tables, so even the one standing still at 100.25 lies far
    // beyond this table's eight entries and has to be wrapped.
    small.FillTriangle();
    struct CTable
    {
        char const* name;
        CLFO const* lfo;
    };
    CTable const tables[] = {{"sine", &sine}, {"triangle", &triangle}, {"small", &small}};
    for (CTable const& table : tables)
        for (CMotion const& motion : g_motions)
            for (int count : {1, 3, 4, 5, 63, kStretch})
                for (bool ramp : {false, true})
                {
                    SCOPED_TRACE(std::string(table.name) + ", " + motion.name + ", count " + std::to_string(count) +
                                 (ramp ? ", ramping shape" : ", still shape"));
                    CShapes const shapes = Shapes(ramp);
                    // The plain form: the oscillator read and advanced sample by sample, its
                    // frequency changed where the motion says.
                    CLFO::CCursor cursor = table.lfo->GetCursor();
                    cursor.phase = motion.phase;
                    float plain[kStretch];
                    double increments[kStretch];
                    float offsets[kStretch];
                    for (int n = 0; n < count; ++n)
                    {
                        // The second half starts at count / 2: at sample 1 for a count of 3, and
                        // at sample 0 for a count of 1, which therefore uses the second values
                        // alone.
                        bool const second = n >= count / 2;
                        // Increment and offset are set before the read, because ReadAndAdvance
                        // uses both for this sample. The arrays keep them for the positions built
                        // below.
                        cursor.increment = increments[n] = second ? motion.secondIncrement : motion.increment;
                        cursor.offset = offsets[n] = second ? motion.secondOffset : motion.offset;
                        plain[n] =
                            PluginsFilters::DelayFor(cursor.ReadAndAdvance(), shapes.depths[n], shapes.delayTimes[n]);
                    }

                    // The pass, with the positions a ramp's chain gives and, where the
                    // frequency stands still, those of a still stretch.
                    double positions[kStretch];
                    double phase = motion.phase;
                    for (int n = 0; n < count; ++n)
                    {
                        // The position is taken before the phase advances, so a sample's increment
                        // first shows in the next position, while its offset counts at once.
                        positions[n] = static_cast<double>(offsets[n]) + phase;
                        phase += increments[n];
                    }
                    float delays[kStretch];
                    // This cursor is not given the motion's phase, increment or offset; the motion
                    // reaches DelaysAt through the positions alone.
                    CLFO::CCursor const start = table.lfo->GetCursor();
                    if (ramp)
                        PluginsFilters::DelaysAt(start, count, positions,
                                                 PluginsFilters::CRampShape{shapes.depths, shapes.delayTimes}, delays);
                    else
                        PluginsFilters::DelaysAt(start, count, positions, PluginsFilters::CStillShape{0.5f, 960.0f},
                                                 delays);
                    for (int n = 0; n < count; ++n)
                        ASSERT_EQ(Bits(plain[n]), Bits(delays[n])) << "at " << n;

                    // CStillPositions holds a single offset for the whole stretch, so motions that
                    // change halfway cannot be expressed with it.
                    if (ramp || motion.increment != motion.secondIncrement || motion.offset != motion.secondOffset)
                        continue;
                    double phases[kStretch];
                    phase = motion.phase;
                    for (int n = 0; n < count; ++n)
                    {
                        // The phases leave the offset out, as CStillPositions carries it: the fast
                        // motion gives 7 and 307.3 here, for positions 519 and 819.3.
                        phases[n] = phase;
                        phase += motion.increment;
                    }
                    PluginsFilters::DelaysAt(
                        start, count, PluginsFilters::CStillPositions{phases, static_cast<double>(motion.offset)},
                        PluginsFilters::CStillShape{0.5f, 960.0f}, delays);
                    for (int n = 0; n < count; ++n)
                        ASSERT_EQ(Bits(plain[n]), Bits(delays[n])) << "still positions at " << n;
                }
}
}
}
