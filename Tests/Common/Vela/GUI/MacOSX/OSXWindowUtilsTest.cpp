/*
 * Exercises the window helpers in OSXGUIUtils against test windows shown by an in-memory window
 * system. Cocoa measures a frame from the bottom left of the screen, while the helpers speak of a
 * top left corner, so much of the checking concerns the conversion between the two on a screen 900
 * high. A test makes a window from a Cocoa frame, passes its raw handle to a helper, then reads
 * the result back through another helper, the frame itself or the surface the window system shows.
 * The last tests cover windows without the framework's members and handles that are nil or belong
 * to a view.
 */
#include "Vela/GUI/MacOSX/OSXWindowUtils.h"

#include "CocoaTestObjects.h"

#include <gtest/gtest.h>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
namespace OSXGUIUtils = Vela::GUI::OSXGUIUtils;

// Any address serves as the framework window.
int g_WindowBase = 0;

// The application object serves as the owner because the test only compares pointers and needs one
// it can recognise.
Object* AnswerOwner(Object*, Selector)
{
    return Platform::Cocoa::GetApplication();
}

// A framework window class: the back pointer and the owner query.
Platform::ObjC::Class* GetFrameworkWindowClass()
{
    // Built once and kept, since a runtime class name can be registered only once and several
    // windows may ask for the class.
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(Platform::Cocoa::GetAppKitClass("NSWindow"),
                                                                           "Vela::GUI::Testing.FrameworkWindow");
        // Instance variables can be added only between allocating and registering a class, so this
        // must stay ahead of RegisterClass.
        Platform::ObjC::AddInstanceVariable(built, "m_GUIWindowBaseMember", sizeof(void*), 3);
        Platform::ObjC::AddTypedMethod(built, Platform::ObjC::RegisterSelector("CWindowBase_GetOwningWindow"),
                                       AnswerOwner);
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    return s_Class;
}

// The window's place on the screen as the window system shows it.
Platform::Cocoa::PixelRect GetSurfaceGeometry(Platform::Cocoa::CMemoryWindowSystem const& windowSystem)
{
    // Takes the last surface in the list, so a caller must already have made its window; with no
    // surface, back() is undefined.
    return windowSystem.GetTopLevelSurfaces().back()->GetGeometry();
}

using OSXWindowUtilsTest = CCocoaTest;

TEST_F(OSXWindowUtilsTest, PositionIsTheTopLeftCornerOnTheScreen)
{
    // Top row 900 - 500 - 300 = 100.
    CTestWindow const window(MakeRect(120, 500, 300, 300));
    EXPECT_EQ(C2DPoint(120, 100), OSXGUIUtils::GetWindowPosition(window.Get()));
    // The surface is an independent witness: a helper wrong in the same way when reading and
    // writing would still agree with itself.
    Platform::Cocoa::PixelRect const shown = GetSurfaceGeometry(*m_WindowSystem);
    EXPECT_EQ(120, shown.m_X);
    EXPECT_EQ(100, shown.m_Y);
}

TEST_F(OSXWindowUtilsTest, SettingThePositionReadLeavesTheWindowInPlace)
{
    // The tops are 900 - 500 - 300 = 100, 900 - 0 - 900 = 0 and 900 - 899 - 1 = 0, so a
    // full-height window and a one-row window at the top edge are covered. An error of one in
    // either direction of the conversion would shift the frame.
    Rect const frames[] = {MakeRect(120, 500, 300, 300), MakeRect(0, 0, 50, 900), MakeRect(7, 899, 10, 1)};
    for (Rect const& frame : frames)
    {
        SCOPED_TRACE(frame.m_Origin.m_Y);
        CTestWindow const window(frame);
        OSXGUIUtils::SetWindowPosition(window.Get(), OSXGUIUtils::GetWindowPosition(window.Get()));
        EXPECT_DOUBLE_EQ(frame.m_Origin.m_X, window.GetFrame().m_Origin.m_X);
        EXPECT_DOUBLE_EQ(frame.m_Origin.m_Y, window.GetFrame().m_Origin.m_Y);
    }
}

