/*
 * Checks region operations by comparing the emptiness and bounding rectangle they leave behind. A
 * table runs one change on a fresh region per row, and two further tests cover the query that must
 * not modify the region and the independence of a clone. Rectangles are given as x, y, width and
 * height.
 */
#include "Vela/Graphics/CSimple2DRegion.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Vela::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Core;
using Graphics::CSimple2DRegion;

TEST(CSimple2DRegionTest, OperationsChangeTheRegionAsSetsOfPixels)
{
    struct Case
    {
        char const* what;
        C2DRectangle start;
        std::function<void(CSimple2DRegion&)> change;
        bool empty;
        C2DRectangle bounds;
    };
    // A row's start rectangle and change produce the expected state. For the intersection, x and y
    // both span 0 to 10 against 5 to 15, which leaves 5 to 10, hence {5, 5, 5, 5}.
    Case const cases[] = {
        {"the empty rectangle", {0, 0, 0, 0}, [](CSimple2DRegion&) {}, true, {0, 0, 0, 0}},
        {"a union into the empty region adds no origin",
         {0, 0, 0, 0},
         [](CSimple2DRegion& r) {
             r.UnionWith({10, 10, 5, 5});
         },
         false,
         {10, 10, 5, 5}},
        {"two rectangles apart",
         {0, 0, 10, 10},
         [](CSimple2DRegion& r) {
             r.UnionWith({20, 0, 10, 10});
         },
         false,
         {0, 0, 30, 10}},
        {"an intersection",
         {0, 0, 10, 10},
         [](CSimple2DRegion& r) {
             r.IntersectWith({5, 5, 10, 10});
         },
         false,
         {5, 5, 5, 5}},
        {"an intersection that misses",
         {0, 0, 10, 10},
         [](CSimple2DRegion& r) {
             r.IntersectWith({20, 20, 5, 5});
         },
         true,
         {0, 0, 0, 0}},
        {"an offset", {1, 2, 3, 4}, [](CSimple2DRegion& r) { r.Offset(C2DVector(3, -2)); }, false, {4, 0, 3, 4}},
        {"a negative size", {5, 5, -2, 3}, [](CSimple2DRegion&) {}, true, {0, 0, 0, 0}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSimple2DRegion region(c.start);
        c.change(region);
        EXPECT_EQ(c.empty, region.IsEmpty());
        EXPECT_EQ(c.bounds, region.GetBounds());
    }
}

TEST(CSimple2DRegionTest, IntersectionBoundsLeaveTheRegionAsItIs)
{
    CSimple2DRegion region({0, 0, 10, 10});
    region.UnionWith({20, 0, 10, 10});
    // Between the two parts: the bounds of the union would cover it, the region does not.
    EXPECT_EQ(0, region.GetIntersectionBounds({12, 0, 5, 5}).GetWidth());
    EXPECT_EQ(0, region.GetIntersectionBounds({12, 0, 5, 5}).GetHeight());
    // This rectangle lies wholly inside the first part, so it comes back unchanged.
    EXPECT_EQ(C2DRectangle(5, 2, 5, 3), region.GetIntersectionBounds({5, 2, 5, 3}));
    // The bounds still span both parts, which shows that the queries above cut nothing away.
    EXPECT_EQ(C2DRectangle(0, 0, 30, 10), region.GetBounds());
}

TEST(CSimple2DRegionTest, ACloneChangesIndependentlyOfItsSource)
{
    CSimple2DRegion region({0, 0, 10, 10});
    std::unique_ptr<Graphics::ISimple2DRegion> const clone(region.Clone());
    clone->Offset(C2DVector(5, 5));
    // Both objects are changed before either is checked, so state shared in either direction would
    // show in the bounds.
    region.IntersectWith({0, 0, 4, 4});
    EXPECT_EQ(C2DRectangle(5, 5, 10, 10), clone->GetBounds());
    EXPECT_EQ(C2DRectangle(0, 0, 4, 4), region.GetBounds());
}
}
}
}
