#include "Vela/Audio/DSP/CMultiChannelDelay.h"
#include "Support/CAllocationCounter.h"
#include "Support/CAudioChannels.h"

#include <gtest/gtest.h>

#include <vector>

using Vela::Audio::DSP::CMultiChannelDelay;
using Vela::Audio::DSP::CProcessContext;
using Vela::Testing::CAllocationCounter;

namespace
{
namespace VELA_TEST_FILE
{
using CChannels = Vela::Testing::CAudioChannels;

CProcessContext Context(CChannels* inputs, CChannels* outputs, int count)
{
    return {inputs != nullptr ? inputs->Get() : nullptr,
            outputs != nullptr ? outputs->Get() : nullptr,
            count,
            nullptr,
            nullptr,
            nullptr};
}

std::vector<float> Impulse(int length, int at)
{
    std::vector<float> samples(static_cast<std::size_t>(length), 0.0f);
    samples[static_cast<std::size_t>(at)] = 1.0f;
    return samples;
}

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
        CMultiChannelDelay delay(2);
        delay.Configure(c.length, 2);
        CChannels in(2, 16);
        CChannels out(2, 16);
        in.At(0, 0) = 1.0f;
        in.At(1, 1) = 1.0f;
        CAllocationCounter counter;
        delay.SetDelay(c.delay);
        delay.Process(Context(&in, &out, 16));
        EXPECT_EQ(0, counter.GetCount());
        EXPECT_EQ(c.delay, delay.GetDelay());
        EXPECT_EQ(Impulse(16, c.delay), out.Channel(0));
        EXPECT_EQ(Impulse(16, c.delay + 1), out.Channel(1));
    }
}

TEST(CMultiChannelDelayTest, DelayedImpulseCrossesBlocks)
{
    CMultiChannelDelay delay(1);
    delay.Configure(8, 1);
    delay.SetDelay(5);
    CChannels in(1, 4);
    CChannels out(1, 4);
    in.At(0, 2) = 1.0f;
    delay.Process(Context(&in, &out, 4));
    EXPECT_EQ(std::vector<float>(4, 0.0f), out.Channel(0));
    in.At(0, 2) = 0.0f;
    delay.Process(Context(&in, &out, 4));
    EXPECT_EQ(Impulse(4, 3), out.Channel(0));
}

TEST(CMultiChannelDelayTest, DelayZeroCopiesTheInputAndStillRecordsIt)
{
    CMultiChannelDelay delay(1);
    delay.Configure(8, 1);
    delay.SetDelay(0);
    CChannels in(1, 4);
    CChannels out(1, 4);
    for (int i = 0; i < 4; ++i)
        in.At(0, i) = i + 1.0f;
    delay.Process(Context(&in, &out, 4));
    EXPECT_EQ(in.Channel(0), out.Channel(0));
    // The ring now ends with the block: a delay of 4 plays it back.
    delay.SetDelay(4);
    CChannels silence(1, 4);
    delay.Process(Context(&silence, &out, 4));
    EXPECT_EQ(in.Channel(0), out.Channel(0));
}

TEST(CMultiChannelDelayTest, PlayOutEmptiesTheLinesAndSaysWhenTheyAreDone)
{
    constexpr int kDelay = 256;
    constexpr int kBlock = 100;
    CMultiChannelDelay delay(1);
    delay.Configure(kDelay, 1);
    delay.SetDelay(kDelay);
    CChannels in(1, 400);
    CChannels recorded(1, 400);
    for (int i = 0; i < 400; ++i)
        in.At(0, i) = i + 1.0f;
    delay.Process(Context(&in, &recorded, 400));

    CChannels out(1, kBlock);
    std::vector<float> played;
    bool const expected[] = {true, true, false};
    for (bool const more : expected)
    {
        CAllocationCounter counter;
        EXPECT_EQ(more, delay.PlayOut(Context(nullptr, &out, kBlock)));
        EXPECT_EQ(0, counter.GetCount());
        for (float const sample : out.Channel(0))
            played.push_back(sample);
    }
    for (int i = 0; i < 300; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(i < kDelay ? 400.0f - kDelay + 1.0f + i : 0.0f, played[static_cast<std::size_t>(i)]);
    }
}

TEST(CMultiChannelDelayTest, ProcessWithoutInputsPlaysOutAndWithoutOutputsDoesNothing)
{
    CMultiChannelDelay delay(1);
    delay.Configure(4, 1);
    delay.SetDelay(2);
    CChannels in(1, 2);
    CChannels out(1, 2);
    in.At(0, 0) = 1.0f;
    in.At(0, 1) = 2.0f;
    delay.Record(Context(&in, &out, 2));
    delay.Process(Context(&in, nullptr, 2));
    delay.Process(Context(nullptr, &out, 2));
    EXPECT_EQ(in.Channel(0), out.Channel(0));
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
        for (int strided = 0; strided < 2; ++strided)
        {
            CMultiChannelDelay delay(2);
            delay.Configure(8, 2);
            delay.SetDelay(3);
            CChannels in(2, 8, strided != 0 ? c.inStride : 1);
            CChannels out(2, 8, strided != 0 ? c.outStride : 1);
            for (int i = 0; i < 8; ++i)
            {
                in.At(0, i) = i + 1.0f;
                in.At(1, i) = -i - 1.0f;
            }
            delay.Process(Context(&in, &out, 8));
            results[strided] = out.Channel(0);
            std::vector<float> const second = out.Channel(1);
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
    CMultiChannelDelay delay(1);
    delay.Configure(8, 1);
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
        for (int i = 0; i < 8; ++i)
            held.At(0, i) = delay.GetBuffer(0).GetData()[(delay.GetBuffer(0).GetWriteIndex() + 1 + i) & 7];
        EXPECT_EQ(std::vector<float>(history.end() - 8, history.end()), held.Channel(0));
    }
}
}
}
