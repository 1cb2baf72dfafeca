/*
 * Checks the ways in which samples are presented as streams: views over a buffer, lists over an
 * array of views or a single view, a silent read-only list, and dynamic streams that hold their
 * own storage. Views and lists borrow what they are given unless a last argument of true hands it
 * over to be freed. Size counts array elements and length counts samples, so the two differ when
 * the stride is above 1.
 */
#include "Vela/Audio/DSP/CAudioStream.h"
#include "Vela/Audio/DSP/CAudioStreamToStreams.h"
#include "Vela/Audio/DSP/CAudioStreams.h"
#include "Vela/Audio/DSP/CDynamicAudioStreams.h"
#include "Vela/Audio/DSP/CEmptyStreams.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::DSP;

TEST(AudioStreamsTest, ViewLengthIsSizeOverStrideOrSizeWithoutStride)
{
    float samples[12] = {};
    struct Case
    {
        int size;
        int stride;
        int length;
    };
    // The division truncates, so 11 elements with stride 3 give 3 samples. A stride of 0 must not
    // be divided by: the length is then the size, and one element serves for every sample.
    Case const cases[] = {{12, 1, 12}, {12, 3, 4}, {11, 3, 3}, {12, 0, 12}, {0, 1, 0}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size << " / " << c.stride);
        CAudioStream view(samples, c.size, c.stride);
        EXPECT_EQ(c.length, view.GetLength());
        EXPECT_EQ(c.stride, view.GetStride());
    }
}

TEST(AudioStreamsTest, ViewStartsAtItsOffsetAndHasNoDataWithoutBuffer)
{
    float samples[4] = {1, 2, 3, 4};
    // The arguments after the buffer are size, stride and offset, so this view covers the elements
    // 3 and 4.
    CAudioStream view(samples, 2, 1, 2);
    EXPECT_EQ(samples + 2, view.GetData());

    CAudioStream empty;
    EXPECT_EQ(nullptr, empty.GetData());
    EXPECT_EQ(0, empty.GetLength());
    empty.SetOffset(5);
    EXPECT_EQ(nullptr, empty.GetData()) << "an offset alone must not make up a pointer";
}

TEST(AudioStreamsTest, OwnedBuffersAreFreedWithTheViewOrWhenReplaced)
{
    // AddressSanitizer reports the leak or double free should ownership go wrong.
    CAudioStream view(new float[8](), 8, 1, 0, true);
    // Taking a new buffer frees the owned array of eight. The borrowed one set next frees this
    // array of four in turn, and must not be freed itself.
    view.SetBuffer(new float[4](), true);
    float borrowed[2] = {};
    view.SetBuffer(borrowed);
    EXPECT_EQ(borrowed, view.GetData());

    CAudioStreams owned(2, new CAudioStream[2], true);
    EXPECT_EQ(2, owned.GetCount());
    // Ownership is nested here: the list deletes the stream, and the stream frees its samples.
    CAudioStreamToStreams single(new CAudioStream(new float[3](), 3, 1, 0, true), true);
    EXPECT_EQ(1, single.GetCount());
}

TEST(AudioStreamsTest, ListsOverNothingAreEmpty)
{
    // The count of 3 is dropped for a null array, so a loop up to GetCount never reaches it.
    CAudioStreams noArray(3, nullptr);
    EXPECT_EQ(0, noArray.GetCount());
    CAudioStreamToStreams noStream(nullptr);
    EXPECT_EQ(0, noStream.GetCount());
}

TEST(AudioStreamsTest, ListsPresentTheirStreams)
{
    float left[2] = {}, right[2] = {};
    CAudioStream views[2];
    views[0].SetBuffer(left);
    views[1].SetBuffer(right);
    CAudioStreams list(2, views);
    EXPECT_EQ(left, list.GetAt(0).GetData());
    EXPECT_EQ(right, list.GetAt(1).GetData());

    CAudioStreamToStreams single(&views[1]);
    EXPECT_EQ(right, single.GetAt(0).GetData());
}

TEST(AudioStreamsTest, EmptyStreamsShareOneReadOnlyZeroStream)
{
    CEmptyStreams silence(2, 64);
    ASSERT_EQ(2, silence.GetCount());
    for (int k = 0; k < 2; ++k)
    {
        SCOPED_TRACE(k);
        // Only const access gives readable data. The non-const GetAt below yields a null pointer,
        // which keeps writers away from the shared zero, and stride 0 lets that one zero stand for
        // 64 samples.
        IAudioStream const& stream = static_cast<CEmptyStreams const&>(silence).GetAt(k);
        EXPECT_EQ(64, stream.GetLength());
        EXPECT_EQ(0, stream.GetStride());
        ASSERT_NE(nullptr, stream.GetData());
        EXPECT_EQ(0.0f, *stream.GetData());
        EXPECT_EQ(nullptr, silence.GetAt(k).GetData());
    }
    EXPECT_EQ(&silence.GetAt(0), &silence.GetAt(1));
}

TEST(AudioStreamsTest, DynamicStreamGrowthKeepsSamplesAndAssignmentCopiesThem)
{
    CDynamicAudioStream stream;
    EXPECT_EQ(0, stream.GetLength());
    EXPECT_EQ(1, stream.GetStride());
    stream.SetLength(3);
    for (int i = 0; i < 3; ++i)
        stream.GetData()[i] = i + 1.0f;
    stream.SetLength(5);
    EXPECT_EQ(2.0f, stream.GetData()[1]);
    // A negative length counts as 0. The samples stay in storage, since growing back to 5 still
    // finds the 3 at index 2 that the assignment below copies.
    stream.SetLength(-4);
    EXPECT_EQ(0, stream.GetLength());
    stream.SetLength(5);

    CDynamicAudioStream target;
    target.SetLength(10);
    target = stream;
    EXPECT_EQ(5, target.GetLength());
    EXPECT_EQ(5, target.GetCapacity()) << "5 is below 10 - 1: the storage shrinks to the count";
    EXPECT_EQ(3.0f, target.GetData()[2]);
    // A change in the source after the assignment must not show in the target.
    stream.GetData()[2] = 9.0f;
    EXPECT_EQ(3.0f, target.GetData()[2]);

    CDynamicAudioStream fromEmpty;
    target = fromEmpty;
    EXPECT_EQ(0, target.GetLength());
}

TEST(AudioStreamsTest, DynamicStreamCollectionKeepsSamplesAcrossReallocation)
{
    CDynamicAudioStreams streams;
    EXPECT_EQ(0, streams.GetCount());
    streams.SetCount(1, false);
    streams.GetItem(0).SetLength(4);
    streams.GetItem(0).GetData()[3] = 0.5f;

    // Growing from one stream to three has to carry the first stream over with its samples, while
    // the added ones start with length 0.
    streams.SetCount(3, false);

    ASSERT_EQ(3, streams.GetCount());
    ASSERT_EQ(4, streams.GetAt(0).GetLength());
    EXPECT_EQ(0.5f, streams.GetAt(0).GetData()[3]);
    EXPECT_EQ(0, streams.GetAt(2).GetLength());
}
}
}
