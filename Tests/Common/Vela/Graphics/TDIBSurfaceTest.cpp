/*
 * Checks the software surface for bitmaps: which contexts get one, what its integer primitives
 * write, and how it treats the native context it draws into. Each test draws through the surface
 * interface on a small bitmap and reads the pixels back, mostly by naming the expected ones and
 * counting the rest. The remaining tests follow saved state, pen conversion, the order of fills
 * and lines, detaching, deletion before the bitmap, and heap use. Reference ownership matters
 * throughout, since a surface may give its context back or go away while the bitmap lives on.
 */
#include "Vela/Graphics/TDIBSurface.h"

#include "CBitmapPixels.h"
#include "Support/CAllocationCounter.h"
#include "Vela/Graphics/SurfaceFunctions.h"

#include "Platform/Graphics/Context.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Vela::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Core;
using namespace Graphics;

std::uint32_t constexpr kRed = 0xFFFF0000U;
std::uint32_t constexpr kGreen = 0xFF00FF00U;

// The pixels of a 10 × 10 32-bit bitmap other than 0, which must be exactly the expected ones
// in the expected colour.
void ExpectOnly(CBitmapPixels const& pixels, std::vector<std::pair<int, int>> const& expected, std::uint32_t color)
{
    for (auto const& [x, y] : expected)
        EXPECT_EQ(color, pixels.At(x, y)) << x << ", " << y;
    // The count rejects pixels drawn outside the list, so the list must not name a pixel twice.
    EXPECT_EQ(int(expected.size()), pixels.CountOtherThan(0));
}

// Both ends are included: Row(5, 0, 9) names all ten pixels of row 5.
std::vector<std::pair<int, int>> Row(int y, int from, int to)
{
    std::vector<std::pair<int, int>> row;
    for (int x = from; x <= to; ++x)
        row.emplace_back(x, y);
    return row;
}

TEST(TDIBSurfaceTest, BitmapContextsGetTheSurfaceOfTheirLayout)
{
    struct Case
    {
        int depth;
        std::function<bool(IDrawSurface*)> isExpected;
    };
    // Each function returns the cast pointer as a bool, so a surface made for another layout gives
    // null and counts as false.
    Case const cases[] = {
        {8, [](IDrawSurface* s) { return dynamic_cast<Graphics::TDIBSurface<Graphics::CDIB8MonoIterator>*>(s); }},
        {16, [](IDrawSurface* s) { return dynamic_cast<Graphics::TDIBSurface<Graphics::CDIB16BGRIterator>*>(s); }},
        {32, [](IDrawSurface* s) { return dynamic_cast<Graphics::TDIBSurface<Graphics::CDIB32BGRIterator>*>(s); }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.depth);
        CBitmapPixels pixels(4, 4, c.depth);
        EXPECT_TRUE(c.isExpected(&pixels.GetSurface()));
        EXPECT_EQ(&pixels.GetSurface(), dynamic_cast<Graphics::CBitmapSurface*>(&pixels.GetSurface()));
        // Equal addresses show that the surface works on the bitmap's own memory and not on a
        // copy.
        EXPECT_EQ(pixels.GetBitmap().GetBits(), pixels.GetSurface().GetBitmap()->GetBits());
    }
}

TEST(TDIBSurfaceTest, ContextsWithoutPixelsGetNoSoftwareSurface)
{
    EXPECT_EQ(nullptr, Graphics::CreateBitmapSurface(nullptr));
    // Sixteen words hold the 4 × 4 pixels. Declared before the surface, the buffer is destroyed
    // after it and outlives everything that could draw into it.
    std::vector<std::uint32_t> backBuffer(16);
    Platform::Graphics::CNativeContext* const window =
        Platform::Graphics::CreateContextForWindow(backBuffer.data(), 4, 4, 16);
    ASSERT_NE(nullptr, window);
    // The reference stays the caller's when no surface is made.
    EXPECT_EQ(nullptr, Graphics::CreateBitmapSurface(window));
    // The failed attempt above left the reference with the test, so the same context can be handed
    // on here.
    std::unique_ptr<IDrawSurface> const surface(Graphics::CreateDrawSurface(window));
    EXPECT_NE(nullptr, surface);
    // A window context still gets a usable surface, only not one that writes bitmap pixels
    // directly.
    EXPECT_EQ(nullptr, dynamic_cast<Graphics::CBitmapSurface*>(surface.get()));
}

