/*
 * Checks that MixStretch, which takes a whole stretch of samples through a delay line, leaves
 * exactly the bits that a plain sample-by-sample loop leaves. The first test builds equal buffers
 * twice, runs MixStretch on one set and MixSampleBySample on the other, then compares the write
 * index, the pointer movement, both sample buffers and the line. This rests on Prepare giving
 * equal contents for equal arguments, so Noise has to be repeatable. The second test leaves the
 * sound aside and checks the phases that MixStretch writes when it is handed a CStillPhase.
 */
#include "Plugins/Filters/DelayLinePass.h"

#include "Support/Noise.h"
#include "Support/SampleBits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Testing;
using PluginsFilters::kStretch;

// The delay line's half written out sample by sample, as the chorus was first written: every
// pass of a stretch must give its bits, its line and its write index.
int MixSampleBySample(float const* input, int inputStride, float* output, int outputStride, int count, float* line,
                      int mask, int write, float const* delays, float const* drys, float const* wets)
{
    for (int n = 0; n < count; ++n)
    {
        float const x = input[n * inputStride];
        // The input is stored before the line is read, so a delay below one sample reads the value
        // stored here: 0.5 takes this slot and the one before it.
        line[write] = PluginsFilters::Storable(x);
        // The cast truncates toward zero: 3.5 gives 3 and a fraction of 0.5, while -1.5 gives -1
        // and a fraction of -0.5, so that the two reads land on write + 1 and write.
        int const whole = static_cast<int>(delays[n]);
        // Masking works as a modulo only while the line's size, mask + 1, is a power of two. It
        // also brings negative indices back into the line: with a mask of 63, 0 - 3 becomes 61.
        float const a = line[(write - whole) & mask];
        float const b = line[(write - whole - 1) & mask];
        // x was copied before this store, so input and output may share an element. A store that
        // lands on a later sample's input is what that later sample reads.
        output[n * outputStride] =
            PluginsFilters::Mix(x, a, b, delays[n] - static_cast<float>(whole), drys[n], wets[n]);
        write = (write + 1) & mask;
    }
    return write;
}

// Where input and output lie in two buffers of samples, or in one.
struct CLayout
{
    char const* name;
    // Strides and start indices count floats: sample n is read at inputAt + n * inputStride and
    // written at outputAt + n * outputStride.
    int inputStride;
    int outputStride;
    int inputAt;
    int outputAt;
    // When true, the output goes into the first buffer as well, and the second must come out
    // unchanged.
    bool oneBuffer;
};

// With the output one ahead, sample 0 writes index 1, which sample 1 then reads as its input.
// Loading several inputs before storing any output would read the old values there, so this layout
// shows whether the order of loads and stores is kept.
CLayout const g_layouts[] = {
    {"separate", 1, 1, 0, 0, false},
    {"in place", 1, 1, 0, 0, true},
    {"interleaved", 2, 2, 0, 1, false},
    {"interleaved in place", 2, 2, 1, 1, true},
    {"interleaved into contiguous", 2, 1, 0, 0, false},
    // An output that lands on the input a later sample reads, and one just behind it.
    {"output one ahead of the input", 1, 1, 0, 1, true},
    {"output one behind the input", 1, 1, 1, 0, true},
};

// The delays of count samples in a line of mask + 1 samples.
enum class EDelays
{
    kSpread,
    kBelowOneSample,
    kLongestAllowed,
    kBeyondTheLine,
    kNegative,
    kRamping,
};

