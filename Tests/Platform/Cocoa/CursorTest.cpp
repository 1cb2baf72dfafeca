/*
 * Checks that setting a shared system cursor reaches the window system, and that the pointer's
 * position is turned from pixels counted downwards into Cocoa's upward coordinates. Both tests go
 * through the shared window system, reading the shape it shows or setting the pointer it reports.
 */
#include "AppKitTestViews.h"

#include <gtest/gtest.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::CursorShape;

TEST(CursorTest, ASetCursorIsWhatTheWindowSystemShowsAndWhatCurrentCursorAnswers)
{
    GetTestWindowSystem();
    // No shape follows itself, so a set that did nothing would be noticed. Arrow is last and
    // remains as the cursor afterwards.
    CursorShape const shapes[] = {
        CursorShape::PointingHand,    CursorShape::Crosshair,    CursorShape::ResizeUp,
        CursorShape::ResizeLeftRight, CursorShape::ResizeUpDown, CursorShape::OperationNotAllowed,
        CursorShape::IBeam,           CursorShape::OpenHand,     CursorShape::Arrow,
    };
    for (CursorShape const shape : shapes)
    {
        SCOPED_TRACE(static_cast<int>(shape));
        Object* const cursor = Platform::Cocoa::GetSystemCursor(shape);
        ASSERT_NE(nullptr, cursor);
        // Shared: the same object every time, and a retain and release leave it alive.
        EXPECT_EQ(cursor, Platform::Cocoa::GetSystemCursor(shape));
        Send<Object*>(cursor, Sel("retain"));
        ReleaseObject(cursor);
        Send<void>(cursor, Sel("set"));
        EXPECT_EQ(shape, GetTestWindowSystem().GetCursor());
        EXPECT_EQ(cursor, Platform::Cocoa::GetCurrentCursor());
    }
    // A value that names no cursor gives null, not some default shape.
    EXPECT_EQ(nullptr, Platform::Cocoa::GetSystemCursor(static_cast<CursorShape>(99)));
}

TEST(CursorTest, MouseLocationCountsRowsUpFromTheFirstScreensBottom)
{
    struct Case
    {
        Platform::Cocoa::PixelPoint m_Pointer;
        double m_X;
        double m_Y;
    };
    // A pixel row r becomes kScreenHeight - 1 - r: row 0 gives the highest value, the last row 0,
    // and row 200 kScreenHeight - 201. Columns stay as they are.
    Case const cases[] = {
        {{0, 0}, 0.0, kScreenHeight - 1.0},
        {{kScreenWidth - 1, kScreenHeight - 1}, kScreenWidth - 1.0, 0.0},
        {{300, 200}, 300.0, kScreenHeight - 201.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Pointer.m_Y);
        GetTestWindowSystem().SetPointerPosition(c.m_Pointer);
        Point const location = Platform::Cocoa::GetMouseLocation();
        EXPECT_EQ(c.m_X, location.m_X);
        EXPECT_EQ(c.m_Y, location.m_Y);
    }
}
}
}
}
