/*
 * Checks cursors, colours, strings and mouse coordinates as they pass between the framework's own
 * forms and Cocoa's. The cursor tests compare kinds with the shared system cursors and follow the
 * current cursor; the others convert a value and compare it with what Cocoa holds or with the
 * value converted back. Colours and strings made by a conversion belong to the test, which
 * releases them. Screen and view points count from the top left, while window frames are given in
 * Cocoa's coordinates from the bottom left.
 */
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

#include "CocoaTestObjects.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/GUI/CursorFactory.h"
#include "Vela/GUI/GUIServices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
namespace OSXGUIUtils = Vela::GUI::OSXGUIUtils;
using Platform::Cocoa::CursorShape;

int g_Sets = 0;

void CountSet(Object* self, Selector selector)
{
    ++g_Sets;
    // Passing the message on to NSCursor still makes this the current cursor, so counting does not
    // change what is tested.
    Platform::ObjC::SendSuper<void>(self, Platform::Cocoa::GetAppKitClass("NSCursor"), selector);
}

// A cursor (the arrow's shape) that counts its "set" messages.
Object* CreateCountingCursor()
{
    // A class name can be registered only once in a process, so the static builds the class on the
    // first call and later calls reuse it.
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(Platform::Cocoa::GetAppKitClass("NSCursor"),
                                                                           "Vela::GUI::Testing.CountingNSCursor");
        Platform::ObjC::AddTypedMethod(built, Platform::ObjC::RegisterSelector("set"), CountSet);
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    return Platform::ObjC::CreateInstance(s_Class);
}

using OSXSystemUtilsTest = CCocoaTest;

TEST_F(OSXSystemUtilsTest, CursorKindsGiveTheirSystemCursors)
{
    struct Case
    {
        int kind;
        CursorShape shape;
    };
    Case const cases[] = {
        {0, CursorShape::Arrow},
        {1, CursorShape::PointingHand},
        {2, CursorShape::Crosshair},
        {3, CursorShape::Arrow}, // "wait" shows no busy cursor
        {4, CursorShape::ResizeUp},
        {5, CursorShape::ResizeLeftRight},
        {6, CursorShape::ResizeLeftRight},
        {7, CursorShape::ResizeUpDown},
        {8, CursorShape::Arrow},
        {9, CursorShape::Arrow},
        {10, CursorShape::OperationNotAllowed},
        {11, CursorShape::Arrow}, // nor does "working"
        {12, CursorShape::IBeam},
        {13, CursorShape::OpenHand},
        {99, CursorShape::Arrow},
        {-1, CursorShape::Arrow},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.kind);
        Object* const expected = Platform::Cocoa::GetSystemCursor(c.shape);
        ASSERT_NE(nullptr, expected);
        EXPECT_EQ(expected, OSXGUIUtils::GetSystemCursorObject(c.kind));
        std::unique_ptr<CCursor> const cursor = CreateSystemCursor(c.kind);
        ASSERT_NE(nullptr, cursor);
        EXPECT_EQ(expected, cursor->GetNativeCursor());
    }
}

TEST_F(OSXSystemUtilsTest, SystemCursorsAreRetainedForTheirCursors)
{
    Object* const arrow = Platform::Cocoa::GetSystemCursor(CursorShape::Arrow);
    // Many cursors come and go over the shared arrow; it stays alive and usable throughout.
    for (int round = 0; round < 3; ++round)
    {
        std::unique_ptr<CCursor> const first = CreateSystemCursor(0);
        std::unique_ptr<ICursor> const clone = first->Clone();
        Platform::ObjC::Object* const native = CreateSystemNativeCursor(3);
        EXPECT_EQ(arrow, native);
        // The caller owns one reference to the native cursor, even though it is the shared arrow,
        // and gives back just that one.
        SendTo<void>(native, "release");
    }
    SetCurrentNativeCursor(arrow);
    EXPECT_EQ(arrow, GetCurrentNativeCursor());
}

TEST_F(OSXSystemUtilsTest, CursorFilesGiveNoCursor)
{
    Vela::Testing::CTemporaryFolder const folder;
    std::string const path = folder / "hand.cur";
    // The length is given because the bytes hold zeros: without it the string would end at the
    // first one and the file would be empty.
    Vela::Testing::WriteFileText(path, std::string("\0\0\2\0\1\0", 6));
    EXPECT_EQ(nullptr, LoadCursorFromFile(path.c_str()));
    EXPECT_EQ(nullptr, LoadNativeCursorFromFile(path.c_str()));
    EXPECT_EQ(nullptr, LoadCursorFromFile(nullptr));
}