TEST_F(OSXWindowUtilsTest, SetPositionPutsTheTopLeftCornerThere)
{
    CTestWindow const window(MakeRect(120, 500, 300, 300));
    // A top of 60 means a Cocoa origin of 900 - 60 - 300 = 540.
    OSXGUIUtils::SetWindowPosition(window.Get(), {40, 60});
    EXPECT_EQ(C2DPoint(40, 60), OSXGUIUtils::GetWindowPosition(window.Get()));
    EXPECT_EQ(60, GetSurfaceGeometry(*m_WindowSystem).m_Y);
    // The offset also counts downwards: 60 + 30 = 90, which lowers the Cocoa origin from 540 to
    // 510.
    OSXGUIUtils::MoveWindowBy(window.Get(), {5, 30});
    EXPECT_EQ(C2DPoint(45, 90), OSXGUIUtils::GetWindowPosition(window.Get()));
    EXPECT_EQ(C2DSize(300, 300), OSXGUIUtils::GetWindowSize(window.Get()));
}

TEST_F(OSXWindowUtilsTest, FrameSizeKeepsTheTopEdge)
{
    CTestWindow const window(MakeRect(120, 500, 300, 300));
    // To hold the top at 100 while the height grows from 300 to 400, the origin must drop to 900 -
    // 100 - 400 = 400. Changing the size alone would keep the origin at 500 and push the top to 0.
    OSXGUIUtils::SetWindowFrameSize(window.Get(), {250, 400});
    EXPECT_DOUBLE_EQ(400.0, window.GetFrame().m_Origin.m_Y);
    EXPECT_DOUBLE_EQ(120.0, window.GetFrame().m_Origin.m_X);
    EXPECT_EQ(C2DSize(250, 400), OSXGUIUtils::GetWindowSize(window.Get()));
    EXPECT_EQ(C2DSize(250, 400), OSXGUIUtils::GetWindowContentSize(window.Get()));
    EXPECT_EQ(C2DPoint(120, 100), OSXGUIUtils::GetWindowPosition(window.Get()));
    // The content rectangle keeps Cocoa's origin.
    EXPECT_EQ(Vela::Core::C2DRectangle(120, 400, 250, 400), OSXGUIUtils::GetWindowContentRect(window.Get()));
}

TEST_F(OSXWindowUtilsTest, WindowPointsGoToTheScreenAndBack)
{
    CTestWindow const window(MakeRect(120, 500, 300, 300));
    // The window's first corner, its last inner pixel and a point outside it. The last one becomes
    // (115, 500), which shows that points are shifted and not clamped to the window.
    C2DPoint const points[] = {{0, 0}, {299, 299}, {-5, 400}};
    for (C2DPoint const& point : points)
    {
        SCOPED_TRACE(point.GetY());
        // The helpers change the point in place, so the original is kept for the comparison.
        C2DPoint converted = point;
        OSXGUIUtils::WindowPointToScreen(window.Get(), converted);
        EXPECT_EQ(C2DPoint(point.GetX() + 120, point.GetY() + 100), converted);
        OSXGUIUtils::ScreenPointToWindow(window.Get(), converted);
        EXPECT_EQ(point, converted);
    }
}

TEST_F(OSXWindowUtilsTest, OnlyAnAlphaOfExactlyOneIsFullyOpaque)
{
    CTestWindow const window(MakeRect(0, 0, 10, 10));
    struct Case
    {
        float alpha;
        bool opaque;
    };
    Case const cases[] = {{1.0f, true}, {0.999f, false}, {0.0f, false}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.alpha);
        OSXGUIUtils::SetWindowAlpha(window.Get(), c.alpha);
        EXPECT_EQ(c.opaque, OSXGUIUtils::IsWindowFullyOpaque(window.Get()));
    }
}

TEST_F(OSXWindowUtilsTest, TitlesGoThroughAsUTF8)
{
    CTestWindow const window(MakeRect(0, 0, 10, 10));
    struct Case
    {
        char const* title;
        char const* read;
    };
    // The first title holds a two-byte UTF-8 character. The null title follows on the same window,
    // so reading an empty string proves that null cleared the earlier title.
    Case const cases[] = {{"Chorus \xC3\xA9", "Chorus \xC3\xA9"}, {nullptr, ""}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.read);
        OSXGUIUtils::SetWindowTitle(window.Get(), c.title);
        // Starts with other text so that an empty result must have been written by the getter.
        Vela::Core::CCharString title("unchanged");
        OSXGUIUtils::GetWindowTitle(window.Get(), title);
        EXPECT_STREQ(c.read, title.GetString());
    }
}

