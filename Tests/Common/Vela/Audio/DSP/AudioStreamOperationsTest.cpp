/*
 * Checks the functions that copy, add, clear and cross-fade streams, singly or as lists of
 * channels. Each stream is walked by its own stride, a source without data counts as silence, and
 * a target without writable data is passed over. The cross-fade mixes its two sources by a gain
 * that moves by a fixed step after each sample and stays within 0 to 1. It hands the final gain
 * back through its reference argument, ready for the next block, and returns whether the fade
 * still has to go on.
 */
#include "Vela/Audio/DSP/AudioStreamOperations.h"

#include "Vela/Audio/DSP/CAudioStream.h"
#include "Vela/Audio/DSP/CAudioStreamToStreams.h"
#include "Vela/Audio/DSP/CAudioStreams.h"
#include "Vela/Audio/DSP/CEmptyStreams.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::DSP;

// Channels of 8 samples, each filled with one value, as a list the operations take.
class CChannels
{
public:
    CChannels(int count, float value)
        : m_Samples(count, std::vector<float>(8, value))
        , m_Views(new CAudioStream[count])
    {
        for (int k = 0; k < count; ++k)
        {
            // The view borrows the vector's storage, so m_Samples must not be resized once the
            // views are set.
            m_Views[k].SetBuffer(m_Samples[k].data());
            m_Views[k].SetSize(8);
        }
    }
    ~CChannels() { delete[] m_Views; }

    // The list does not own the views, since the destructor deletes them. It must therefore not be
    // used after this object is gone.
    CAudioStreams List() { return CAudioStreams(static_cast<int>(m_Samples.size()), m_Views); }
    std::vector<float> const& Channel(int k) const { return m_Samples[k]; }

private:
    std::vector<std::vector<float>> m_Samples;
    CAudioStream* m_Views;
};

TEST(AudioStreamOperationsTest, CopyFollowsBothStrides)
{
    float interleaved[6] = {1, -1, 2, -2, 3, -3};
    float mono[3] = {};
    // The view starts at the second element and steps by 2, so it reads elements 1, 3 and 5. The
    // number of samples comes from the argument of CopyStream, not from the view's length.
    CAudioStream right(interleaved + 1, 5, 2);
    CAudioStream target(mono, 3);
    CopyStream(right, target, 3);
    EXPECT_EQ(-1.0f, mono[0]);
    EXPECT_EQ(-2.0f, mono[1]);
    EXPECT_EQ(-3.0f, mono[2]);
}

TEST(AudioStreamOperationsTest, CopyOntoItselfChangesNothingAndFromNoDataWritesSilence)
{
    float samples[4] = {1, 2, 3, 4};
    CAudioStream view(samples, 4);
    CAudioStream sameView(samples, 4);
    CopyStream(view, sameView, 4);
    EXPECT_EQ(3.0f, samples[2]);

    CAudioStream nothing;
    CopyStream(nothing, view, 3);
    EXPECT_EQ(0.0f, samples[0]);
    EXPECT_EQ(0.0f, samples[2]);
    EXPECT_EQ(4.0f, samples[3]) << "only n samples are written";

    CEmptyStreams silence(1, 4);
    CopyStream(view, silence.GetAt(0), 4);
    // The const access reaches the readable zero, while the non-const one gives a null pointer.
    EXPECT_EQ(0.0f, *static_cast<CEmptyStreams const&>(silence).GetAt(0).GetData())
        << "a stream without writable data is not written";
}

TEST(AudioStreamOperationsTest, AddAddsOnlyWhenThereIsSomethingToAdd)
{
    float sum[2] = {1, 1};
    float more[2] = {0.5f, 0.25f};
    CAudioStream target(sum, 2);
    CAudioStream source(more, 2);
    CAudioStream nothing;
    // Neither a count of 0 nor a source without data may change the sum.
    AddStream(source, target, 0);
    AddStream(nothing, target, 2);
    EXPECT_EQ(1.0f, sum[0]);
    AddStream(source, target, 2);
    EXPECT_EQ(1.5f, sum[0]);
    EXPECT_EQ(1.25f, sum[1]);
}

