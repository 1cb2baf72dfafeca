/*
 * Checks the anti-aliased lines and points that a bitmap surface draws from float coordinates,
 * pixel by pixel. Most cases are table entries: ExpectCases gives each one a fresh black bitmap
 * and a white pen, runs its drawing function, then compares the listed pixels and counts the
 * changed ones. The expected words come from blending the pen by coverage, with weights up to 255.
 * Two further tests use bitmaps that start at 0, one for a clip that ends above the last row and
 * one for the 8-bit layout.
 */
#include "Vela/Graphics/TDIBSurface.h"

#include "CBitmapPixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace Vela::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Core;
using namespace Graphics;

// The background of the table cases is opaque, so a blend that touches only the alpha still shows
// up as a change.
std::uint32_t constexpr kOpaqueBlack = 0xFF000000U;
std::uint32_t constexpr kWhite = 0xFFFFFFFFU;
// Black blended towards white by weights 127, 128 and 63.
std::uint32_t constexpr kWeight127 = 0xFE7E7E7EU;
std::uint32_t constexpr kWeight128 = 0xFE7F7F7FU;
// 255 × 63 / 256 = 62.75, cut to 62 or 0x3E.
std::uint32_t constexpr kWeight63 = 0xFE3E3E3EU;
// Weight 0 on an opaque pixel: the colour stays, the alpha drops one step.
std::uint32_t constexpr kWeight0 = 0xFE000000U;
float constexpr kNaN = std::numeric_limits<float>::quiet_NaN();
float constexpr kInfinity = std::numeric_limits<float>::infinity();

// A pixel position in bitmap coordinates, after any translation, and the full 32-bit word expected
// there.
struct CPixel
{
    int x;
    int y;
    std::uint32_t value;
};

struct CCase
{
    char const* what;
    // Runs with the white pen already set; any translation it makes ends with the case, since the
    // next one gets a new surface.
    std::function<void(IDrawSurface&)> draw;
    // Every pixel that changes, with its new value.
    std::vector<CPixel> changed;
};

// Both ends are included, so from 2 to 7 gives six pixels; a start beyond the end gives none.
std::vector<CPixel> PixelRun(int y, int from, int to, std::uint32_t value)
{
    std::vector<CPixel> run;
    for (int x = from; x <= to; ++x)
        run.push_back({x, y, value});
    return run;
}

