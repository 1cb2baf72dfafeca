#pragma once

#include "Platform/Cocoa/AppKit.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/TypedMethods.h"
#include "Support/TestWindowSystem.h"
#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/C2DRectangle.h"
#include "Vela/Core/C2DSize.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// What the Cocoa helper tests share: the in-memory window system with a 1440 by 900 first
// screen, and views and windows of the classes the helpers meet: plain AppKit ones, framework
// views (their "m_GUIWidgetBaseMember" set), views that answer isFlipped or
// "hwaExtShouldNotMoveWhileResize" as a test says.
namespace Vela::GUI::Testing
{
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Platform::ObjC::Object;
using Platform::ObjC::Point;
using Platform::ObjC::Rect;
using Platform::ObjC::Selector;

int constexpr kScreenHeight = Vela::Testing::kTestScreenHeight;

inline Platform::Cocoa::CMemoryWindowSystem* GetTestWindowSystem()
{
    return Vela::Testing::InstallTestWindowSystem();
}

template <typename Result, typename... Arguments>
Result SendTo(Object* receiver, char const* name, Arguments... arguments)
{
    return Platform::ObjC::Send<Result>(receiver, Platform::ObjC::RegisterSelector(name), arguments...);
}

inline Rect MakeRect(double x, double y, double width, double height)
{
    return {{x, y}, {width, height}};
}

// A window pixel, from the content's top left, and the colour it should show.
struct CExpectedPixel
{
    int x;
    int y;
    std::uint32_t colour;
};

inline void ExpectPixels(Platform::Cocoa::CMemorySurface const& surface, std::vector<CExpectedPixel> const& pixels)
{
    for (CExpectedPixel const& pixel : pixels)
    {
        SCOPED_TRACE(testing::Message() << pixel.x << ", " << pixel.y);
        EXPECT_EQ(pixel.colour, surface.GetPixel(pixel.x, pixel.y));
    }
}

// What a test view answers: isFlipped, and "hwaExtShouldNotMoveWhileResize" when it has it.
enum class ETestView
{
    Unflipped,
    Flipped,
    KeepsOrigin,
    MovesWithParent,
};

inline Platform::ObjC::Bool AnswerYes(Object*, Selector)
{
    return Platform::ObjC::kYes;
}

inline Platform::ObjC::Bool AnswerNo(Object*, Selector)
{
    return Platform::ObjC::kNo;
}

inline Platform::ObjC::Class* GetTestViewClass(ETestView kind)
{
    auto const build = [](char const* name, bool flipped, Platform::ObjC::Bool (*keepsOrigin)(Object*, Selector))
    {
        Platform::ObjC::Class* const built =
            Platform::ObjC::AllocateClass(Platform::Cocoa::GetAppKitClass("NSView"), name);
        Platform::ObjC::AddInstanceVariable(built, "m_GUIWidgetBaseMember", sizeof(void*), 3);
        Platform::ObjC::AddTypedMethod(built, Platform::ObjC::RegisterSelector("isFlipped"),
                                       flipped ? AnswerYes : AnswerNo);
        if (keepsOrigin != nullptr)
            Platform::ObjC::AddTypedMethod(built, Platform::ObjC::RegisterSelector("hwaExtShouldNotMoveWhileResize"),
                                           keepsOrigin);
        Platform::ObjC::RegisterClass(built);
        return built;
    };
    static Platform::ObjC::Class* const s_Unflipped = build("Vela::GUI::Testing.Unflipped", false, nullptr);
    static Platform::ObjC::Class* const s_Flipped = build("Vela::GUI::Testing.Flipped", true, nullptr);
    static Platform::ObjC::Class* const s_KeepsOrigin = build("Vela::GUI::Testing.KeepsOrigin", false, AnswerYes);
    static Platform::ObjC::Class* const s_Moves = build("Vela::GUI::Testing.MovesWithParent", false, AnswerNo);
    switch (kind)
    {
    case ETestView::Flipped:
        return s_Flipped;
    case ETestView::KeepsOrigin:
        return s_KeepsOrigin;
    case ETestView::MovesWithParent:
        return s_Moves;
    default:
        return s_Unflipped;
    }
}

// A view of the test classes with that Cocoa frame; a framework view when a widget is given
// (only its address is used).
inline Object* CreateTestView(ETestView kind, Rect const& frame, void* widget = nullptr)
{
    Object* const view = Platform::ObjC::CreateInstance(GetTestViewClass(kind));
    Platform::ObjC::SetInstanceVariable(view, "m_GUIWidgetBaseMember", widget);
    return SendTo<Object*>(view, "initWithFrame:", frame);
}

// [[NSView alloc] initWithFrame:]: a foreign view.
inline Object* CreatePlainView(Rect const& frame)
{
    return SendTo<Object*>(Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSView")),
                           "initWithFrame:", frame);
}

inline void AddSubview(Object* parent, Object* view)
{
    SendTo<void>(parent, "addSubview:", view);
    SendTo<void>(view, "release");
}

// A window of this Cocoa content rectangle, shown; released when the test ends.
class CTestWindow
{
public:
    explicit CTestWindow(Rect const& contentRect, Platform::ObjC::Class* windowClass = nullptr)
    {
        GetTestWindowSystem();
        Object* const window = Platform::ObjC::CreateInstance(
            windowClass != nullptr ? windowClass : Platform::Cocoa::GetAppKitClass("NSWindow"));
        m_Window = SendTo<Object*>(window, "initWithContentRect:styleMask:backing:defer:", contentRect,
                                   Platform::Cocoa::NSWindowStyleMaskTitled, Platform::Cocoa::NSBackingStoreBuffered,
                                   Platform::ObjC::kNo);
        SendTo<void>(m_Window, "setReleasedWhenClosed:", Platform::ObjC::kNo);
        SendTo<void>(m_Window, "orderFront:", static_cast<Object*>(nullptr));
    }
    ~CTestWindow()
    {
        SendTo<void>(m_Window, "close");
        SendTo<void>(m_Window, "release");
    }
    CTestWindow(CTestWindow const&) = delete;
    CTestWindow& operator=(CTestWindow const&) = delete;

    Object* Get() const { return m_Window; }
    Object* GetContentView() const { return SendTo<Object*>(m_Window, "contentView"); }
    Rect GetFrame() const { return SendTo<Rect>(m_Window, "frame"); }

private:
    Object* m_Window = nullptr;
};

// Each test runs in a pool, as the GUI thread's run loop passes do, with the window system in
// place.
class CCocoaTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(nullptr, m_WindowSystem); }

    Platform::Cocoa::CMemoryWindowSystem* const m_WindowSystem = GetTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
};
}
