/*
 * Checks the integer rectangle, stored as a position and a size, whose right and bottom edges are
 * exclusive. Subtract, Normalize and Offset change the rectangle in place, while Intersect returns
 * a new one. Sizes may be negative until Normalize or Subtract deals with them. Edge sums that
 * leave the int range saturate, which the last test checks for the operations that compute edges.
 */
#include "Vela/Core/C2DRectangle.h"

#include <climits>
#include <gtest/gtest.h>
#include <ostream>

namespace Vela::Core
{
// Failure messages show rectangles as (x, y, width, height).
void PrintTo(C2DRectangle const& rectangle, std::ostream* stream)
{
    *stream << '(' << rectangle.GetX() << ", " << rectangle.GetY() << ", " << rectangle.GetWidth() << ", "
            << rectangle.GetHeight() << ')';
}
}

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;

TEST(C2DRectangleTest, SubtractRemovesOnlyBandsThatLeaveOneRectangle)
{
    struct Case
    {
        C2DRectangle other;
        C2DRectangle expected;
        char const* why;
    };
    // The rectangle under test spans 0 to 10 on both axes. A cut happens when the other rectangle
    // spans one full axis and covers an edge of the other axis. Full cover is treated as a top
    // band: the other's bottom edge is -1 + 12 = 11, so y becomes 11 and the height 10 - 11 is
    // clamped to 0.
    Case const cases[] = {
        {{0, 0, 10, 4}, {0, 4, 10, 6}, "top band"},
        {{-5, 6, 20, 10}, {0, 0, 10, 6}, "bottom band, wider than the rectangle"},
        {{0, 3, 10, 2}, {0, 0, 10, 10}, "full-width band strictly inside"},
        {{6, -1, 10, 12}, {0, 0, 6, 10}, "right band"},
        {{-2, 0, 5, 10}, {3, 0, 7, 10}, "left band"},
        {{4, 0, 2, 10}, {0, 0, 10, 10}, "full-height band strictly inside"},
        {{2, 2, 3, 3}, {0, 0, 10, 10}, "hole: the rest is no rectangle"},
        {{-1, -1, 12, 12}, {0, 11, 10, 0}, "covered whole: the height is clamped at 0"},
        {{0, -8, 10, 5}, {0, 0, 10, 10}, "above, not touching: overlap below 1"},
        {{0, 10, 10, 5}, {0, 0, 10, 10}, "starts on the exclusive bottom edge"},
        {{10, 0, 5, 10}, {0, 0, 10, 10}, "starts on the exclusive right edge"},
        {{0, 0, 10, 10}, {0, 10, 10, 0}, "itself"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.why);
        C2DRectangle rectangle(0, 0, 10, 10);
        rectangle.Subtract(c.other);
        EXPECT_EQ(c.expected, rectangle);
    }
}

TEST(C2DRectangleTest, SubtractClampsANegativeSizeAtZero)
{
    C2DRectangle reversed(5, 5, -3, 4);
    // The two don't overlap, yet the width -3 still becomes 0: the clamp applies even when nothing
    // is cut.
    reversed.Subtract(C2DRectangle(100, 100, 1, 1));
    EXPECT_EQ(C2DRectangle(5, 5, 0, 4), reversed);
}

TEST(C2DRectangleTest, IntersectKeepsTheCommonAreaOrAnEmptyRectangleAtTheLargerCorner)
{
    C2DRectangle const rectangle(0, 0, 10, 10);
    // Position is the larger left and top, and size is the smaller right or bottom minus that, not
    // below 0: 10 - 20 gives 0. Each axis is clamped separately, so the third case keeps its width
    // of 3 with height 0.
    EXPECT_EQ(C2DRectangle(20, 20, 0, 0), rectangle.Intersect(C2DRectangle(20, 20, 5, 5)));
    EXPECT_EQ(C2DRectangle(5, 5, 5, 5), rectangle.Intersect(C2DRectangle(5, 5, 10, 10)));
    EXPECT_EQ(C2DRectangle(2, 10, 3, 0), rectangle.Intersect(C2DRectangle(2, 10, 3, 3)));
    EXPECT_EQ(rectangle, rectangle.Intersect(C2DRectangle(-5, -5, 30, 30)));
}