// Parts are appended without merging. They must not overlap, because a pixel listed twice would
// raise the expected count above the number of pixels that changed.
std::vector<CPixel> Join(std::vector<std::vector<CPixel>> const& parts)
{
    std::vector<CPixel> all;
    for (auto const& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Each case on a 10 × 10 opaque black 32-bit bitmap with a white pen.
void ExpectCases(std::vector<CCase> const& cases)
{
    for (CCase const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBitmapPixels pixels(10, 10, 32);
        pixels.Fill(kOpaqueBlack);
        pixels.GetSurface().SetPenColor(CRGBColor(255, 255, 255));
        c.draw(pixels.GetSurface());
        for (CPixel const& pixel : c.changed)
            EXPECT_EQ(pixel.value, pixels.At(pixel.x, pixel.y)) << pixel.x << ", " << pixel.y;
        // The count catches stray pixels that the list doesn't name. It also requires each listed
        // value to differ from the background, which holds even for weight 0 because of its lower
        // alpha.
        EXPECT_EQ(int(c.changed.size()), pixels.CountOtherThan(kOpaqueBlack));
    }
}

TEST(SmoothPrimitivesTest, LinesBlendTheirEndsAndInteriorByCoverage)
{
    // An end on a pixel centre covers half a pixel, hence weight 127 beside a white interior. At y
    // = 5.5 the interior is split between rows 5 and 6 with weights 128 and 127, and each end is
    // halved again to 63. Ends cut by the clip are blended like real ends, as at columns 0 and 9.
    ExpectCases({
        {"a row on pixel centres",
         [](IDrawSurface& s) { s.DrawLine(C2DFloatPoint(1.0F, 5.0F), C2DFloatPoint(8.0F, 5.0F)); },
         Join({PixelRun(5, 2, 7, kWhite), {{1, 5, kWeight127}, {8, 5, kWeight127}}})},
        {"a row between two rows of pixels",
         [](IDrawSurface& s) { s.DrawLine(C2DFloatPoint(1.0F, 5.5F), C2DFloatPoint(8.0F, 5.5F)); },
         Join({PixelRun(5, 2, 7, kWeight128),
               PixelRun(6, 2, 7, kWeight127),
               {{1, 5, kWeight63}, {1, 6, kWeight63}, {8, 5, kWeight63}, {8, 6, kWeight63}}})},
        {"a column, drawn as the row turned",
         [](IDrawSurface& s) { s.DrawLine(C2DFloatPoint(5.0F, 8.0F), C2DFloatPoint(5.0F, 1.0F)); },
         {{5, 1, kWeight127},
          {5, 2, kWhite},
          {5, 3, kWhite},
          {5, 4, kWhite},
          {5, 5, kWhite},
          {5, 6, kWhite},
          {5, 7, kWhite},
          {5, 8, kWeight127}}},
        {"a diagonal through pixel centres",
         [](IDrawSurface& s) { s.DrawLine(C2DFloatPoint(1.0F, 1.0F), C2DFloatPoint(4.0F, 4.0F)); },
         {{1, 1, kWeight127}, {2, 2, 0xFFFEFEFEU}, {3, 3, 0xFFFEFEFEU}, {4, 4, kWeight127}}},
        // Both end steps run on the one pixel column.
        {"a line of zero length",
         [](IDrawSurface& s) { s.DrawLine(C2DFloatPoint(3.2F, 3.2F), C2DFloatPoint(3.2F, 3.2F)); },
         {{3, 3, 0xFEA8A8A8U}, {3, 4, 0xFD2E2E2EU}}},
        {"a line cut at the clip's inclusive edges",
         [](IDrawSurface& s) { s.DrawLine(C2DFloatPoint(-5.0F, 5.0F), C2DFloatPoint(20.0F, 5.0F)); },
         Join({PixelRun(5, 1, 8, kWhite), {{0, 5, kWeight127}, {9, 5, kWeight127}}})},
        {"a line left of the clip",
         [](IDrawSurface& s) { s.DrawLine(C2DFloatPoint(-5.0F, 1.0F), C2DFloatPoint(-1.0F, 8.0F)); },
         {}},
        {"a translated row",
         [](IDrawSurface& s)
         {
             // The origin (1, 2) moves the line to run from (1, 5) to (8, 5), so the pixels equal
             // those of the first case.
             s.Translate(C2DVector(1, 2));
             s.DrawLine(C2DFloatPoint(0.0F, 3.0F), C2DFloatPoint(7.0F, 3.0F));
         },
         Join({PixelRun(5, 2, 7, kWhite), {{1, 5, kWeight127}, {8, 5, kWeight127}}})},
        {"a polyline of one point",
         [](IDrawSurface& s)
         {
             // A single point forms no segment, so nothing is drawn, not even the point itself.
             C2DFloatPoint const point(2.0F, 2.0F);
             s.DrawPolyline(&point, 1);
         },
         {}},
        // The middle vertex is blended by both segments.
        {"a polyline of two segments",
         [](IDrawSurface& s)
         {
             // At (5, 2) the first segment leaves 126 and the second blends again with weight 127:
             // (255 × 127 + 126 × 128) / 256 = 189.5, cut to 0xBD.
             C2DFloatPoint const points[] = {{1.0F, 2.0F}, {5.0F, 2.0F}, {8.0F, 2.0F}};
             s.DrawPolyline(points, 3);
         },
         Join({PixelRun(2, 2, 4, kWhite),
               PixelRun(2, 6, 7, kWhite),
               {{1, 2, kWeight127}, {5, 2, 0xFEBDBDBDU}, {8, 2, kWeight127}}})},
        {"an end that is not a number",
         [](IDrawSurface& s) { s.DrawLine(C2DFloatPoint(1.0F, 1.0F), C2DFloatPoint(kNaN, 5.0F)); },
         {}},
        {"an infinite end",
         [](IDrawSurface& s) { s.DrawLine(C2DFloatPoint(1.0F, 1.0F), C2DFloatPoint(5.0F, kInfinity)); },
         {}},
        // The clipping arithmetic overflows to values that are not finite.
        {"ends at the limits of float",
         [](IDrawSurface& s) { s.DrawLine(C2DFloatPoint(-3.0e38F, -3.0e38F), C2DFloatPoint(3.0e38F, 3.0e38F)); },
         {}},
    });
}

TEST(SmoothPrimitivesTest, PointsSpreadOverFourPixelsStrictlyInsideTheClip)
{
    // A point on a pixel centre gives that pixel weight 255 and its right, lower and diagonal
    // neighbours weight 0, yet those three are still written and lose a step of alpha. Pixels on
    // the outermost rows and columns of the clip are skipped, which is why a point at y = 8 leaves
    // row 9 alone.
    ExpectCases({
        {"a point on a pixel",
         [](IDrawSurface& s) { s.DrawPoint(C2DFloatPoint(5.0F, 5.0F)); },
         {{5, 5, 0xFFFEFEFEU}, {6, 5, kWeight0}, {5, 6, kWeight0}, {6, 6, kWeight0}}},
        {"a point between four pixels",
         [](IDrawSurface& s) { s.DrawPoint(C2DFloatPoint(5.5F, 5.5F)); },
         {{5, 5, kWeight63}, {6, 5, kWeight63}, {5, 6, kWeight63}, {6, 6, kWeight63}}},
        // Of the four, only the corner of weight 0 lies strictly inside.
        {"a point on the clip's first column",
         [](IDrawSurface& s) { s.DrawPoint(C2DFloatPoint(0.0F, 0.0F)); },
         {{1, 1, kWeight0}}},
        {"a point next to the clip's last row",
         [](IDrawSurface& s) { s.DrawPoint(C2DFloatPoint(4.0F, 8.0F)); },
         {{4, 8, 0xFFFEFEFEU}, {5, 8, kWeight0}}},
        {"points, one far out and one not a number",
         [](IDrawSurface& s)
         {
             // The drawable point comes last, so the two before it must be skipped without ending
             // the loop.
             C2DFloatPoint const points[] = {{1.0e30F, 1.0e30F}, {kNaN, 2.0F}, {2.0F, 2.0F}};
             s.DrawPoints(points, 3);
         },
         {{2, 2, 0xFFFEFEFEU}, {3, 2, kWeight0}, {2, 3, kWeight0}, {3, 3, kWeight0}}},
    });
}

TEST(SmoothPrimitivesTest, AnEndNextToTheFarEdgeLeavesTheRowBeyondIt)
{
    CBitmapPixels pixels(10, 10, 32);
    IDrawSurface& surface = pixels.GetSurface();
    surface.SetPenColor(CRGBColor(255, 255, 255));
    // Height 9 makes row 8 the last one inside the clip, while row 9 still exists in the bitmap
    // and can show a stray write.
    surface.ClipToRect(C2DRectangle(0, 0, 10, 9));
    // The second end rounds to column 8 at a row just below 8, whose pixel below is row 9.
    surface.DrawLine(C2DFloatPoint(1.0F, 7.0F), C2DFloatPoint(7.6F, 8.0F));
    // Proves that the end was drawn at all; otherwise the empty row below would mean nothing.
    EXPECT_NE(0U, pixels.At(8, 8));
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(0U, pixels.At(x, 9)) << x;
}

TEST(SmoothPrimitivesTest, TheGreyLayoutBlendsItsOneChannel)
{
    CBitmapPixels pixels(10, 10, 8);
    pixels.GetSurface().SetPenColor(CRGBColor(255, 255, 255));
    pixels.GetSurface().DrawPoint(C2DFloatPoint(0.0F, 0.0F));
    // The one neighbour strictly inside the clip, (1, 1), gets weight 0, and blending 0 with
    // weight 0 leaves 0.
    EXPECT_EQ(0, pixels.CountOtherThan(0));
    pixels.GetSurface().DrawPoint(C2DFloatPoint(5.0F, 5.0F));
    // Weight 255 gives 255 × 255 / 256 = 254, one step short of the pen.
    EXPECT_EQ(254U, pixels.At(5, 5));
    // With no alpha to lower, the three neighbours of weight 0 stay at 0 and don't count as
    // changed.
    EXPECT_EQ(1, pixels.CountOtherThan(0));
    pixels.GetSurface().DrawLine(C2DFloatPoint(1.0F, 2.5F), C2DFloatPoint(8.0F, 2.5F));
    // Rows 2 and 3 share the line with weights 128 and 127, which store 127 and 126; the end pixel
    // below has weight 63 and stores 62.
    EXPECT_EQ(127U, pixels.At(4, 2));
    EXPECT_EQ(126U, pixels.At(4, 3));
    EXPECT_EQ(62U, pixels.At(1, 2));
}
}
}
}