TEST(AudioStreamOperationsTest, ListOperationsStopAtTheSmallerCount)
{
    CChannels two(2, 3.0f);
    CChannels one(1, 0.0f);
    CAudioStreams sources = two.List();
    CAudioStreams destinations = one.List();
    // Only channel 0 exists on both sides. It becomes 3 here, and 3 + 3 = 6 after the add.
    CopyStreams(sources, destinations, 8);
    EXPECT_EQ(3.0f, one.Channel(0)[7]);
    AddStreams(sources, destinations, 8);
    EXPECT_EQ(6.0f, one.Channel(0)[0]);

    ClearStreams(sources);
    EXPECT_EQ(0.0f, two.Channel(0)[7]);
    EXPECT_EQ(0.0f, two.Channel(1)[0]);
}

TEST(AudioStreamOperationsTest, CrossFadeRampsEachChannelAndEndsAtOne)
{
    CChannels a(2, 0.0f), b(2, 1.0f), out(2, -5.0f);
    CAudioStreams listA = a.List(), listB = b.List(), listOut = out.List();
    float gain = 0.0f;

    // A sample is mixed before the gain moves, so the first one still has gain 0. The gain reaches
    // 1 after four steps and is held there for the other four samples.
    bool const goesOn = CrossFadeStreams(listA, listB, listOut, 8, gain, 0.25f);

    std::vector<float> const expected = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f, 1.0f};
    EXPECT_EQ(expected, out.Channel(0));
    EXPECT_EQ(expected, out.Channel(1)) << "every channel starts again from the gain passed in";
    EXPECT_EQ(1.0f, gain);
    EXPECT_FALSE(goesOn);
}

TEST(AudioStreamOperationsTest, CrossFadeHoldsAStillGainAndClampsAtZero)
{
    CChannels a(1, 2.0f), b(1, 4.0f), out(1, 0.0f);
    CAudioStreams listA = a.List(), listB = b.List(), listOut = out.List();

    float gain = 0.5f;
    // With a step of 0 each sample is 2 + 0.5 * (4 - 2) = 3. The gain has reached neither end, so
    // the fade counts as going on.
    EXPECT_TRUE(CrossFadeStreams(listA, listB, listOut, 8, gain, 0.0f));
    EXPECT_EQ(3.0f, out.Channel(0)[7]);
    EXPECT_EQ(0.5f, gain);

    gain = 0.5f;
    // The gain goes 0.5, 0.2, and then 0 in place of -0.1. At 0 only the first source is heard,
    // hence the 2 at the end.
    EXPECT_FALSE(CrossFadeStreams(listA, listB, listOut, 8, gain, -0.3f));
    EXPECT_EQ(0.0f, gain);
    EXPECT_EQ(2.0f, out.Channel(0)[7]);
}

TEST(AudioStreamOperationsTest, CrossFadeWithoutChannelsKeepsTheGainAndSurvivesMissingData)
{
    CChannels a(1, 1.0f);
    CAudioStreams listA = a.List();
    CAudioStreams none(0, nullptr);
    float gain = 0.25f;
    // Without output channels no gain is worked out, so the fade stays where it was.
    EXPECT_TRUE(CrossFadeStreams(listA, listA, none, 8, gain, 0.25f));
    EXPECT_EQ(0.25f, gain);

    // A silent source reads as 0, and an output that cannot be written is passed over
    // while its gain still moves.
    CEmptyStreams silence(1, 8);
    CChannels out(1, 9.0f);
    CAudioStreams listOut = out.List();
    CAudioStream nothing;
    CAudioStreamToStreams noData(&nothing);
    // The first sample is 0 * 0.75 + 1 * 0.25 = 0.25. Three steps take the gain to 1 and the
    // fourth is clamped, so the fade is over.
    EXPECT_FALSE(CrossFadeStreams(noData, listA, listOut, 4, gain, 0.25f));
    EXPECT_EQ(0.25f, out.Channel(0)[0]);
    gain = 0.0f;
    EXPECT_TRUE(CrossFadeStreams(listA, listA, silence, 2, gain, 0.25f));
    EXPECT_EQ(0.5f, gain);
}
}
}