std::vector<float> Delays(EDelays kind, int count, int mask)
{
    std::vector<float> delays(count);
    std::vector<float> const noise = Noise(count, 7);
    for (int n = 0; n < count; ++n)
    {
        float const unit = noise[n] * 0.5f + 0.5f;
        switch (kind)
        {
        case EDelays::kSpread:
            // For noise between -1 and 1, unit lies between 0 and 1 and the delays between 1 and
            // mask - count - 1. Where the stretch is as long as the line, the factor is -3 and the
            // delays run from 1 down to -2.
            delays[n] = 1.0f + static_cast<float>(mask - count - 2) * unit;
            break;
        case EDelays::kBelowOneSample:
            delays[n] = 0.99f * unit;
            break;
        case EDelays::kLongestAllowed:
            // While count is below the line's size, the older of the first sample's two reads
            // lands on write + count, the slot just past the stretch's last write. No read then
            // needs a value that the stretch stores later.
            delays[n] = static_cast<float>(mask - count) + 0.25f;
            break;
        // With a line of 64 and a count of 5, the whole part is 63 - 5 + 1 = 59, so the older read
        // is at write - 60, which wraps to write + 4: the slot of the fifth write.
        case EDelays::kBeyondTheLine:
            // The first sample's read would take the stretch's last write, not yet made.
            delays[n] = n == 0 ? static_cast<float>(mask - count + 1) + 0.5f : 3.5f;
            break;
        case EDelays::kNegative:
            // Only the last delay is negative, so looking at the first delays alone would not
            // reveal it. With a count of 1 it is the sole delay.
            delays[n] = n == count - 1 ? -1.5f : 2.25f;
            break;
        case EDelays::kRamping:
            delays[n] = 2.0f + 0.37f * static_cast<float>(n);
            break;
        }
    }
    return delays;
}

struct CRun
{
    std::vector<float> first;
    std::vector<float> second;
    std::vector<float> line;
    int write = 0;
    std::ptrdiff_t inputMoved = 0;
    std::ptrdiff_t outputMoved = 0;
};

// The buffers of a layout, noise before the stretch, with an infinity among the inputs.
CRun Prepare(CLayout const& layout, int lineSize, int write)
{
    CRun run;
    // Four stretches are more than the widest layout touches, which is a stride of 2 over one
    // stretch. The samples left over keep their noise and show any write outside the layout.
    run.first = Noise(4 * kStretch, 3);
    run.second = Noise(4 * kStretch, 5);
    // This is input sample 1, so a count of 1 does not reach it. In the layout with the output one
    // ahead, sample 0's output replaces it before it is read.
    run.first[layout.inputAt + layout.inputStride] = std::numeric_limits<float>::infinity();
    run.line = Noise(lineSize, 11);
    run.write = write;
    return run;
}

