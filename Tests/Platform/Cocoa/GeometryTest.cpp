/*
 * Checks that positions given in top-left pixel rows survive the trip through Cocoa's window and
 * view methods, whose unflipped coordinates count up from the bottom. Free functions play the
 * calling framework: they turn integer positions into Cocoa values before a message is sent and
 * turn the answers back afterwards. The tests compare those answers, and the geometry and pixels
 * of in-memory surfaces, with the positions they started from. The reference height passed to a
 * conversion has to be that of the space the value lives in: screen, window or superview.
 */
#include "AppKitTestViews.h"
#include "Platform/Cocoa/RunLoop.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// The framework's side of the conversions, as the Cocoa helpers do them: integer top-left
// coordinates against a reference height, top(H) = max(H - 1, 0), flipped views unflipped.
struct FrameworkPoint
{
    int m_X = 0;
    int m_Y = 0;
};

// Index of the top row when the bottom row is 0: 900 gives 899 and 1 gives 0. A height of 0 also
// gives 0 instead of -1.
int Top(double height)
{
    return height - 1.0 > 0.0 ? static_cast<int>(height - 1.0) : 0;
}

// Unflipped, the origin is the lower edge, so the rectangle's own top row comes off as well: y 60
// and height 20 in 80 rows give 79 - 60 - 19 = 0.
Rect ToCocoaRect(int x, int y, int width, int height, int referenceHeight, bool flipped)
{
    if (flipped)
        return MakeRect(x, y, width, height);
    return MakeRect(x, std::trunc(Top(referenceHeight) - y) - Top(height), width, height);
}

// A point names a pixel row and has no height to take off: row 0 of a space of 50 rows becomes 49.
Point ToCocoaPoint(FrameworkPoint point, double referenceHeight, bool flipped)
{
    return {double(point.m_X), flipped ? double(point.m_Y) : std::trunc(Top(referenceHeight) - point.m_Y)};
}

// The same subtraction undoes ToCocoaPoint: in 300 rows, 250 becomes 49 and 49 becomes 250 again.
FrameworkPoint FromCocoaPoint(Point point, double referenceHeight, bool flipped)
{
    return {static_cast<int>(point.m_X),
            static_cast<int>(flipped ? point.m_Y : std::trunc(Top(referenceHeight) - point.m_Y))};
}

// FromCocoaViewRect's position: a frame read back in its superview's top-left coordinates.
FrameworkPoint FromCocoaRectPosition(Rect const& rect, int referenceHeight, bool flipped)
{
    if (flipped)
        return {static_cast<int>(rect.m_Origin.m_X), static_cast<int>(rect.m_Origin.m_Y)};
    // Takes off the frame's own top row too, the inverse of ToCocoaRect: 79 - 0 - 19 gives the row
    // 60 back.
    return {static_cast<int>(rect.m_Origin.m_X),
            static_cast<int>(std::trunc(Top(referenceHeight) - rect.m_Origin.m_Y - Top(rect.m_Size.m_Height)))};
}

void ExpectPoint(FrameworkPoint expected, FrameworkPoint actual)
{
    EXPECT_EQ(expected.m_X, actual.m_X);
    EXPECT_EQ(expected.m_Y, actual.m_Y);
}

// An exact match with opaque full red, so a pixel blended at an edge does not count as covered.
bool IsRed(std::uint32_t pixel)
{
    return pixel == 0xFFFF0000U;
}

// Asks for the test window system before a test body creates its first window.
class GeometryTest : public ::testing::Test
{
protected:
    void SetUp() override { GetTestWindowSystem(); }

    Platform::Cocoa::CMemoryWindowSystem& System() { return GetTestWindowSystem(); }
};