TEST_F(OSXSystemUtilsTest, SettingTheCurrentCursorShowsItOnce)
{
    Object* const beam = Platform::Cocoa::GetSystemCursor(CursorShape::IBeam);
    SetCurrentNativeCursor(beam);
    EXPECT_EQ(beam, GetCurrentNativeCursor());
    EXPECT_EQ(CursorShape::IBeam, m_WindowSystem->GetCursor());
    Object* const counting = CreateCountingCursor();
    g_Sets = 0;
    SetCurrentNativeCursor(counting);
    // The cursor is already current, so this second call sends no set message and the count stays
    // at 1.
    SetCurrentNativeCursor(counting);
    EXPECT_EQ(1, g_Sets);
    EXPECT_EQ(counting, GetCurrentNativeCursor());
    // Anything but a cursor changes nothing.
    SetCurrentNativeCursor(Platform::Cocoa::GetApplication());
    SetCurrentNativeCursor(nullptr);
    EXPECT_EQ(counting, GetCurrentNativeCursor());
    // The arrow takes over first, so the counting cursor is no longer current when its reference
    // is released.
    SetCurrentNativeCursor(Platform::Cocoa::GetSystemCursor(CursorShape::Arrow));
    SendTo<void>(counting, "release");
}

TEST_F(OSXSystemUtilsTest, EveryPackedColourByteComesBackUnchanged)
{
    for (std::uint32_t value = 0; value < 256; ++value)
    {
        SCOPED_TRACE(value);
        // Each byte runs through all 256 values, in a different order for each channel; 7 is odd,
        // so value * 7 repeats none modulo 256. For value 200 the bytes are 200, 55 and 1400 & 255
        // = 120, packed as 0x7837C8.
        std::uint32_t const packed = value | ((255 - value) << 8) | (((value * 7) & 0xFF) << 16);
        Object* const color = OSXGUIUtils::ToNSColor(packed);
        ASSERT_NE(nullptr, color);
        EXPECT_EQ(packed, OSXGUIUtils::FromNSColor(color));
        SendTo<void>(color, "release");
    }
    // The fourth byte is no part of the colour.
    Object* const color = OSXGUIUtils::ToNSColor(0xFF123456);
    EXPECT_EQ(0x123456U, OSXGUIUtils::FromNSColor(color));
    SendTo<void>(color, "release");
}

TEST_F(OSXSystemUtilsTest, SystemColoursAreTextColours)
{
    struct Case
    {
        int index;
        std::uint32_t color;
    };
    Case const cases[] = {{0, 0x000000}, {1, 0xFFFFFF}, {2, 0xFFFFFF}, {3, 0x000000}, {-1, 0x000000}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(c.color, GetSystemColor(c.index));
    }
    // Null and an object that is no colour both read as 0, the same value as black.
    EXPECT_EQ(0U, OSXGUIUtils::FromNSColor(nullptr));
    EXPECT_EQ(0U, OSXGUIUtils::FromNSColor(Platform::Cocoa::GetApplication()));
}

TEST_F(OSXSystemUtilsTest, TextBecomesANewNSString)
{
    struct Case
    {
        char const* text;
        char const* stored;
        std::int64_t length;
    };
    // The length counts UTF-16 units, not bytes: the two bytes C3 A9 are one character. Null text
    // gives an empty string, not a null object.
    Case const cases[] = {{"Chorus", "Chorus", 6}, {"\xC3\xA9", "\xC3\xA9", 1}, {nullptr, "", 0}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.stored);
        Object* const string = OSXGUIUtils::ToNSString(c.text);
        ASSERT_NE(nullptr, string);
        EXPECT_STREQ(c.stored, SendTo<char const*>(string, "UTF8String"));
        EXPECT_EQ(c.length, SendTo<std::int64_t>(string, "length"));
        SendTo<void>(string, "release");
    }
    // A lead byte without its second byte is not valid UTF-8, so there is no string to return.
    EXPECT_EQ(nullptr, OSXGUIUtils::ToNSString("\xC3"));
}

TEST_F(OSXSystemUtilsTest, TheMouseIsMeasuredFromTheFirstScreensTopLeft)
{
    struct Case
    {
        int x;
        int y;
    };
    Case const cases[] = {{0, 0}, {1439, 899}, {100, 7}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.y);
        m_WindowSystem->SetPointerPosition({c.x, c.y});
        EXPECT_EQ(Vela::Core::C2DPoint(c.x, c.y), GetMouseScreenPosition());
    }
}

TEST_F(OSXSystemUtilsTest, ScreenPointsConvertIntoViewsAndRectanglesKeepTheirOrigin)
{
    // The 900 high screen puts the window's top edge at 900 - 500 - 300 = 100.
    CTestWindow const window(MakeRect(120, 500, 300, 300));
    Object* const view = CreateTestView(ETestView::Unflipped, MakeRect(0, 0, 50, 50));
    AddSubview(window.GetContentView(), view);
    SendTo<void>(view, "setFrameOrigin:", Point{10.0, 230.0});
    // The view's top row is 300 - 230 - 50 = 20 in the window, 120 on the screen.
    Vela::Core::C2DPoint point(135, 125);
    // Across, 135 - 120 - 10 = 5; down, 125 - 120 = 5.
    ConvertScreenPointToView(view, point);
    EXPECT_EQ(Vela::Core::C2DPoint(5, 5), point);
    EXPECT_EQ(Vela::Core::C2DPoint(-3, 9), ConvertRectOrigin({-3, 9, 20, 20}));
}
}
}
}
