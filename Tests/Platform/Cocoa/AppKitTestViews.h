#pragma once

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Platform/Cocoa/NotificationCenter.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Drawing.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/TypedMethods.h"
#include "Support/TestWindowSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the AppKit tests share: the in-memory window system with a 1440 by 900 screen, and a
// run-time NSView subclass whose instances report to a probe, as the framework's classes
// override NSView's methods.
namespace Platform::Cocoa::Testing
{
using Platform::ObjC::Bool;
using Platform::ObjC::kNo;
using Platform::ObjC::kYes;
using Platform::ObjC::Object;
using Platform::ObjC::Point;
using Platform::ObjC::Rect;
using Platform::ObjC::Selector;
using Platform::ObjC::Send;
using Platform::ObjC::Size;

// Opaque pixels as the in-memory surfaces hold them, alpha in the top byte.
std::uint32_t constexpr kRed = 0xFFFF0000U;
std::uint32_t constexpr kGreen = 0xFF00FF00U;
std::uint32_t constexpr kBlue = 0xFF0000FFU;

int constexpr kScreenWidth = Vela::Testing::kTestScreenWidth;
int constexpr kScreenHeight = Vela::Testing::kTestScreenHeight;

inline Platform::Cocoa::CMemoryWindowSystem& GetTestWindowSystem()
{
    return *Vela::Testing::InstallTestWindowSystem();
}

// What one probe view does and what happened to it.
struct ViewProbe
{
    bool m_Flipped = false;
    bool m_Fills = false;
    // What the view fills in its own coordinates; its bounds when empty.
    Rect m_FillRect;
    double m_Red = 0.0;
    double m_Green = 0.0;
    double m_Blue = 0.0;
    bool m_HitsNothing = false;
    int m_Deallocs = 0;
    int m_MovesToWindow = 0;
    int m_Hides = 0;
    int m_Unhides = 0;
    int m_MouseDowns = 0;
    // Runs at the end of each drawRect:.
    void (*m_DrawHook)(Object* view) = nullptr;
    std::vector<Rect> m_DirtyRects;
    std::vector<Rect> m_RectsBeingDrawn;
    // "lockFocus" and "drawRect:", in the order they came.
    std::vector<std::string> m_DrawingMessages;
};

// Whether the pixel's red, green and blue (0x..RRGGBB) are each within that many steps of the
// colour's: the panels' drawing blends its edges and rounds its shades.
inline bool IsColourWithin(std::uint32_t pixel, std::uint32_t colour, int steps)
{
    for (unsigned shift = 0; shift < 24; shift += 8)
    {
        int const difference = int((pixel >> shift) & 0xFFU) - int((colour >> shift) & 0xFFU);
        if (difference > steps || -difference > steps)
            return false;
    }
    return true;
}

inline Platform::ObjC::Selector Sel(char const* name)
{
    return Platform::ObjC::RegisterSelector(name);
}

inline ViewProbe* GetProbe(Object* view)
{
    void* probe = nullptr;
    Platform::ObjC::GetInstanceVariable(view, "m_Probe", probe);
    return static_cast<ViewProbe*>(probe);
}

inline Platform::ObjC::Bool ProbeIsFlipped(Object* self, Selector)
{
    return GetProbe(self)->m_Flipped ? Platform::ObjC::kYes : Platform::ObjC::kNo;
}

// Fills the probe's rectangle with its colour through the current graphics context.
inline void FillProbe(Object* self, ViewProbe const& probe)
{
    auto* const port = static_cast<Platform::Graphics::CNativeContext*>(
        Platform::ObjC::Send<void*>(Platform::Cocoa::GetCurrentGraphicsContext(), Sel("graphicsPort")));
    Rect const fill =
        probe.m_FillRect.m_Size.m_Width > 0.0 ? probe.m_FillRect : Platform::ObjC::Send<Rect>(self, Sel("bounds"));
    Platform::Graphics::SetFillColor(port, probe.m_Red, probe.m_Green, probe.m_Blue);
    Platform::Graphics::FillRect(port,
                                 {fill.m_Origin.m_X, fill.m_Origin.m_Y, fill.m_Size.m_Width, fill.m_Size.m_Height});
}

inline void ProbeDrawRect(Object* self, Selector, Rect dirty)
{
    ViewProbe& probe = *GetProbe(self);
    probe.m_DirtyRects.push_back(dirty);
    probe.m_DrawingMessages.push_back("drawRect:");
    Rect const* rects = nullptr;
    std::int64_t count = 0;
    Platform::ObjC::Send<void>(self, Sel("getRectsBeingDrawn:count:"), static_cast<void*>(&rects),
                               static_cast<void*>(&count));
    probe.m_RectsBeingDrawn.assign(rects, rects + count);
    if (probe.m_Fills)
        FillProbe(self, probe);
    if (probe.m_DrawHook != nullptr)
        probe.m_DrawHook(self);
}

inline void ProbeLockFocus(Object* self, Selector)
{
    GetProbe(self)->m_DrawingMessages.push_back("lockFocus");
}

inline Object* ProbeHitTest(Object* self, Selector selector, Point point)
{
    if (GetProbe(self)->m_HitsNothing)
        return nullptr;
    return Platform::ObjC::SendSuper<Object*>(self, Platform::Cocoa::GetAppKitClass("NSView"), selector, point);
}

inline void ProbeDealloc(Object* self, Selector selector)
{
    ++GetProbe(self)->m_Deallocs;
    Platform::ObjC::SendSuper<void>(self, Platform::Cocoa::GetAppKitClass("NSView"), selector);
}

inline void ProbeDidMoveToWindow(Object* self, Selector)
{
    ++GetProbe(self)->m_MovesToWindow;
}

inline void ProbeDidHide(Object* self, Selector)
{
    ++GetProbe(self)->m_Hides;
}

inline void ProbeDidUnhide(Object* self, Selector)
{
    ++GetProbe(self)->m_Unhides;
}

inline void ProbeMouseDown(Object* self, Selector, Object*)
{
    ++GetProbe(self)->m_MouseDowns;
}

inline Platform::ObjC::Class* GetProbeViewClass()
{
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(Platform::Cocoa::GetAppKitClass("NSView"),
                                                                           "Platform::Cocoa::Testing.ProbeView");
        Platform::ObjC::AddInstanceVariable(built, "m_Probe", 8, 3);
        Platform::ObjC::AddTypedMethods(built, {{"isFlipped", ProbeIsFlipped},
                                                {"drawRect:", ProbeDrawRect},
                                                {"lockFocus", ProbeLockFocus},
                                                {"hitTest:", ProbeHitTest},
                                                {"dealloc", ProbeDealloc},
                                                {"viewDidMoveToWindow", ProbeDidMoveToWindow},
                                                {"viewDidHide", ProbeDidHide},
                                                {"viewDidUnhide", ProbeDidUnhide},
                                                {"mouseDown:", ProbeMouseDown}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    return s_Class;
}

// A probe view with that frame, reporting to the probe (which outlives it).
inline Object* CreateProbeView(ViewProbe& probe, Rect const& frame)
{
    Object* const view = Platform::ObjC::CreateInstance(GetProbeViewClass());
    Platform::ObjC::SetInstanceVariable(view, "m_Probe", &probe);
    return Platform::ObjC::Send<Object*>(view, Sel("initWithFrame:"), frame);
}

// A plain NSView, made as [[NSView alloc] initWithFrame:].
inline Object* CreatePlainView(Rect const& frame)
{
    return Platform::ObjC::Send<Object*>(Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSView")),
                                         Sel("initWithFrame:"), frame);
}

// A titled window whose content has that rectangle; close gives back the caller's reference.
inline Object* CreateWindow(Rect const& contentRect)
{
    Object* const window = Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSWindow"));
    return Platform::ObjC::Send<Object*>(window, Sel("initWithContentRect:styleMask:backing:defer:"), contentRect,
                                         Platform::Cocoa::NSWindowStyleMaskTitled,
                                         Platform::Cocoa::NSBackingStoreBuffered, Platform::ObjC::kNo);
}

inline void ReleaseObject(Object* object)
{
    Platform::ObjC::Send<void>(object, Sel("release"));
}

inline Rect MakeRect(double x, double y, double width, double height)
{
    return {{x, y}, {width, height}};
}

// A fixture's own top-level window, shown (and made the key window where asked) on the test
// window system, and the surface it draws on; closed in TearDown. Public: tables act on it.
class ShownWindowTest : public ::testing::Test
{
public:
    // Opens the window whose content has that Cocoa rectangle.
    void OpenWindow(Rect const& contentRect, bool key)
    {
        GetTestWindowSystem();
        m_Window = CreateWindow(contentRect);
        Send<void>(m_Window, Sel(key ? "makeKeyAndOrderFront:" : "orderFront:"), static_cast<Object*>(nullptr));
        m_Surface = GetTestWindowSystem().GetTopLevelSurfaces().back();
    }

    void TearDown() override { Send<void>(m_Window, Sel("close")); }

    Object* GetContentView() const { return Send<Object*>(m_Window, Sel("contentView")); }

    // Adds the new view to the superview, which then holds the only reference; answers the view.
    static Object* AddSubview(Object* superview, Object* view)
    {
        Send<void>(superview, Sel("addSubview:"), view);
        ReleaseObject(view);
        return view;
    }

    // One pass of the default run loop mode, which displays what needs it.
    static void Display() { Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode); }

    // Pixel rows from the top of the content, as the surface holds them.
    std::uint32_t Pixel(int x, int y) const { return m_Surface->GetPixel(x, y); }

    Object* m_Window = nullptr;
    Platform::Cocoa::CMemorySurface* m_Surface = nullptr;
};

// An opaque grey of that level (0 to 255) as a surface's premultiplied pixel.
inline std::uint32_t GreyPixel(int level)
{
    auto const channel = static_cast<std::uint32_t>(level);
    return 0xFF000000U | (channel << 16U) | (channel << 8U) | channel;
}

// Counts the notifications an observer receives and keeps the last one's object.
struct NoticeProbe
{
    int m_Count = 0;
    Object* m_LastObject = nullptr;
};

inline void Notice(Object* self, Selector, Object* notification)
{
    void* probe = nullptr;
    Platform::ObjC::GetInstanceVariable(self, "m_Notices", probe);
    ++static_cast<NoticeProbe*>(probe)->m_Count;
    static_cast<NoticeProbe*>(probe)->m_LastObject = Platform::ObjC::Send<Object*>(notification, Sel("object"));
}

// An observer of the named notification of the object, registered with the default center
// while it lives.
class CNoticeObserver
{
public:
    CNoticeObserver(Object* name, Object* object)
    {
        static Platform::ObjC::Class* const s_Class = []
        {
            Platform::Cocoa::EnsureAppKit();
            Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(
                Platform::ObjC::FindClass("NSObject"), "Platform::Cocoa::Testing.NoticeObserver");
            Platform::ObjC::AddInstanceVariable(built, "m_Notices", 8, 3);
            Platform::ObjC::AddTypedMethods(built, {{"notice:", Notice}});
            Platform::ObjC::RegisterClass(built);
            return built;
        }();
        m_Observer = Platform::ObjC::CreateInstance(s_Class);
        Platform::ObjC::SetInstanceVariable(m_Observer, "m_Notices", &m_Probe);
        Platform::ObjC::Send<void>(Platform::Cocoa::GetDefaultCenter(), Sel("addObserver:selector:name:object:"),
                                   m_Observer, Sel("notice:"), name, object);
    }
    ~CNoticeObserver()
    {
        Platform::ObjC::Send<void>(Platform::Cocoa::GetDefaultCenter(), Sel("removeObserver:"), m_Observer);
        ReleaseObject(m_Observer);
    }
    CNoticeObserver(CNoticeObserver const&) = delete;
    CNoticeObserver& operator=(CNoticeObserver const&) = delete;

    NoticeProbe const& Get() const { return m_Probe; }

private:
    NoticeProbe m_Probe;
    Object* m_Observer = nullptr;
};
}