// Checks one window from three sides: the Cocoa frame, the geometry its surface was given, and a
// point converted to the screen.
TEST_F(GeometryTest, WindowsSitOnTheirTopRowOfTheScreen)
{
    struct Case
    {
        int m_X;
        int m_Top;
        int m_Width;
        int m_Height;
    };
    Case const cases[] = {
        {0, 0, 100, 50},    // the Cocoa rectangle (0, 850, 100, 50)
        {10, 850, 300, 50}, // down to the screen's bottom row
        {200, 300, 400, 400},
        {5, 899, 20, 1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Top);
        Object* const window = CreateWindow(ToCocoaRect(c.m_X, c.m_Top, c.m_Width, c.m_Height, kScreenHeight, false));
        // Cocoa's origin is the lower edge: top 300 and height 400 on 900 rows give 200.
        EXPECT_EQ(kScreenHeight - c.m_Top - c.m_Height, Send<Rect>(window, Sel("frame")).m_Origin.m_Y);
        ASSERT_FALSE(System().GetTopLevelSurfaces().empty());
        // The window just created has the last surface in the list, which is why it is read before
        // anything else opens a window.
        Platform::Cocoa::PixelRect const placed = System().GetTopLevelSurfaces().back()->GetGeometry();
        EXPECT_EQ(c.m_X, placed.m_X);
        EXPECT_EQ(c.m_Top, placed.m_Y);
        EXPECT_EQ(c.m_Width, placed.m_Width);
        EXPECT_EQ(c.m_Height, placed.m_Height);
        // The window's top-left point, taken to the screen as the helpers do.
        Point const base = ToCocoaPoint({0, 0}, c.m_Height, false);
        // For the first case the base point is (0, 49); a window origin of 850 lifts it to 899 on
        // the screen, which is row 0 again.
        ExpectPoint({c.m_X, c.m_Top},
                    FromCocoaPoint(Send<Point>(window, Sel("convertBaseToScreen:"), base), kScreenHeight, false));
        Send<void>(window, Sel("close"));
    }
}

// Takes (10, 250) as an example: row 250 of 300 is 49 from the bottom, the window's origin is at
// 400, so the screen point is at 449, row 450 from the top, which is 200 + 250.
TEST_F(GeometryTest, WindowPointsGoToTheScreenAndBack)
{
    Object* const window = CreateWindow(ToCocoaRect(300, 200, 400, 300, kScreenHeight, false));
    // The last point lies outside the window: conversion only shifts, it does not clamp to the
    // window's bounds.
    FrameworkPoint const points[] = {{0, 0}, {399, 299}, {10, 250}, {-5, -7}};
    for (FrameworkPoint const& point : points)
    {
        SCOPED_TRACE(point.m_Y);
        Point const onScreen = Send<Point>(window, Sel("convertBaseToScreen:"), ToCocoaPoint(point, 300, false));
        FrameworkPoint const screenPoint = FromCocoaPoint(onScreen, kScreenHeight, false);
        ExpectPoint({300 + point.m_X, 200 + point.m_Y}, screenPoint);
        Point const back =
            Send<Point>(window, Sel("convertScreenToBase:"), ToCocoaPoint(screenPoint, kScreenHeight, false));
        ExpectPoint(point, FromCocoaPoint(back, 300, false));
    }
    Send<void>(window, Sel("close"));
}

// The same top-left position must cover the same pixels whether or not the superview is flipped;
// only the frame handed to the child differs.
TEST_F(GeometryTest, SubviewsLandOnTheirRowsInFlippedAndUnflippedSuperviews)
{
    struct Case
    {
        bool m_Flipped;
        int m_X;
        int m_Y;
        int m_Width;
        int m_Height;
    };
    Case const cases[] = {
        {false, 0, 0, 10, 10}, {true, 0, 0, 10, 10},     {false, 5, 60, 30, 20},
        {true, 5, 60, 30, 20}, {false, 140, 70, 10, 10}, {true, 140, 70, 10, 10},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.m_Flipped ? "flipped " : "unflipped ") << c.m_X << "," << c.m_Y);
        Object* const window = CreateWindow(ToCocoaRect(50, 50, 200, 100, kScreenHeight, false));
        ViewProbe containerProbe;
        containerProbe.m_Flipped = c.m_Flipped;
        Object* const container = CreateProbeView(containerProbe, ToCocoaRect(20, 10, 150, 80, 100, false));
        ViewProbe childProbe;
        childProbe.m_Fills = true;
        childProbe.m_Red = 1.0;
        Object* const child =
            CreateProbeView(childProbe, ToCocoaRect(c.m_X, c.m_Y, c.m_Width, c.m_Height, 80, c.m_Flipped));
        Send<void>(container, Sel("addSubview:"), child);
        Send<void>(Send<Object*>(window, Sel("contentView")), Sel("addSubview:"), container);
        Send<void>(window, Sel("orderFront:"), static_cast<Object*>(nullptr));
        // The pixels are read after the window was ordered in and the run loop had a pass; the
        // test draws nothing itself.
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);

        ExpectPoint({c.m_X, c.m_Y}, FromCocoaRectPosition(Send<Rect>(child, Sel("frame")), 80, c.m_Flipped));
        Platform::Cocoa::CMemorySurface const& surface = *System().GetTopLevelSurfaces().back();
        // Surface pixels count from the window's top left, so the container's offset of (20, 10)
        // is added: a child at (5, 60) starts at pixel (25, 70).
        int const left = 20 + c.m_X;
        int const top = 10 + c.m_Y;
        EXPECT_TRUE(IsRed(surface.GetPixel(left, top)));
        EXPECT_TRUE(IsRed(surface.GetPixel(left + c.m_Width - 1, top + c.m_Height - 1)));
        // One pixel beyond each side must not be red, so an error of a single row or column shows.
        EXPECT_FALSE(IsRed(surface.GetPixel(left, top - 1)));
        EXPECT_FALSE(IsRed(surface.GetPixel(left - 1, top)));
        EXPECT_FALSE(IsRed(surface.GetPixel(left, top + c.m_Height)));
        EXPECT_FALSE(IsRed(surface.GetPixel(left + c.m_Width, top)));
        // Gives up the test's own references; the probes are still in scope when the window
        // closes.
        ReleaseObject(child);
        ReleaseObject(container);
        Send<void>(window, Sel("close"));
    }
}

