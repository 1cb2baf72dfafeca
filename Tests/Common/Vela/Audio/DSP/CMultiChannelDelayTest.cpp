/*
 * Checks a delay line for several channels, where each channel has a ring that records the input
 * and is read back a set number of samples later. Configure sizes the rings and SetDelay picks the
 * distance, which can't exceed the ring length, so Configure comes first. Process records and
 * plays in one pass, Record only stores, and PlayOut drains what is left and reports whether more
 * is to come. Several tests count allocations around these calls, which must make none once the
 * rings are configured.
 */
#include "Vela/Audio/DSP/CMultiChannelDelay.h"
#include "Support/CAllocationCounter.h"
#include "Support/CAudioChannels.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::DSP;
using Vela::Testing::CAllocationCounter;
using CChannels = Vela::Testing::CAudioChannels;

// A null channel set becomes a null stream pointer, which is how the tests ask for a block without
// inputs or without outputs.
CProcessContext Context(CChannels* inputs, CChannels* outputs, int count)
{
    return {inputs != nullptr ? inputs->Get() : nullptr,
            outputs != nullptr ? outputs->Get() : nullptr,
            count,
            nullptr,
            nullptr,
            nullptr};
}

// The expected output for a single 1.0 in the input. The position must lie within the length, as
// it is not checked.
std::vector<float> Impulse(int length, int at)
{
    std::vector<float> samples(static_cast<std::size_t>(length), 0.0f);
    samples[static_cast<std::size_t>(at)] = 1.0f;
    return samples;
}

// A delay of lines of length samples on each channel, set to delaySamples, with silent inputs
// and outputs of a block on as many channels.
struct CDelayRig
{
    CDelayRig(int channels, int length, int delaySamples, int block, int inStride = 1, int outStride = 1)
        : delay(channels)
        , in(channels, block, inStride)
        , out(channels, block, outStride)
        , block(block)
    {
        // Has to precede SetDelay, which clamps to the length of the lines.
        delay.Configure(length, channels);
        delay.SetDelay(delaySamples);
    }

    // The block from the inputs to the outputs.
    void Process() { delay.Process(Context(&in, &out, block)); }

    CMultiChannelDelay delay;
    CChannels in;
    CChannels out;
    int const block;
};

TEST(CMultiChannelDelayTest, OutputIsTheInputDelayedBySetDelaySamples)
{
    struct Case
    {
        int length;
        int delay;
    };
    // A delay equal to the ring's size reads the oldest sample before it is overwritten.
    Case const cases[] = {{16, 3}, {4, 4}, {8, 1}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.delay);
        CDelayRig rig(2, c.length, 0, 16);
        rig.in.At(0, 0) = 1.0f;
        // The second channel's impulse comes one sample later than the first's, so mixed-up
        // channels would be noticed.
        rig.in.At(1, 1) = 1.0f;
        CAllocationCounter counter;
        rig.delay.SetDelay(c.delay);
        rig.Process();
        EXPECT_EQ(0, counter.GetCount());
        EXPECT_EQ(c.delay, rig.delay.GetDelay());
        EXPECT_EQ(Impulse(16, c.delay), rig.out.Channel(0));
        EXPECT_EQ(Impulse(16, c.delay + 1), rig.out.Channel(1));
    }
}

TEST(CMultiChannelDelayTest, DelayedImpulseCrossesBlocks)
{
    // The impulse at sample 2 comes out at 2 + 5 = 7, which is index 3 of the second block of 4.
    CDelayRig rig(1, 8, 5, 4);
    rig.in.At(0, 2) = 1.0f;
    rig.Process();
    EXPECT_EQ(std::vector<float>(4, 0.0f), rig.out.Channel(0));
    rig.in.At(0, 2) = 0.0f;
    rig.Process();
    EXPECT_EQ(Impulse(4, 3), rig.out.Channel(0));
}

