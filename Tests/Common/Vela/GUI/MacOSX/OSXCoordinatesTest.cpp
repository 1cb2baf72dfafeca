/*
 * Pins the arithmetic between the framework's coordinates, whole pixels counted down from the top,
 * and Cocoa's, doubles counted up from the bottom. A rectangle is placed by its lower edge but a
 * point by its pixel row, so the two use different sums. The tables for screens and views are
 * checked in both directions, with the height of the first screen or of the view as the reference.
 */
#include "Vela/GUI/MacOSX/OSXCoordinates.h"

#include "CocoaTestObjects.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"

#include <gtest/gtest.h>

#include <limits>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
namespace OSXGUIUtils = Vela::GUI::OSXGUIUtils;

// The EXPECT checks go on after a failure, so one run shows all the fields that differ. Failures
// are reported at these lines, so callers set SCOPED_TRACE to tell their cases apart.
void ExpectRect(Rect const& expected, Rect const& actual)
{
    EXPECT_DOUBLE_EQ(expected.m_Origin.m_X, actual.m_Origin.m_X);
    EXPECT_DOUBLE_EQ(expected.m_Origin.m_Y, actual.m_Origin.m_Y);
    EXPECT_DOUBLE_EQ(expected.m_Size.m_Width, actual.m_Size.m_Width);
    EXPECT_DOUBLE_EQ(expected.m_Size.m_Height, actual.m_Size.m_Height);
}

using OSXCoordinatesTest = CCocoaTest;

TEST_F(OSXCoordinatesTest, ReferenceTopIsTheLastRowAndNeverNegative)
{
    struct Case
    {
        double height;
        double top;
    };
    // The reference is the height less 1, held at 0: 0.5 would give -0.5 and becomes 0, while 1.5
    // keeps its fraction and gives 0.5.
    Case const cases[] = {{900.0, 899.0}, {1.0, 0.0}, {0.5, 0.0}, {0.0, 0.0}, {-3.0, 0.0}, {1.5, 0.5}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.height);
        EXPECT_DOUBLE_EQ(c.top, OSXGUIUtils::GetReferenceTop(c.height));
    }
}

TEST_F(OSXCoordinatesTest, DoublesTruncateTowardZeroSaturatedAndSizesRound)
{
    struct Case
    {
        double value;
        int truncated;
        int rounded;
    };
    double const huge = 1e12;
    // The rounded column agrees with adding a half and then truncating: 99.5 becomes 100, but -2.9
    // becomes -2.4 and so -2, not -3. Values beyond int stop at its limits and NaN gives 0, as a
    // plain cast of either would be undefined behaviour.
    Case const cases[] = {
        {2.9, 2, 3},
        {-2.9, -2, -2},
        {0.49, 0, 0},
        {99.5, 99, 100},
        {huge, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
        {-huge, std::numeric_limits<int>::min(), std::numeric_limits<int>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.truncated, OSXGUIUtils::TruncateToInt(c.value));
        EXPECT_EQ(c.rounded, OSXGUIUtils::RoundSize(c.value));
    }
}

TEST_F(OSXCoordinatesTest, ScreenRectanglesFlipAgainstTheFirstScreenAndBack)
{
    double const screenHeight = OSXGUIUtils::GetFirstScreenFrame().m_Size.m_Height;
    ASSERT_DOUBLE_EQ(kScreenHeight, screenHeight);
    struct Case
    {
        C2DRectangle rect;
        Rect cocoa;
    };
    // Cocoa's y is the lower edge: 900 - 0 - 50 = 850 and 900 - 899 - 1 = 0. The rectangle of
    // height 0 is placed by its row instead, 899 - 100 = 799, and must still come back with y 100.
    Case const cases[] = {
        {{0, 0, 100, 50}, MakeRect(0, 850, 100, 50)},
        {{10, 899, 1, 1}, MakeRect(10, 0, 1, 1)},
        {{-20, 100, 300, 0}, MakeRect(-20, 799, 300, 0)},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.rect.GetY());
        ExpectRect(c.cocoa, OSXGUIUtils::ToCocoaScreenRect(c.rect, screenHeight));
        EXPECT_EQ(c.rect, OSXGUIUtils::FromCocoaRect(c.cocoa, screenHeight));
    }
}

