/*
 * Pins down how a ring of float samples picks its size, resizes, clears and moves. A requested
 * count passes through RoundSize, and the resulting power of two gives both the sample count and
 * the mask, which is that count minus one. The tests fill the samples with a non-zero value first,
 * so that silence afterwards proves that something cleared or replaced them. Size, samples and
 * write index are checked apart, since a resize changes the first two and leaves the third.
 */
#include "Vela/Core/TCircularBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using CFloatRing = Vela::Core::TCircularBuffer<float>;

// The comparison with zero is exact, and a ring without samples counts as silent.
bool IsSilent(CFloatRing const& ring)
{
    for (int i = 0; i < ring.GetCount(); ++i)
        if (ring.GetData()[i] != 0.0f)
            return false;
    return true;
}

TEST(TCircularBufferTest, SizesKeepPowersOfTwoAndOtherwiseTakeTheNextPowerAboveTheBinaryDigits)
{
    struct Case
    {
        int count;
        int size;
    };
    Case const cases[] = {
        {2, 2},
        {4, 4},
        {1024, 1024},
        {5, 8},
        {6, 8},
        {7, 8},
        {3, 4},
        {1, 2}, // 1 is a power of two, but not above 1
        {0, 1},
        {-5, 1},                             // nothing asked: one sample
        {INT_MAX, CFloatRing::kLargestSize}, // clamped
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(c.size, CFloatRing::RoundSize(c.count));
    }
    for (Case const& c : cases)
    {
        // The clamped size is checked through RoundSize alone, so that the test need not allocate
        // a ring that large.
        if (c.size > 1 << 20)
            continue;
        SCOPED_TRACE(c.count);
        CFloatRing const ring(c.count);
        EXPECT_EQ(c.size, ring.GetCount());
        // With a power of two, size - 1 has all the lower bits set: for 8 samples the mask is 7,
        // and 8 & 7 wraps to 0.
        EXPECT_EQ(static_cast<std::uint32_t>(c.size - 1), ring.GetMask());
        EXPECT_TRUE(IsSilent(ring));
    }
}

TEST(TCircularBufferTest, SetCountResizesSilentlyAndKeepsTheWriteIndex)
{
    CFloatRing ring(4);
    std::fill(ring.GetData(), ring.GetData() + 4, 1.0f);
    ring.SetWriteIndex(3);
    struct Case
    {
        int count;
        int size;
    };
    // The order matters, as one ring runs through all the cases: 4 to 2, 8 and 1024 samples. The
    // last request, 1000, rounds to the 1024 already there and is the one case without a resize.
    Case const cases[] = {{1, 2}, {5, 8}, {1024, 1024}, {1000, 1024}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.count);
        // What the promise covers: the size, the silence of a new size and the write index.
        // Where the new samples live is the allocator's business (it may hand back the same
        // block), so the address is not compared.
        bool const resized = ring.GetCount() != c.size;
        ring.SetCount(c.count);
        EXPECT_EQ(c.size, ring.GetCount());
        EXPECT_EQ(static_cast<std::uint32_t>(c.size - 1), ring.GetMask());
        // After the first case the ring has two samples, so an index of 3 lies past its end: a
        // resize does not wrap it.
        EXPECT_EQ(3, ring.GetWriteIndex());
        // New samples are silent; a size that stays keeps its samples.
        EXPECT_EQ(resized ? 0.0f : 1.0f, ring.GetData()[ring.GetCount() - 1]);
        EXPECT_EQ(resized, IsSilent(ring));
        // Refilled so that the next round can tell kept samples (1.0) from new ones (0.0).
        std::fill(ring.GetData(), ring.GetData() + ring.GetCount(), 1.0f);
    }
}

TEST(TCircularBufferTest, ClearSilencesAndRewinds)
{
    CFloatRing ring(8);
    std::fill(ring.GetData(), ring.GetData() + 8, 0.5f);
    ring.SetWriteIndex(6);
    ring.Clear();
    EXPECT_TRUE(IsSilent(ring));
    EXPECT_EQ(0, ring.GetWriteIndex());
}

TEST(TCircularBufferTest, RingsMoveInsideAGrowingContainerWithoutSharingSamples)
{
    // Nothing is reserved, so the vector must relocate the rings as it grows to nine.
    std::vector<CFloatRing> rings;
    for (int i = 0; i < 9; ++i)
    {
        rings.emplace_back(4);
        rings.back().GetData()[0] = static_cast<float>(i);
        // Keeps the index within the four samples: i = 6 gives 2.
        rings.back().SetWriteIndex(i & 3);
    }
    for (int i = 0; i < 9; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(4, rings[static_cast<std::size_t>(i)].GetCount());
        EXPECT_EQ(static_cast<float>(i), rings[static_cast<std::size_t>(i)].GetData()[0]);
        EXPECT_EQ(i & 3, rings[static_cast<std::size_t>(i)].GetWriteIndex());
    }
    CFloatRing moved(std::move(rings[0]));
    // A moved-from ring gives up its samples and reports no size, so a loop over its count reads
    // nothing.
    EXPECT_EQ(0, rings[0].GetCount());
    EXPECT_EQ(nullptr, rings[0].GetData());
    EXPECT_EQ(4, moved.GetCount());
}
}
}