TEST_F(OSXWindowUtilsTest, BringingToTopRaisesToTheScreenSaverLevelAndMakesKey)
{
    CTestWindow const window(MakeRect(0, 0, 10, 10));
    // Hidden first, so that being visible later can only come from BringWindowToTop.
    OSXGUIUtils::ShowWindow(window.Get(), false);
    EXPECT_FALSE(OSXGUIUtils::IsWindowVisible(window.Get()));
    OSXGUIUtils::BringWindowToTop(window.Get());
    EXPECT_EQ(Platform::Cocoa::kCGScreenSaverWindowLevel, SendTo<std::int64_t>(window.Get(), "level"));
    EXPECT_TRUE(OSXGUIUtils::IsWindowVisible(window.Get()));
    EXPECT_TRUE(OSXGUIUtils::IsKeyWindow(window.Get()));
    // The handle is still queried after this, so the test relies on the window object outliving
    // its closing.
    OSXGUIUtils::CloseWindow(window.Get());
    EXPECT_FALSE(OSXGUIUtils::IsWindowVisible(window.Get()));
    EXPECT_FALSE(OSXGUIUtils::IsKeyWindow(window.Get()));
}

TEST_F(OSXWindowUtilsTest, FrameworkWindowsCarryTheirWindowAndAnswerTheirOwner)
{
    CTestWindow const framework(MakeRect(0, 0, 10, 10), GetFrameworkWindowClass());
    CTestWindow const plain(MakeRect(0, 0, 10, 10));
    auto* const windowBase = reinterpret_cast<Vela::GUI::CWindowBase*>(&g_WindowBase);
    OSXGUIUtils::SetNSWindowWindow(framework.Get(), windowBase);
    // The plain class has no such instance variable; the call must be harmless and the later read
    // must give null.
    OSXGUIUtils::SetNSWindowWindow(plain.Get(), windowBase);
    EXPECT_EQ(windowBase, OSXGUIUtils::GetWindowFromNSWindow(framework.Get()));
    EXPECT_EQ(nullptr, OSXGUIUtils::GetWindowFromNSWindow(plain.Get()));
    EXPECT_EQ(Platform::Cocoa::GetApplication(), OSXGUIUtils::GetWindowOwner(framework.Get()));
    EXPECT_EQ(nullptr, OSXGUIUtils::GetWindowOwner(plain.Get()));
    OSXGUIUtils::SetNSWindowWindow(framework.Get(), nullptr);
    EXPECT_EQ(nullptr, OSXGUIUtils::GetWindowFromNSWindow(framework.Get()));
}

TEST_F(OSXWindowUtilsTest, HandlesThatAreNoWindowsGetEmptyAnswers)
{
    // A view is a live object of the wrong class, so a helper that merely tests for nil would fail
    // here.
    Object* const view = CreatePlainView(MakeRect(10, 10, 50, 50));
    for (Object* handle : {static_cast<Object*>(nullptr), view})
    {
        SCOPED_TRACE(handle == nullptr ? "nil" : "view");
        OSXGUIUtils::SetNSWindowWindow(handle, reinterpret_cast<Vela::GUI::CWindowBase*>(view));
        EXPECT_EQ(nullptr, OSXGUIUtils::GetWindowFromNSWindow(handle));
        EXPECT_EQ(nullptr, OSXGUIUtils::GetWindowOwner(handle));
        EXPECT_FALSE(OSXGUIUtils::IsWindowFullyOpaque(handle));
        EXPECT_EQ(C2DSize(), OSXGUIUtils::GetWindowSize(handle));
        EXPECT_EQ(C2DPoint(), OSXGUIUtils::GetWindowPosition(handle));
        // A view has a frame too, so without a class check these setters could resize it; the
        // height of 50 is checked after the loop.
        OSXGUIUtils::SetWindowFrameSize(handle, {5, 5});
        OSXGUIUtils::SetWindowPosition(handle, {5, 5});
        OSXGUIUtils::CloseWindow(handle);
        // Output arguments must keep what the caller put in them when the handle is no window,
        // unlike the size and position getters, which return default values.
        C2DPoint point(3, 4);
        OSXGUIUtils::WindowPointToScreen(handle, point);
        OSXGUIUtils::ScreenPointToWindow(handle, point);
        EXPECT_EQ(C2DPoint(3, 4), point);
        Vela::Core::CCharString title("unchanged");
        OSXGUIUtils::GetWindowTitle(handle, title);
        EXPECT_STREQ("unchanged", title.GetString());
    }
    EXPECT_DOUBLE_EQ(50.0, SendTo<Rect>(view, "frame").m_Size.m_Height);
    SendTo<void>(view, "release");
}
}
}
}
