/*
 * Checks that loading the application can be repeated without opening a window or replacing the
 * application object, and that the screen list follows the size set on the window system. Both
 * tests work on the one shared by GetTestWindowSystem.
 */
#include "AppKitTestViews.h"

#include <gtest/gtest.h>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
TEST(ApplicationTest, ApplicationLoadIsIdempotentAndOpensNothing)
{
    // Taken before loading because other tests may have left surfaces behind: the test asks for no
    // change, not for zero.
    std::size_t const surfaces = GetTestWindowSystem().GetTopLevelSurfaces().size();
    EXPECT_EQ(Platform::ObjC::kYes, Platform::Cocoa::ApplicationLoad());
    Object* const application = Platform::Cocoa::GetApplication();
    EXPECT_EQ(Platform::ObjC::kYes, Platform::Cocoa::ApplicationLoad());
    EXPECT_EQ(application, Platform::Cocoa::GetApplication());
    EXPECT_EQ(surfaces, GetTestWindowSystem().GetTopLevelSurfaces().size());
    EXPECT_EQ(nullptr, Send<Object*>(application, Sel("keyWindow")));
}

TEST(ApplicationTest, FirstScreenIsTheWindowSystemsScreen)
{
    struct Case
    {
        int m_Width;
        int m_Height;
    };
    // The middle size proves that the frame is not fixed; the last case puts back the size by
    // which other tests place their windows and pointer.
    Case const cases[] = {{kScreenWidth, kScreenHeight}, {1920, 1080}, {kScreenWidth, kScreenHeight}};
    Object* const pool = Platform::ObjC::CreateInstance(Platform::ObjC::FindClass("NSAutoreleasePool"));
    Send<Object*>(pool, Sel("init"));
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Height);
        GetTestWindowSystem().SetScreenSize(c.m_Width, c.m_Height);
        Object* const screens = Platform::Cocoa::GetScreens();
        ASSERT_EQ(1, Send<std::int64_t>(screens, Sel("count")));
        Rect const frame = Send<Rect>(Send<Object*>(screens, Sel("objectAtIndex:"), std::int64_t{0}), Sel("frame"));
        EXPECT_EQ(0.0, frame.m_Origin.m_X);
        EXPECT_EQ(0.0, frame.m_Origin.m_Y);
        EXPECT_EQ(double(c.m_Width), frame.m_Size.m_Width);
        EXPECT_EQ(double(c.m_Height), frame.m_Size.m_Height);
    }
    ReleaseObject(pool);
}
}
}
}