TEST(C2DRectangleTest, CornersAreBothInsideAndNormalizeTurnsAReversedRectangleAround)
{
    EXPECT_EQ(C2DRectangle(2, 3, 1, 1), C2DRectangle(C2DPoint(2, 3), C2DPoint(2, 3)));
    // Both corners count as inside, so the width is 2 - 5 + 1 = -2. Normalize then moves x to 5 -
    // 2 = 3 and flips the size to 2; a second call finds nothing to turn.
    C2DRectangle reversed(C2DPoint(5, 5), C2DPoint(2, 2));
    EXPECT_EQ(C2DRectangle(5, 5, -2, -2), reversed);
    reversed.Normalize();
    EXPECT_EQ(C2DRectangle(3, 3, 2, 2), reversed);
    reversed.Normalize();
    EXPECT_EQ(C2DRectangle(3, 3, 2, 2), reversed);
}

TEST(C2DRectangleTest, IsInsideExcludesTheRightAndBottomEdges)
{
    C2DRectangle const rectangle(0, 0, 10, 10);
    struct Case
    {
        C2DPoint point;
        bool inside;
    };
    Case const cases[] = {
        {{0, 0}, true},   {{0, 9}, true},   {{9, 9}, true},   {{10, 5}, false},
        {{5, 10}, false}, {{-1, 5}, false}, {{5, -1}, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.GetX() << ", " << c.point.GetY());
        EXPECT_EQ(c.inside, IsInside(c.point, rectangle));
    }
    // A zero width holds no point, not even its own corner.
    EXPECT_FALSE(IsInside(C2DPoint(0, 0), C2DRectangle(0, 0, 0, 10)));
}

TEST(C2DRectangleTest, OffsetMovesOnlyThePosition)
{
    C2DRectangle rectangle(1, 2, 3, 4);
    rectangle.Offset(C2DVector(-5, 10));
    EXPECT_EQ(C2DRectangle(-4, 12, 3, 4), rectangle);
}

// Edges beyond the int range must neither wrap nor trip the undefined-behaviour
// sanitizer: they saturate.
TEST(C2DRectangleTest, EdgesBeyondTheIntRangeSaturate)
{
    C2DRectangle const huge(INT_MAX - 5, INT_MAX - 5, 100, 100);
    // INT_MAX itself is inside, so the test can't compare against an exclusive edge clamped to
    // INT_MAX.
    EXPECT_TRUE(IsInside(C2DPoint(INT_MAX, INT_MAX), huge));
    EXPECT_EQ(C2DRectangle(INT_MAX - 5, INT_MAX - 5, 5, 5), huge.Intersect(C2DRectangle(0, 0, INT_MAX, INT_MAX)));

    C2DRectangle bottomCut(0, INT_MAX - 5, 10, 10);
    // The height left is the distance between the two tops, (INT_MAX - 2) - (INT_MAX - 5) = 3,
    // although both bottom edges lie out of range.
    bottomCut.Subtract(C2DRectangle(0, INT_MAX - 2, 10, 100));
    EXPECT_EQ(C2DRectangle(0, INT_MAX - 5, 10, 3), bottomCut);

    EXPECT_EQ(C2DRectangle(INT_MIN, 0, INT_MAX, 1), C2DRectangle(C2DPoint(INT_MIN, 0), C2DPoint(INT_MAX, 0)));

    // Two sums saturate here: x plus width stops at INT_MIN, and the negated width INT_MIN stops
    // at INT_MAX.
    C2DRectangle reversed(INT_MIN + 1, 0, INT_MIN, 1);
    reversed.Normalize();
    EXPECT_EQ(C2DRectangle(INT_MIN, 0, INT_MAX, 1), reversed);

    C2DRectangle moved(INT_MAX - 1, INT_MIN + 1, 1, 1);
    moved.Offset(C2DVector(10, -10));
    EXPECT_EQ(C2DRectangle(INT_MAX, INT_MIN, 1, 1), moved);
}
}
}
