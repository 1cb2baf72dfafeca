/*
 * Checks regions as sets of whole pixels: how rectangles become regions, how union, intersection,
 * offset and copy change them, and how a region splits into rectangles. In the first test each
 * case builds a region through a function, and one loop compares its emptiness and bounds and
 * releases it. Where bounds alone can't prove the contents, a case makes extra checks while it
 * builds. The second test reads the rectangles themselves.
 */
#include "Platform/Graphics/Region.h"

#include <gtest/gtest.h>

#include <functional>

namespace Platform::Graphics::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// The first region is both operand and destination, so the union replaces it; the caller must
// release what is returned.
CRegion* Unite(CRect const& first, CRect const& second)
{
    CRegion* const region = CreateRegion(first);
    CRegion* const other = CreateRegion(second);
    EXPECT_TRUE(UniteRegions(region, other, region));
    Release(other);
    return region;
}

// Bounds as a region answers them for an intersection that it does not keep.
CRect IntersectionBounds(CRegion const* region, CRect const& rect)
{
    // The probe region takes the result, so the region under test stays as it was.
    CRegion* const other = CreateRegion(rect);
    EXPECT_TRUE(IntersectRegions(region, other, other));
    CRect const bounds = GetRegionBounds(other);
    Release(other);
    return bounds;
}

// Compares doubles exactly, which works because the expected edges are all whole numbers.
void ExpectRect(CRect const& expected, CRect const& actual)
{
    EXPECT_EQ(expected.x, actual.x);
    EXPECT_EQ(expected.y, actual.y);
    EXPECT_EQ(expected.width, actual.width);
    EXPECT_EQ(expected.height, actual.height);
}

TEST(RegionTest, RegionsAreSetsOfPixels)
{
    struct Case
    {
        char const* what;
        // A function, not a finished region, so that the expectations inside run under the case's
        // own trace.
        std::function<CRegion*()> make;
        bool empty;
        CRect bounds;
    };
    Case const cases[] = {
        {"an empty rectangle",
         [] {
             return CreateRegion({0.0, 0.0, 0.0, 0.0});
         },
         true,
         {}},
        {"a rectangle of negative width",
         [] {
             // The negative width is not turned round into a rectangle from x = 3 to 5; it gives
             // no pixels.
             return CreateRegion({5.0, 5.0, -2.0, 3.0});
         },
         true,
         {}},
        {"a union into an empty region adds no origin",
         [] {
             // If the empty operand's origin counted, the bounds would be {0, 0, 15, 15}.
             return Unite({0.0, 0.0, 0.0, 0.0}, {10.0, 10.0, 5.0, 5.0});
         },
         false,
         {10.0, 10.0, 5.0, 5.0}},
        {"a disjoint union",
         [] {
             return Unite({0.0, 0.0, 10.0, 10.0}, {20.0, 0.0, 10.0, 10.0});
         },
         false,
         {0.0, 0.0, 30.0, 10.0}},
        {"the gap of a disjoint union",
         []
         {
             // The bounds run from 0 to 30 with or without the gap, so a probe from x = 12 to 17,
             // between the squares, must come out empty.
             CRegion* const region = Unite({0.0, 0.0, 10.0, 10.0}, {20.0, 0.0, 10.0, 10.0});
             ExpectRect({}, IntersectionBounds(region, {12.0, 0.0, 5.0, 5.0}));
             return region;
         },
         false,
         {0.0, 0.0, 30.0, 10.0}},
        {"an intersection",
         []
         {
             CRegion* const region = CreateRegion({0.0, 0.0, 10.0, 10.0});
             CRegion* const other = CreateRegion({5.0, 5.0, 10.0, 10.0});
             EXPECT_TRUE(IntersectRegions(region, other, region));
             Release(other);
             return region;
         },
         false,
         {5.0, 5.0, 5.0, 5.0}},
        {"an intersection into a third region",
         []
         {
             CRegion* const first = CreateRegion({0.0, 0.0, 10.0, 10.0});
             CRegion* const second = CreateRegion({-5.0, 2.0, 10.0, 3.0});
             // Starts with a pixel of its own, far away, which the result must replace rather than
             // join. What stays is x from 0 to 5 and y from 2 to 5.
             CRegion* const result = CreateRegion({100.0, 100.0, 1.0, 1.0});
             EXPECT_TRUE(IntersectRegions(first, second, result));
             Release(first);
             Release(second);
             return result;
         },
         false,
         {0.0, 2.0, 5.0, 3.0}},
        {"an offset",
         []
         {
             CRegion* const region = CreateRegion({1.0, 1.0, 4.0, 4.0});
             OffsetRegion(region, 3.0, -2.0);
             return region;
         },
         false,
         {4.0, -1.0, 4.0, 4.0}},
        {"a copy changes alone",
         []
         {
             CRegion* const region = CreateRegion({0.0, 0.0, 2.0, 2.0});
             CRegion* const copy = CopyRegion(region);
             CRegion* const other = CreateRegion({0.0, 0.0, 8.0, 8.0});
             EXPECT_TRUE(UniteRegions(copy, other, copy));
             // Growing and moving the copy must leave the original at 2 × 2, which the loop checks
             // on the region returned.
             OffsetRegion(copy, 1.0, 1.0);
             ExpectRect({1.0, 1.0, 8.0, 8.0}, GetRegionBounds(copy));
             Release(other);
             Release(copy);
             return region;
         },
         false,
         {0.0, 0.0, 2.0, 2.0}},
        {"a fractional rectangle covers its pixels",
         [] {
             // Edges go outwards to whole pixels: x from 0.5 to 1.5 becomes 0 to 2, y from 1.25 to
             // 2.25 becomes 1 to 3.
             return CreateRegion({0.5, 1.25, 1.0, 1.0});
         },
         false,
         {0.0, 1.0, 2.0, 2.0}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CRegion* const region = c.make();
        ASSERT_NE(nullptr, region);
        EXPECT_EQ(c.empty, IsRegionEmpty(region));
        ExpectRect(c.bounds, GetRegionBounds(region));
        Release(region);
    }
}

TEST(RegionTest, RectanglesAreDisjointBandsFromTopToBottom)
{
    // Two overlapping squares: a band for the first alone, one where both meet side by side
    // (joined), one for the second alone.
    CRegion* const region = Unite({0.0, 0.0, 4.0, 4.0}, {2.0, 2.0, 4.0, 4.0});
    // The middle band spans x from 0 to 4 and from 2 to 6, joined into one rectangle 6 wide.
    CRect const expected[] = {{0.0, 0.0, 4.0, 2.0}, {0.0, 2.0, 6.0, 2.0}, {2.0, 4.0, 4.0, 2.0}};
    ASSERT_EQ(3, GetRegionRectCount(region));
    for (int index = 0; index < 3; ++index)
    {
        SCOPED_TRACE(index);
        ExpectRect(expected[index], GetRegionRect(region, index));
    }
    // An index past the end or below zero gives a zero rectangle.
    ExpectRect(CRect(), GetRegionRect(region, 3));
    ExpectRect(CRect(), GetRegionRect(region, -1));
    EXPECT_EQ(0, GetRegionRectCount(nullptr));
    Release(region);
}
}
}
}