TEST(TDIBSurfaceTest, IntegerPrimitivesAreClippedAndSteppedInSoftware)
{
    struct Case
    {
        char const* what;
        std::function<void(IDrawSurface&)> draw;
        std::vector<std::pair<int, int>> expected;
    };
    // Lines include both ends and step along their longer axis, rounding the other. From (0, 0) to
    // (3, 1) the height at x = 1 is 0.33, giving row 0, and at x = 2 it is 0.67, giving row 1;
    // drawn backwards, the line must choose the same pixels. Clipping must not shift these steps
    // either.
    std::vector<Case> const cases = {
        {"a row clipped at both sides", [](IDrawSurface& s) { s.DrawLine(C2DPoint(-5, 5), C2DPoint(20, 5)); },
         Row(5, 0, 9)},
        {"a shallow line",
         [](IDrawSurface& s) { s.DrawLine(C2DPoint(0, 0), C2DPoint(3, 1)); },
         {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"the same line backwards",
         [](IDrawSurface& s) { s.DrawLine(C2DPoint(3, 1), C2DPoint(0, 0)); },
         {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"a steep line",
         [](IDrawSurface& s) { s.DrawLine(C2DPoint(1, 0), C2DPoint(2, 3)); },
         {{1, 0}, {1, 1}, {2, 2}, {2, 3}}},
        {"a zero-length line", [](IDrawSurface& s) { s.DrawLine(C2DPoint(2, 2), C2DPoint(2, 2)); }, {{2, 2}}},
        {"a line left of the clip", [](IDrawSurface& s) { s.DrawLine(C2DPoint(-5, 0), C2DPoint(-1, 9)); }, {}},
        {"a diagonal in a clip",
         [](IDrawSurface& s)
         {
             // The clip has width and height 3, so it spans columns and rows 2 to 4 and leaves
             // three pixels of the diagonal.
             s.ClipToRect(C2DRectangle(2, 2, 3, 3));
             s.DrawLine(C2DPoint(0, 0), C2DPoint(9, 9));
         },
         {{2, 2}, {3, 3}, {4, 4}}},
        {"a point after a translation",
         [](IDrawSurface& s)
         {
             s.Translate(C2DVector(3, 4));
             s.DrawPoint(C2DPoint(0, 0));
         },
         {{3, 4}}},
        // Below the platform's origin, on both axes.
        {"points after negative translations",
         [](IDrawSurface& s)
         {
             // With the origin at (-3, -2), the point (4, 4) lands on (1, 2).
             s.Translate(C2DVector(-3, -2));
             s.DrawPoint(C2DPoint(4, 4));
             // Translations add up: the origin becomes (-3, 13), and the point (4, -12) lands on
             // (1, 1).
             s.Translate(C2DVector(0, 15));
             s.DrawPoint(C2DPoint(4, -12));
         },
         {{1, 2}, {1, 1}}},
        {"points in and out of the bitmap",
         [](IDrawSurface& s)
         {
             // Coordinate 10 is the first one past the bitmap on either axis and -1 the last one
             // before it, so three of the four points are dropped.
             C2DPoint const points[] = {{1, 1}, {10, 1}, {-1, 1}, {1, 10}};
             s.DrawPoints(points, 4);
         },
         {{1, 1}}},
        {"a polyline of one point",
         [](IDrawSurface& s)
         {
             C2DPoint const point(1, 1);
             s.DrawPolyline(&point, 1);
         },
         {}},
        {"a polyline of two segments",
         [](IDrawSurface& s)
         {
             // The corner (2, 0) belongs to both segments, but the opaque pen writes the same
             // value twice, so it is listed once.
             C2DPoint const points[] = {{0, 0}, {2, 0}, {2, 2}};
             s.DrawPolyline(points, 3);
         },
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
        {"a rectangle frame",
         [](IDrawSurface& s) { s.DrawRectangle(C2DRectangle(1, 1, 3, 3)); },
         {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}}},
        // Products of the clipping step beyond 32 bits, and even beyond 64.
        {"a row far beyond the bitmap", [](IDrawSurface& s) { s.DrawLine(C2DPoint(-100000, 3), C2DPoint(100000, 3)); },
         Row(3, 0, 9)},
        {"a diagonal from the ends of int",
         [](IDrawSurface& s)
         {
             s.Translate(C2DVector(-5, -5));
             // The added 5 cancels the translation, so the start lands exactly on INT_MIN instead
             // of overflowing; the end lands on INT_MAX - 5. Both stay on the main diagonal, which
             // therefore has to come out unbroken.
             s.DrawLine(C2DPoint(INT_MIN + 5, INT_MIN + 5), C2DPoint(INT_MAX, INT_MAX));
         },
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new bitmap for each case keeps clips, origins and pixels from leaking into the next
        // one.
        CBitmapPixels pixels(10, 10, 32);
        IDrawSurface& surface = pixels.GetSurface();
        surface.SetPenColor(CRGBColor(255, 0, 0));
        c.draw(surface);
        ExpectOnly(pixels, c.expected, kRed);
    }
}

TEST(TDIBSurfaceTest, OriginAndPenFollowTheSavedState)
{
    CBitmapPixels pixels(10, 10, 32);
    IDrawSurface& surface = pixels.GetSurface();
    surface.SetPenColor(CRGBColor(0, 255, 0));
    // Pen and origin are both changed after this point, so restoring has to bring back the two
    // together.
    surface.SaveState();
    surface.SetPenColor(CRGBColor(0, 0, 255));
    surface.Translate(C2DVector(3, 4));
    EXPECT_EQ(C2DVector(3, 4), surface.GetOrigin());
    surface.DrawPoint(C2DPoint(0, 0));
    EXPECT_EQ(0xFF0000FFU, pixels.At(3, 4));
    surface.RestoreState();
    EXPECT_EQ(C2DVector(0, 0), surface.GetOrigin());
    // Drawn without setting a pen again: green at the untranslated place proves that the restored
    // values reach the drawing code, not just the getters.
    surface.DrawLine(C2DPoint(0, 0), C2DPoint(1, 0));
    EXPECT_EQ(kGreen, pixels.At(0, 0));
    EXPECT_EQ(kGreen, pixels.At(1, 0));
}

TEST(TDIBSurfaceTest, EachLayoutWritesItsPenPixel)
{
    struct Case
    {
        int depth;
        CRGBColor pen;
        std::uint32_t pixel;
    };
    // The 16-bit layout keeps five bits for each channel. Full red becomes 31 in the top five,
    // 0x7C00, while blue 7 is below one step of 8 and disappears. The 32-bit layout adds full
    // alpha to the pen.
    Case const cases[] = {
        {8, CRGBColor(255, 0, 255), 127},
        {16, CRGBColor(255, 255, 255), 0x7FFF},
        {16, CRGBColor(255, 0, 7), 0x7C00},
        {32, CRGBColor(1, 2, 3), 0xFF010203U},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.depth);
        CBitmapPixels pixels(5, 5, c.depth);
        IDrawSurface& surface = pixels.GetSurface();
        surface.SetPenColor(c.pen);
        surface.DrawPoint(C2DPoint(4, 4));
        surface.DrawLine(C2DPoint(0, 1), C2DPoint(4, 1));
        EXPECT_EQ(c.pixel, pixels.At(4, 4));
        EXPECT_EQ(c.pixel, pixels.At(0, 1));
        EXPECT_EQ(c.pixel, pixels.At(4, 1));
        // The line covers the 5 pixels of row 1 and the point adds one, so 25 - 6 = 19 pixels keep
        // another value.
        EXPECT_EQ(19, pixels.CountOtherThan(c.pixel));
    }
}

TEST(TDIBSurfaceTest, SoftwareAndPlatformDrawingMixInOrderOnEveryLayout)
{
    struct Case
    {
        int depth;
        std::uint32_t white;
        std::uint32_t black;
    };
    // Black equals an untouched pixel on the 8-bit and 16-bit layouts; only the 32-bit one tells
    // them apart, through the alpha.
    Case const cases[] = {{8, 255, 0}, {16, 0x7FFF, 0}, {32, 0xFFFFFFFFU, 0xFF000000U}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.depth);
        CBitmapPixels pixels(10, 10, c.depth);
        IDrawSurface& surface = pixels.GetSurface();
        surface.SetFillColor(CRGBColor(255, 255, 255));
        surface.SetPenColor(CRGBColor(0, 0, 0));
        // Each step overlaps an earlier one, so a delayed or reordered step would show. The second
        // fill must cover the left half of the black line, while its right half stays black on the
        // white band.
        surface.FillRectangle(C2DRectangle(0, 0, 10, 4));
        surface.DrawLine(C2DPoint(0, 1), C2DPoint(9, 1));
        surface.FillRectangle(C2DRectangle(0, 0, 5, 10));
        surface.DrawPoint(C2DPoint(7, 2));
        EXPECT_EQ(c.white, pixels.At(2, 1));
        EXPECT_EQ(c.black, pixels.At(7, 1));
        EXPECT_EQ(c.black, pixels.At(7, 2));
        EXPECT_EQ(c.white, pixels.At(7, 3));
        EXPECT_EQ(c.white, pixels.At(2, 8));
        // Column 7 lies right of the second fill and row 8 below the first, so this pixel is never
        // drawn.
        EXPECT_EQ(0U, pixels.At(7, 8));
    }
}

TEST(TDIBSurfaceTest, ADetachedSurfaceDrawsNothingAndKeepsTheContext)
{
    CBitmapPixels pixels(4, 4, 32);
    // A cast to a reference throws when the surface lacks the interface, so no null check is
    // needed.
    auto& adapted = dynamic_cast<Graphics::IAdaptedDrawSurface&>(pixels.GetSurface());
    pixels.GetSurface().SetPenColor(CRGBColor(255, 0, 0));
    // Detaching passes the surface's own reference to the caller, who must release it once. The
    // bitmap holds another reference to the same context.
    Platform::Graphics::CNativeContext* const context = adapted.DetachNativeContext();
    EXPECT_EQ(pixels.GetBitmap().GetNativeContext(), context);
    EXPECT_EQ(nullptr, pixels.GetSurface().GetBitmap());
    // Integer lines, float lines and points are each tried, because each has to notice for itself
    // that there is no longer a target.
    pixels.GetSurface().DrawLine(C2DPoint(0, 0), C2DPoint(3, 3));
    pixels.GetSurface().DrawLine(Core::C2DFloatPoint(0.5F, 1.5F), Core::C2DFloatPoint(3.0F, 1.5F));
    pixels.GetSurface().DrawPoint(C2DPoint(1, 1));
    EXPECT_EQ(0, pixels.CountOtherThan(0));
    // The surface's reference is the caller's now.
    Platform::Graphics::Release(context);
}

TEST(TDIBSurfaceTest, ASurfaceDeletedBeforeItsBitmapLeavesThePixels)
{
    CBitmapPixels pixels(4, 4, 32);
    pixels.GetSurface().SetPenColor(CRGBColor(255, 0, 0));
    pixels.GetSurface().DrawLine(C2DPoint(0, 0), C2DPoint(3, 0));
    pixels.DeleteSurface();
    EXPECT_EQ(kRed, pixels.At(3, 0));
    // The bitmap still holds its context and draws with a new surface.
    std::unique_ptr<IDrawSurface> const again(pixels.GetBitmap().GetDrawSurface());
    ASSERT_NE(nullptr, again);
    again->SetPenColor(CRGBColor(0, 255, 0));
    again->DrawPoint(C2DPoint(0, 3));
    EXPECT_EQ(kGreen, pixels.At(0, 3));
}

TEST(TDIBSurfaceTest, PrimitivesAllocateNothing)
{
    // A 16 × 16 bitmap contains every point used below, so the primitives really write pixels and
    // aren't simply clipped away.
    CBitmapPixels pixels(16, 16, 8);
    IDrawSurface& surface = pixels.GetSurface();
    surface.SetPenColor(CRGBColor(255, 255, 255));
    C2DPoint const points[] = {{0, 0}, {15, 3}, {2, 15}};
    Core::C2DFloatPoint const floats[] = {{0.5F, 0.5F}, {14.2F, 3.7F}, {2.1F, 13.9F}};
    // Counting starts only after the bitmap, surface and pen are set up, as these may allocate.
    CAllocationCounter counter;
    surface.DrawLine(points[0], points[1]);
    surface.DrawPolyline(points, 3);
    surface.DrawPoints(points, 3);
    surface.DrawRectangle(C2DRectangle(1, 1, 5, 5));
    // The float overloads are separate code from the integer ones and must also work without heap
    // memory.
    surface.DrawLine(floats[0], floats[1]);
    surface.DrawPolyline(floats, 3);
    surface.DrawPoints(floats, 3);
    EXPECT_EQ(0, counter.GetCount());
}
}
}
}