TEST(CMultiChannelDelayTest, DelayZeroCopiesTheInputAndStillRecordsIt)
{
    CDelayRig rig(1, 8, 0, 4);
    // The ramp 1, 2, 3, 4 makes every sample distinct, so a shifted or repeated one shows up in
    // the comparison.
    for (int i = 0; i < 4; ++i)
        rig.in.At(0, i) = i + 1.0f;
    rig.Process();
    EXPECT_EQ(rig.in.Channel(0), rig.out.Channel(0));
    // The ring now ends with the block: a delay of 4 plays it back.
    rig.delay.SetDelay(4);
    CChannels silence(1, 4);
    rig.delay.Process(Context(&silence, &rig.out, 4));
    EXPECT_EQ(rig.in.Channel(0), rig.out.Channel(0));
}

TEST(CMultiChannelDelayTest, PlayOutEmptiesTheLinesAndSaysWhenTheyAreDone)
{
    // The ring holds the last 256 of the 400 samples, so values 145 to 400 are left to play.
    // Blocks of 100 leave 156, then 56, then nothing, and the third call returns false.
    constexpr int kDelay = 256;
    constexpr int kBlock = 100;
    CDelayRig rig(1, kDelay, kDelay, 400);
    for (int i = 0; i < 400; ++i)
        rig.in.At(0, i) = i + 1.0f;
    rig.Process();

    CChannels out(1, kBlock);
    std::vector<float> played;
    bool const expected[] = {true, true, false};
    for (bool const more : expected)
    {
        CAllocationCounter counter;
        EXPECT_EQ(more, rig.delay.PlayOut(Context(nullptr, &out, kBlock)));
        EXPECT_EQ(0, counter.GetCount());
        // Collected only after the count has been read, as growing the vector allocates.
        for (float const sample : out.Channel(0))
            played.push_back(sample);
    }
    for (int i = 0; i < 300; ++i)
    {
        SCOPED_TRACE(i);
        // At i = 0 this expects 400 - 256 + 1 = 145, at i = 255 it expects 400, and from 256 on
        // silence.
        EXPECT_EQ(i < kDelay ? 400.0f - kDelay + 1.0f + i : 0.0f, played[static_cast<std::size_t>(i)]);
    }
}

TEST(CMultiChannelDelayTest, ProcessWithoutInputsPlaysOutAndWithoutOutputsDoesNothing)
{
    CDelayRig rig(1, 4, 2, 2);
    rig.in.At(0, 0) = 1.0f;
    rig.in.At(0, 1) = 2.0f;
    // Stores 1 and 2 without playing them. With a delay of 2, the last call below, which has no
    // inputs, brings out exactly these two.
    rig.delay.Record(Context(&rig.in, &rig.out, 2));
    rig.delay.Process(Context(&rig.in, nullptr, 2));
    rig.delay.Process(Context(nullptr, &rig.out, 2));
    EXPECT_EQ(rig.in.Channel(0), rig.out.Channel(0));
}

TEST(CMultiChannelDelayTest, StridesGiveTheSameSamplesAsContiguousStreams)
{
    struct Case
    {
        int inStride;
        int outStride;
    };
    Case const cases[] = {{2, 1}, {1, 3}, {2, 2}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.inStride << " " << c.outStride);
        std::vector<float> results[2];
        // Pass 0 uses contiguous streams as the reference and pass 1 the strides of the case. Both
        // channels are joined into one vector, so a single comparison covers them.
        for (int strided = 0; strided < 2; ++strided)
        {
            CDelayRig rig(2, 8, 3, 8, strided != 0 ? c.inStride : 1, strided != 0 ? c.outStride : 1);
            for (int i = 0; i < 8; ++i)
            {
                rig.in.At(0, i) = i + 1.0f;
                rig.in.At(1, i) = -i - 1.0f;
            }
            rig.Process();
            results[strided] = rig.out.Channel(0);
            std::vector<float> const second = rig.out.Channel(1);
            results[strided].insert(results[strided].end(), second.begin(), second.end());
        }
        EXPECT_EQ(results[0], results[1]);
    }
}

TEST(CMultiChannelDelayTest, OnlyChannelsThatInputsOutputsAndLinesShareAreWritten)
{
    CMultiChannelDelay delay(2);
    delay.Configure(8, 2);
    delay.SetDelay(1);
    // Three inputs and four outputs against two lines: only channels 0 and 1 exist on every side.
    // The 7.0 put in each output shows which channels were left alone.
    CChannels in(3, 4);
    CChannels out(4, 4);
    for (int c = 0; c < 3; ++c)
        in.At(c, 0) = 1.0f;
    for (int c = 0; c < 4; ++c)
        out.At(c, 0) = 7.0f;
    delay.Process(Context(&in, &out, 4));
    EXPECT_EQ(Impulse(4, 1), out.Channel(0));
    EXPECT_EQ(Impulse(4, 1), out.Channel(1));
    EXPECT_EQ(7.0f, out.At(2, 0)) << "beyond the lines";
    EXPECT_EQ(7.0f, out.At(3, 0)) << "beyond the inputs";
}