TEST_F(OSXCoordinatesTest, CocoaRectanglesRoundTheirSizeAndTruncateTheirPosition)
{
    // 3.7 truncates to 3, while 100.5 and 49.6 round to 101 and 50. The top is 900 - 850.4 - 49.6
    // = 0.
    EXPECT_EQ(C2DRectangle(3, 0, 101, 50), OSXGUIUtils::FromCocoaRect(MakeRect(3.7, 850.4, 100.5, 49.6), 900.0));
}

TEST_F(OSXCoordinatesTest, ScreenPointsNamePixelRows)
{
    struct Case
    {
        C2DPoint point;
        Point cocoa;
    };
    // The sum is 899 - y. Row 900, just below the screen, gives -1.0 and is not clamped.
    Case const cases[] = {{{0, 0}, {0.0, 899.0}}, {{5, 899}, {5.0, 0.0}}, {{7, 900}, {7.0, -1.0}}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.point.GetY());
        Point const cocoa = OSXGUIUtils::ToCocoaScreenPoint(c.point, kScreenHeight);
        EXPECT_DOUBLE_EQ(c.cocoa.m_X, cocoa.m_X);
        EXPECT_DOUBLE_EQ(c.cocoa.m_Y, cocoa.m_Y);
        EXPECT_EQ(c.point, OSXGUIUtils::FromCocoaScreenPoint(c.cocoa, kScreenHeight));
    }
    // A point inside a pixel belongs to it.
    EXPECT_EQ(C2DPoint(3, 0), OSXGUIUtils::FromCocoaScreenPoint({3.9, 898.5}, kScreenHeight));
}

TEST_F(OSXCoordinatesTest, ViewsFlipUnlessTheyAreFlippedOrMissing)
{
    Object* const unflipped = CreateTestView(ETestView::Unflipped, MakeRect(0, 0, 200, 100));
    Object* const flipped = CreateTestView(ETestView::Flipped, MakeRect(0, 0, 200, 100));
    struct Case
    {
        char const* name;
        Object* view;
        Rect cocoaRect;
        Point cocoaPoint;
    };
    C2DRectangle const rect(10, 20, 30, 40);
    C2DPoint const point(10, 20);
    // In the unflipped view of height 100 the rectangle goes to 100 - 20 - 40 = 40 and the point
    // to 99 - 20 = 79. The other three cases keep their numbers.
    Case const cases[] = {
        {"unflipped", unflipped, MakeRect(10, 40, 30, 40), {10, 79}},
        {"flipped", flipped, MakeRect(10, 20, 30, 40), {10, 20}},
        {"nil", nullptr, MakeRect(10, 20, 30, 40), {10, 20}},
        // Something that is no view is no reference either.
        {"no view", Platform::Cocoa::GetApplication(), MakeRect(10, 20, 30, 40), {10, 20}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectRect(c.cocoaRect, OSXGUIUtils::ToCocoaViewRect(rect, c.view));
        EXPECT_EQ(rect, OSXGUIUtils::FromCocoaViewRect(c.cocoaRect, c.view));
        Point const cocoa = OSXGUIUtils::ToCocoaViewPoint(point, c.view);
        EXPECT_DOUBLE_EQ(c.cocoaPoint.m_X, cocoa.m_X);
        EXPECT_DOUBLE_EQ(c.cocoaPoint.m_Y, cocoa.m_Y);
        EXPECT_EQ(point, OSXGUIUtils::FromCocoaViewPoint(c.cocoaPoint, c.view));
    }
    for (Object* view : {unflipped, flipped})
        SendTo<void>(view, "release");
}

TEST_F(OSXCoordinatesTest, RectanglePositionIsItsTopLeftPoint)
{
    EXPECT_EQ(C2DPoint(-4, 7), OSXGUIUtils::GetRectanglePosition({-4, 7, 10, 10}));
}
}
}
}