// The expected result does not depend on the flips, because it is counted in top-left rows: (3, 7)
// in the first view is (13, 27) in the window and (-137, -73) in the second view.
TEST_F(GeometryTest, PointsConvertBetweenSiblingsOfMixedFlippednessAndTheWindow)
{
    struct Case
    {
        bool m_FirstFlipped;
        bool m_SecondFlipped;
        FrameworkPoint m_Point;
    };
    Case const cases[] = {
        {false, false, {3, 7}}, {false, true, {3, 7}},   {true, false, {3, 7}},
        {true, true, {3, 7}},   {true, false, {99, 49}}, {false, true, {0, 49}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_FirstFlipped << c.m_SecondFlipped << " " << c.m_Point.m_X << ","
                                        << c.m_Point.m_Y);
        Object* const window = CreateWindow(ToCocoaRect(0, 0, 300, 200, kScreenHeight, false));
        Object* const content = Send<Object*>(window, Sel("contentView"));
        ViewProbe firstProbe;
        firstProbe.m_Flipped = c.m_FirstFlipped;
        ViewProbe secondProbe;
        secondProbe.m_Flipped = c.m_SecondFlipped;
        Object* const first = CreateProbeView(firstProbe, ToCocoaRect(10, 20, 100, 50, 200, false));
        Object* const second = CreateProbeView(secondProbe, ToCocoaRect(150, 100, 80, 60, 200, false));
        Send<void>(content, Sel("addSubview:"), first);
        Send<void>(content, Sel("addSubview:"), second);

        // Uses the first view's height of 50; answers in the second view are read against its 60,
        // and window points against 200.
        Point const inFirst = ToCocoaPoint(c.m_Point, 50, c.m_FirstFlipped);
        FrameworkPoint const expected{10 + c.m_Point.m_X - 150, 20 + c.m_Point.m_Y - 100};
        ExpectPoint(expected, FromCocoaPoint(Send<Point>(first, Sel("convertPoint:toView:"), inFirst, second), 60,
                                             c.m_SecondFlipped));
        // Asking the second view with fromView: has to agree with asking the first with toView:.
        ExpectPoint(expected, FromCocoaPoint(Send<Point>(second, Sel("convertPoint:fromView:"), inFirst, first), 60,
                                             c.m_SecondFlipped));

        // A null view stands for the window's own base coordinates, in both directions.
        Point const inWindow = Send<Point>(first, Sel("convertPoint:toView:"), inFirst, static_cast<Object*>(nullptr));
        ExpectPoint({10 + c.m_Point.m_X, 20 + c.m_Point.m_Y}, FromCocoaPoint(inWindow, 200, false));
        Point const back = Send<Point>(first, Sel("convertPoint:fromView:"), inWindow, static_cast<Object*>(nullptr));
        ExpectPoint(c.m_Point, FromCocoaPoint(back, 50, c.m_FirstFlipped));
        ReleaseObject(first);
        ReleaseObject(second);
        Send<void>(window, Sel("close"));
    }
}
}
}
}