TEST(CMultiChannelDelayTest, ReconfiguredChannelsAreSilentLinesOfTheLength)
{
    // One delay goes through all the counts, growing and shrinking. Each pass fills its lines with
    // ones, so if Configure left old samples behind, the first four outputs of the next pass would
    // not be zero.
    CMultiChannelDelay delay(1);
    int const counts[] = {1, 2, 8, 2};
    for (int const channels : counts)
    {
        SCOPED_TRACE(channels);
        delay.Configure(16, channels);
        EXPECT_EQ(channels, delay.GetChannelCount());
        delay.SetDelay(4);
        CChannels in(channels, 16);
        CChannels out(channels, 16);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < 16; ++i)
                in.At(c, i) = 1.0f;
        delay.Process(Context(&in, &out, 16));
        for (int c = 0; c < channels; ++c)
        {
            SCOPED_TRACE(c);
            EXPECT_EQ(16, delay.GetBuffer(c).GetCount());
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(i < 4 ? 0.0f : 1.0f, out.At(c, i));
        }
    }
    delay.Configure(16, 0);
    EXPECT_EQ(2, delay.GetChannelCount()) << "no channels keeps the lines";
}

TEST(CMultiChannelDelayTest, DelayBeyondTheLinesIsClampedWithoutAllocating)
{
    CMultiChannelDelay delay(2);
    delay.Configure(4096, 2);
    CAllocationCounter counter;
    // Making room would mean allocating, so the request for 5000 is cut to the 4096 samples
    // available. A negative delay becomes 0.
    delay.SetDelay(5000);
    EXPECT_EQ(0, counter.GetCount());
    EXPECT_EQ(4096, delay.GetDelay());
    delay.SetDelay(-3);
    EXPECT_EQ(0, delay.GetDelay());
    delay.Configure(5000, 2);
    delay.SetDelay(5000);
    EXPECT_EQ(5000, delay.GetDelay()) << "the next Configure makes room for the exact delay";
}

TEST(CMultiChannelDelayTest, RecordKeepsTheLastRingfulWhateverTheBlockLengthAndStride)
{
    struct Case
    {
        int length;
        int stride;
    };
    // Blocks shorter than the ring, as long, longer, and wrapping around it.
    Case const cases[] = {{3, 1}, {8, 1}, {20, 1}, {5, 2}, {19, 3}, {0, 1}};
    // Shared by all cases, so each block starts writing where the last one stopped and the ring
    // wraps at varying positions.
    CMultiChannelDelay delay(1);
    delay.Configure(8, 1);
    // Starts with eight zeros, the content of a fresh ring, so the last eight entries are defined
    // even after the first block of 3: five zeros, then 1, 2, 3.
    std::vector<float> history(8, 0.0f);
    float next = 1.0f;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.length << " " << c.stride);
        CChannels in(1, c.length, c.stride);
        CChannels unused(1, c.length);
        for (int i = 0; i < c.length; ++i)
        {
            in.At(0, i) = next;
            history.push_back(next);
            next += 1.0f;
        }
        CAllocationCounter counter;
        delay.Record(Context(&in, &unused, c.length));
        EXPECT_EQ(0, counter.GetCount());

        // The ring, oldest sample first.
        CChannels held(1, 8);
        // The write index points at the newest sample, so the one after it is the oldest. The mask
        // wraps because the ring size 8 is a power of two: with index 2 the order read is 3, 4, 5,
        // 6, 7, 0, 1, 2.
        for (int i = 0; i < 8; ++i)
            held.At(0, i) = delay.GetBuffer(0).GetData()[(delay.GetBuffer(0).GetWriteIndex() + 1 + i) & 7];
        EXPECT_EQ(std::vector<float>(history.end() - 8, history.end()), held.Channel(0));
    }
}
}
}
