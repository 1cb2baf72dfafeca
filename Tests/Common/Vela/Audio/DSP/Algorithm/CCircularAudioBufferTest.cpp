/*
 * Checks a circular sample buffer whose size is a power of two: how sizes round up, when storage
 * is replaced, and where silence is written. Tests that use the fixture's buffer start from eight
 * nonzero samples, so a zero found later was written by the call under test. Its write index of 5
 * lies away from both ends, which makes wrapping, keeping and rewinding the index give different
 * results.
 */
#include "Vela/Audio/DSP/Algorithm/CCircularAudioBuffer.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::DSP::Algorithm::CCircularAudioBuffer;

// A buffer of 8 samples holding 1..8, write index at 5.
class CCircularAudioBufferTest : public testing::Test
{
protected:
    CCircularAudioBufferTest()
        : buffer(8)
    {
        for (int i = 0; i < 8; ++i)
            buffer.GetData()[i] = i + 1.0f;
        buffer.SetWriteIndex(5);
    }

    int CountZeros() const
    {
        int zeros = 0;
        for (int i = 0; i < buffer.GetSize(); ++i)
            zeros += buffer.GetData()[i] == 0.0f ? 1 : 0;
        return zeros;
    }

    CCircularAudioBuffer buffer;
};

TEST_F(CCircularAudioBufferTest, SizesRoundUpToAPowerOfTwo)
{
    struct Case
    {
        int count;
        int size;
    };
    // A count of 1 gives 2, the smallest size apart from 0. Counts of 0 or less give 0, and so
    // does INT_MAX, because the next power of two, 2^31, does not fit in an int.
    Case const cases[] = {{3529, 4096}, {4096, 4096}, {4097, 8192}, {1, 2},      {2, 2},
                          {3, 4},       {0, 0},       {-7, 0},      {INT_MAX, 0}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(c.size, CCircularAudioBuffer::RoundSize(c.count));
        CCircularAudioBuffer constructed(c.count);
        EXPECT_EQ(c.size, constructed.GetSize());
        // The mask is size - 1, so that index & mask wraps. An empty buffer has mask 0, not -1.
        EXPECT_EQ(c.size > 0 ? c.size - 1 : 0, constructed.GetMask());
        EXPECT_EQ(c.size > 0, constructed.GetData() != nullptr);
        for (int i = 0; i < constructed.GetSize(); ++i)
            ASSERT_EQ(0.0f, constructed.GetData()[i]);
    }
}

TEST_F(CCircularAudioBufferTest, AllocateOnlyGrows)
{
    CCircularAudioBuffer delay;
    // Allocate returns true on failure, so EXPECT_FALSE means that it worked.
    EXPECT_FALSE(delay.Allocate(3529));
    EXPECT_EQ(4096, delay.GetSize());
    EXPECT_EQ(4095, delay.GetMask());
    delay.GetData()[17] = 0.5f;
    delay.SetWriteIndex(17);

    // 3000 rounds up to the 4096 already held, so nothing is reallocated.
    EXPECT_FALSE(delay.Allocate(3000));
    EXPECT_EQ(4096, delay.GetSize());
    EXPECT_EQ(0.5f, delay.GetData()[17]) << "a big enough buffer keeps its samples";

    EXPECT_FALSE(delay.Allocate(4097));
    EXPECT_EQ(8192, delay.GetSize());
    EXPECT_EQ(8191, delay.GetMask());
    EXPECT_EQ(17, delay.GetWriteIndex()) << "growing leaves the write index alone";
}

TEST_F(CCircularAudioBufferTest, FailedAllocationLeavesAnEmptyBufferThatTriesAgain)
{
    // The failure also gives up the eight samples held before and sets the index back to 0.
    EXPECT_TRUE(buffer.Allocate(INT_MAX));
    EXPECT_EQ(nullptr, buffer.GetData());
    EXPECT_EQ(0, buffer.GetSize());
    EXPECT_EQ(0, buffer.GetMask());
    EXPECT_EQ(0, buffer.GetWriteIndex());
    // With a null array and size 0, both calls have to return without writing.
    buffer.Clear();
    buffer.PushSilence(3);

    // A failed buffer must not keep the size it asked for, or asking again for that
    // size would report success over a null array.
    EXPECT_FALSE(buffer.Allocate(16));
    ASSERT_NE(nullptr, buffer.GetData());
    EXPECT_EQ(16, buffer.GetSize());
}

TEST_F(CCircularAudioBufferTest, ClearKeepsTheWriteIndex)
{
    buffer.Clear();
    EXPECT_EQ(8, CountZeros());
    EXPECT_EQ(5, buffer.GetWriteIndex());
}

TEST_F(CCircularAudioBufferTest, PushSilenceBelowTheSizeWritesAtTheIndexAndWraps)
{
    // From index 5 the four zeros land at 5, 6, 7 and 0, and the index becomes (5 + 4) & 7 = 1.
    buffer.PushSilence(4);
    EXPECT_EQ(4, CountZeros());
    EXPECT_EQ(0.0f, buffer.GetData()[7]);
    EXPECT_EQ(0.0f, buffer.GetData()[0]);
    EXPECT_EQ(2.0f, buffer.GetData()[1]);
    EXPECT_EQ(1, buffer.GetWriteIndex());

    buffer.PushSilence(0);
    buffer.PushSilence(-2);
    EXPECT_EQ(4, CountZeros());
    EXPECT_EQ(1, buffer.GetWriteIndex());
}

TEST_F(CCircularAudioBufferTest, PushSilenceOfTheSizeClearsAndKeepsTheIndex)
{
    buffer.PushSilence(8);
    EXPECT_EQ(8, CountZeros());
    EXPECT_EQ(5, buffer.GetWriteIndex());
}

TEST_F(CCircularAudioBufferTest, PushSilenceAboveTheSizeClearsAndRewinds)
{
    // The index goes to 0 here, not to the wrapped (5 + 9) & 7 = 6.
    buffer.PushSilence(9);
    EXPECT_EQ(8, CountZeros());
    EXPECT_EQ(0, buffer.GetWriteIndex());
}

TEST_F(CCircularAudioBufferTest, CopyTakesSizeIndexAndSamples)
{
    CCircularAudioBuffer copy(buffer);
    // Changing the source after the copy shows that the samples are not shared.
    buffer.GetData()[3] = -1.0f;
    EXPECT_EQ(8, copy.GetSize());
    EXPECT_EQ(7, copy.GetMask());
    EXPECT_EQ(5, copy.GetWriteIndex());
    EXPECT_EQ(4.0f, copy.GetData()[3]);

    CCircularAudioBuffer empty;
    CCircularAudioBuffer emptyCopy(empty);
    EXPECT_EQ(nullptr, emptyCopy.GetData());
    EXPECT_EQ(0, emptyCopy.GetSize());
}
}
}