TEST(DelayLinePassTest, EveryStretchGivesTheSamplesOfThePlainPerSampleForm)
{
    int const counts[] = {1, 3, 4, 5, 63, kStretch};
    // A line shorter than a stretch and a longer one; writes from the start, the middle, and
    // where the stretch's writes wrap around the line's end.
    int const lineSizes[] = {kStretch, 4 * kStretch};
    EDelays const delayKinds[] = {EDelays::kSpread,        EDelays::kBelowOneSample, EDelays::kLongestAllowed,
                                  EDelays::kBeyondTheLine, EDelays::kNegative,       EDelays::kRamping};
    // The third write index splits the stretch around the line's end: a count of 5 starts at
    // lineSize - 3, fills the last three slots and then slots 0 and 1. A count of 1 fills the last
    // slot, and the returned index must be 0.
    for (int lineSize : lineSizes)
        for (int count : counts)
            for (int write : {0, lineSize / 2, lineSize - count / 2 - 1})
                for (EDelays delayKind : delayKinds)
                    for (CLayout const& layout : g_layouts)
                        for (bool ramp : {false, true})
                        {
                            SCOPED_TRACE(std::string(layout.name) + ", line " + std::to_string(lineSize) + ", count " +
                                         std::to_string(count) + ", write " + std::to_string(write) + ", delays " +
                                         std::to_string(static_cast<int>(delayKind)) + (ramp ? ", ramp" : ", still"));
                            int const mask = lineSize - 1;
                            std::vector<float> const delays = Delays(delayKind, count, mask);
                            // Without a ramp these must equal the constants given to CStillGains
                            // below, because the plain form reads its gains from these arrays.
                            std::vector<float> drys(count, 0.75f), wets(count, 0.5f);
                            if (ramp)
                                for (int n = 0; n < count; ++n)
                                {
                                    drys[n] = 1.0f - 0.01f * static_cast<float>(n);
                                    wets[n] = 0.25f + 0.003f * static_cast<float>(n);
                                }

                            // Each form gets buffers of its own, since a stretch overwrites the
                            // line and, in the layouts with one buffer, its own input.
                            CRun passes = Prepare(layout, lineSize, write);
                            float const* input = passes.first.data() + layout.inputAt;
                            float* output = (layout.oneBuffer ? passes.first : passes.second).data() + layout.outputAt;
                            // MixStretch moves the pointers it is given, so their starts are kept
                            // to measure the distance afterwards.
                            float const* const inputStart = input;
                            float* const outputStart = output;
                            int const written =
                                ramp
                                    ? PluginsFilters::MixStretch(input, layout.inputStride, output, layout.outputStride,
                                                                 count, passes.line.data(), mask, write, delays.data(),
                                                                 PluginsFilters::CRampGains{drys.data(), wets.data()})
                                    : PluginsFilters::MixStretch(input, layout.inputStride, output, layout.outputStride,
                                                                 count, passes.line.data(), mask, write, delays.data(),
                                                                 PluginsFilters::CStillGains{0.75f, 0.5f});

                            CRun plain = Prepare(layout, lineSize, write);
                            float* const plainFirst = plain.first.data();
                            float* const plainOutput =
                                (layout.oneBuffer ? plain.first : plain.second).data() + layout.outputAt;
                            int const plainWritten = MixSampleBySample(
                                plainFirst + layout.inputAt, layout.inputStride, plainOutput, layout.outputStride,
                                count, plain.line.data(), mask, write, delays.data(), drys.data(), wets.data());

                            EXPECT_EQ(plainWritten, written);
                            EXPECT_EQ(count * layout.inputStride, input - inputStart);
                            EXPECT_EQ(count * layout.outputStride, output - outputStart);
                            // Bits are compared, not floats, because the infinity can lead to NaN,
                            // which never equals itself, and because 0.0 and -0.0 compare equal as
                            // floats. The whole buffers are covered, not just the output samples.
                            for (std::size_t i = 0; i < plain.first.size(); ++i)
                            {
                                ASSERT_EQ(Bits(plain.first[i]), Bits(passes.first[i])) << "first buffer at " << i;
                                ASSERT_EQ(Bits(plain.second[i]), Bits(passes.second[i])) << "second buffer at " << i;
                            }
                            for (int i = 0; i < lineSize; ++i)
                                ASSERT_EQ(Bits(plain.line[i]), Bits(passes.line[i])) << "line at " << i;
                        }
}

TEST(DelayLinePassTest, AdvancesTheStillPhaseByItsCountWhicheverWayTheStretchGoes)
{
    struct Case
    {
        char const* name;
        float delay;
        int phaseCount;
    };
    // A delay the passes take and one they leave to the samples one by one; phases for a
    // whole next stretch, a shorter last one, and none.
    Case const cases[] = {
        {"passes, whole", 10.5f, kStretch},     {"passes, shorter", 10.5f, 17},     {"passes, none", 10.5f, 0},
        {"one by one, whole", -2.0f, kStretch}, {"one by one, shorter", -2.0f, 17}, {"one by one, none", -2.0f, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<float> const input = Noise(kStretch);
        std::vector<float> output(kStretch), line(4 * kStretch), delays(kStretch, c.delay);
        double phases[kStretch] = {};
        double const start = 3 * 4096.0 + 0.123456789;
        double const increment = 4096.0 * 0.4 / 44100.0;
        // The phase count is separate from the stretch's own count, which stays kStretch here, and
        // may not exceed the size of phases.
        PluginsFilters::CStillPhase phase{start, increment, phases, c.phaseCount};
        float const* in = input.data();
        float* out = output.data();
        PluginsFilters::MixStretch(in, 1, out, 1, kStretch, line.data(), 4 * kStretch - 1, 2 * kStretch, delays.data(),
                                   PluginsFilters::CStillGains{1.0f, 0.5f}, &phase);
        // The expected phase grows by repeated addition, as start + n * increment could round
        // differently and the comparison is exact.
        double expected = start;
        for (int n = 0; n < c.phaseCount; ++n)
        {
            ASSERT_EQ(expected, phases[n]) << "at " << n;
            expected += increment;
        }
        // The phase must end one increment past the last one written, ready for the next stretch;
        // with a count of 0 it stays at start.
        EXPECT_EQ(expected, phase.phase);
    }
}
}
}
