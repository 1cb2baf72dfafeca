/*
 * Checks that a layer made from a bitmap's pixels lands on the right target pixels, both at its
 * own size and stretched into a rectangle. Each case draws the same two-pixel layer into a fresh 4
 * × 2 target.
 */
#include "CTestBitmap.h"
#include "LayerFromContext.h"

#include "Platform/Graphics/Layer.h"

#include <gtest/gtest.h>

namespace Platform::Graphics::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
TEST(LayerTest, LayerDrawsItsPixelsAtAPointAndScaledIntoARectangle)
{
    // Declared before the layer, so it is destroyed after the layer's release: the layer shows
    // these very pixels.
    CTestBitmap source(2, 1);
    source.SetWord(0, 0, 0xFF0000FFu);
    source.SetWord(1, 0, 0xFF00FF00u);
    CNativeLayer* const layer = CreateLayerFromContext(source.Get());
    ASSERT_NE(nullptr, layer);

    std::uint32_t const blue = 0xFF0000FFu;
    std::uint32_t const green = 0xFF00FF00u;
    struct Case
    {
        char const* what;
        bool atPoint;
        std::vector<std::uint32_t> pixels; // the target's rows, top first
    };
    // In the target's bottom-up space: at (1, 0) the layer fills the bottom row; stretched to
    // two units high it fills both.
    Case const cases[] = {
        {"at a point", true, {0, 0, 0, 0, 0, blue, green, 0}},
        {"in a rectangle", false, {0, blue, green, 0, 0, blue, green, 0}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTestBitmap target(4, 2);
        if (c.atPoint)
            DrawLayerAtPoint(target.Get(), {1.0, 0.0}, layer);
        else
            DrawLayerInRect(target.Get(), {1.0, 0.0, 2.0, 2.0}, layer);
        // Row-major: i = 5 is column 1 of row 1, the bottom row, where both cases expect blue.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(c.pixels[i], target.GetWord(i % 4, i / 4)) << "at " << i % 4 << ", " << i / 4;
    }
    Release(layer);
}
}
}
}
