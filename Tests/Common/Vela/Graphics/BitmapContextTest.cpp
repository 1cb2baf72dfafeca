/*
 * Checks which sizes and depths the bitmap context functions accept. The first table holds
 * requests that the allocating and the creating call must both answer with null, without a counted
 * allocation; the second holds accepted ones, whose contexts are read back and then released along
 * with their buffers.
 */
#include "Vela/Graphics/BitmapContext.h"

#include "Support/CAllocationCounter.h"

#include "Platform/Graphics/Context.h"

#include <gtest/gtest.h>

#include <climits>

namespace Vela::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Core::C2DSize;

TEST(BitmapContextTest, SizesOutsideTheCapsGiveNoContextWithoutAllocating)
{
    struct Case
    {
        char const* what;
        C2DSize size;
        int depth;
    };
    // 16385 × 1 at 8 bits needs only about 16 KiB, so it is refused for its side alone, while
    // 16384 × 16384 has allowed sides but needs 1 GiB at 4 bytes a pixel.
    Case const cases[] = {
        {"an empty width", {0, 10}, 32},
        {"a negative width", {-1, 10}, 32},
        {"a negative height", {10, -1}, 32},
        {"a side beyond 16,384", {16385, 1}, 8},
        {"a product that overflows 32 bits", {INT_MAX, INT_MAX}, 32},
        {"a buffer beyond 256 MiB", {16384, 16384}, 32},
        {"a depth without a format", {4, 4}, 12},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        Vela::Testing::CAllocationCounter counter;
        EXPECT_EQ(nullptr, Graphics::AllocateBitmapContext(c.size, c.depth));
        EXPECT_EQ(nullptr, Graphics::CreateBitmapContext(c.size, c.depth));
        EXPECT_EQ(0, counter.GetCount());
    }
}

TEST(BitmapContextTest, ContextsWithinTheCapsAreMadeAtTheStoredDepth)
{
    struct Case
    {
        C2DSize size;
        int depth;
        // Differs from the requested depth for 1 bit (8) and 24 bits (32).
        int reported;
    };
    Case const cases[] = {
        {{1, 1}, 1, 8},
        {{3, 2}, 16, 16},
        {{3, 2}, 24, 32},
        {{16384, 1}, 32, 32},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.depth);
        Platform::Graphics::CNativeContext* const context = Graphics::CreateBitmapContext(c.size, c.depth);
        ASSERT_NE(nullptr, context);
        EXPECT_EQ(c.reported, Graphics::GetBitmapContextBitsPerPixel(context));
        EXPECT_EQ(c.size, Graphics::GetBitmapContextSize(context));
        EXPECT_EQ(context, Graphics::AsBitmapContext(context));
        // The context never frees its buffer: the test does, as a bitmap would.
        void* const pixels = Graphics::GetBitmapContextData(context);
        // The data pointer is read first, because the context must not be used after this.
        Platform::Graphics::Release(context);
        Graphics::DeletePixelBuffer(nullptr, pixels, 0);
    }
}
}
}
}
