#pragma once

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/Cocoa/X11/X11WindowSystem.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/Types.h"
#include "Support/PNG/PNGFiles.h"
#include "Support/RequireX11Display.h"

// Before Xlib, whose macros (None, Bool) would rename GoogleTest's own names; the files that
// include this one include the framework's headers before it too.
#include <gtest/gtest.h>

namespace Platform::Cocoa::Testing
{
// The runtime's boolean, by a name that Xlib's Bool macro leaves alone.
using ObjCBool = Platform::ObjC::Bool;
}

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
// X.h's macros of the same names as the window system's input records and cursor shapes.
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef CursorShape
// The X11 test files compile in batches, where the next file's framework headers come after
// this one: Xlib's macros that spell the framework's names (the cursor shape None, the runtime's
// Bool, the skin model's Expose...) become declarations of the same values, which the
// framework's own names in their namespaces hide. Xutil's IsFunctionKey and XInput's Relative
// (through XTest), which no test uses, go.
#undef Relative
#undef IsFunctionKey
#undef Bool
using Bool = int;
#undef None
constexpr long None = 0L;
#undef CurrentTime
constexpr long CurrentTime = 0L;
#undef Expose
constexpr int Expose = 12;
#undef IsUnmapped
constexpr int IsUnmapped = 0;

#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

// What the X11 tests share: the X11 backend installed for the test process with its messages
// kept, and a test host on a connection of its own, playing the host with plain Xlib (a
// top-level window holding the editor's parent window), reading pixels back and writing
// pictures for review. scripts/with-xvfb gives each test process its own Xvfb.
namespace Platform::Cocoa::Testing
{
// The backend's messages since the test process began.
inline std::vector<std::string>& GetX11Log()
{
    static std::vector<std::string> s_Log;
    return s_Log;
}

inline Platform::Cocoa::IWindowSystem* GetX11TestSystem()
{
    static Platform::Cocoa::IWindowSystem* const s_System = []
    {
        Platform::Cocoa::X11WindowSystemSettings settings;
        settings.m_Log = [](std::string const& message) { GetX11Log().push_back(message); };
        auto windowSystem = Platform::Cocoa::CreateX11WindowSystem(settings);
        Platform::Cocoa::IWindowSystem* const installed = windowSystem.get();
        return Platform::Cocoa::InstallWindowSystem(std::move(windowSystem)) ? installed : nullptr;
    }();
    return s_System;
}

// The test host puts the editor's parent window at (50, 50) on the screen.
int constexpr kParentLeft = 50;
int constexpr kParentTop = 50;

// Passes of the GUI thread's run loop until the condition holds, for at most two seconds: the
// server sends our connection its events while the test's own requests return.
inline bool RunUntilTrue(std::function<bool()> const& condition)
{
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;)
    {
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// A few passes, for what should not happen.
inline void RunPasses(int count)
{
    for (int index = 0; index < count; ++index)
    {
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The test playing the host: its own connection, a top-level window at (40, 30), 600 by 400,
// and the editor's parent window inside it at (10, 20), 400 by 300.
class CX11TestHost
{
public:
    CX11TestHost()
        : m_Display(XOpenDisplay(nullptr))
    {
        if (m_Display == nullptr)
            return;
        Window const root = DefaultRootWindow(m_Display);
        m_TopLevel = XCreateSimpleWindow(m_Display, root, 40, 30, 600, 400, 0, 0, 0x202020);
        m_Parent = XCreateSimpleWindow(m_Display, m_TopLevel, 10, 20, 400, 300, 0, 0, 0x404040);
        XMapWindow(m_Display, m_Parent);
        XMapWindow(m_Display, m_TopLevel);
        XSync(m_Display, False);
    }
    ~CX11TestHost() { Close(); }
    CX11TestHost(CX11TestHost const&) = delete;
    CX11TestHost& operator=(CX11TestHost const&) = delete;

    // Closes the test's connection, as a host that quits.
    void Close()
    {
        if (m_Display == nullptr)
            return;
        XDestroyWindow(m_Display, m_TopLevel);
        XCloseDisplay(m_Display);
        m_Display = nullptr;
    }

    Display* GetDisplay() const { return m_Display; }
    Window GetTopLevel() const { return m_TopLevel; }
    Window GetParent() const { return m_Parent; }

    std::vector<Window> GetChildren(Window window) const
    {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        std::vector<Window> result;
        if (XQueryTree(m_Display, window, &root, &parent, &children, &count) != 0 && count > 0)
            result.assign(children, children + count);
        if (children != nullptr)
            XFree(children);
        return result;
    }

    // What the program shows on the screen: the root window's viewable children but the host's
    // own window.
    std::vector<Window> GetShownTopLevels() const
    {
        std::vector<Window> shown;
        for (Window const window : GetChildren(DefaultRootWindow(m_Display)))
            if (window != m_TopLevel && GetAttributes(window).map_state == IsViewable)
                shown.push_back(window);
        return shown;
    }

    // The window's title as a window manager without UTF-8 reads it (WM_NAME); empty without.
    std::string GetName(Window window) const
    {
        char* name = nullptr;
        std::string text;
        if (XFetchName(m_Display, window, &name) != 0 && name != nullptr)
            text = name;
        if (name != nullptr)
            XFree(name);
        return text;
    }

    // The window that holds the keyboard focus.
    Window GetFocus() const
    {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(m_Display, &focus, &revert);
        return focus;
    }

    XWindowAttributes GetAttributes(Window window) const
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(m_Display, window, &attributes);
        return attributes;
    }

    Atom GetAtom(char const* name) const { return XInternAtom(m_Display, name, False); }

    // The 32-bit items of the window's property of that type; none when it has no such one.
    std::vector<unsigned long> GetProperty(Window window, char const* name, Atom type) const
    {
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned long> values;
        if (XGetWindowProperty(m_Display, window, GetAtom(name), 0, 64, False, type, &actualType, &format, &count,
                               &left, &data) == Success &&
            format == 32)
        {
            auto const* const items = reinterpret_cast<unsigned long const*>(data);
            values.assign(items, items + count);
        }
        if (data != nullptr)
            XFree(data);
        return values;
    }

    // The window's pixel as 0xRRGGBB; 0xFF000000 when it cannot be read.
    std::uint32_t ReadPixel(Window window, int x, int y) const
    {
        XImage* const image = XGetImage(m_Display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return 0xFF000000U;
        auto const pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFFU);
        XDestroyImage(image);
        return pixel;
    }

    // Asks the window's program to close it, as a window manager's close box does
    // (WM_DELETE_WINDOW).
    void RequestClose(Window window) const
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = GetAtom("WM_PROTOCOLS");
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(GetAtom("WM_DELETE_WINDOW"));
        XSendEvent(m_Display, window, False, NoEventMask, &event);
        XSync(m_Display, False);
    }

    // Writes what the window shows as an 8-bit RGB PNG, for a person to look at.
    bool WritePicture(Window window, std::string const& path) const
    {
        XWindowAttributes const attributes = GetAttributes(window);
        XImage* const image = XGetImage(m_Display, window, 0, 0, unsigned(attributes.width),
                                        unsigned(attributes.height), AllPlanes, ZPixmap);
        if (image == nullptr)
            return false;
        Vela::Testing::CPNGPicture picture;
        picture.width = attributes.width;
        picture.height = attributes.height;
        for (int y = 0; y < attributes.height; ++y)
        {
            for (int x = 0; x < attributes.width; ++x)
            {
                unsigned long const pixel = XGetPixel(image, x, y);
                picture.samples.push_back(static_cast<std::uint8_t>((pixel >> 16U) & 0xFFU));
                picture.samples.push_back(static_cast<std::uint8_t>((pixel >> 8U) & 0xFFU));
                picture.samples.push_back(static_cast<std::uint8_t>(pixel & 0xFFU));
            }
        }
        XDestroyImage(image);
        return Vela::Testing::WritePNG(path, picture);
    }

private:
    Display* m_Display;
    Window m_TopLevel = None;
    Window m_Parent = None;
};

// Keeps the OpenGL drivers loaded so far (Mesa's *_dri.so) in the process until it ends. Mesa
// unloads its driver when the last display closes, at the end of the test process, and what the
// driver's globals still point to (its multisampling's caches) would then count as leaked.
// Call once a context was made.
inline void KeepOpenGLDriversLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*)
        {
            std::size_t const length = std::strlen(info->dlpi_name);
            if (length > 7 && std::strcmp(info->dlpi_name + length - 7, "_dri.so") == 0)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD);
            return 0;
        },
        nullptr);
}

inline std::ptrdiff_t CountOpenDescriptors()
{
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
}

// A test with the installed backend usable on the GUI thread (the test's) and a fresh host.
// A fixture that adds to SetUp returns when this one skipped or failed.
class X11HostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VELA_REQUIRE_X11_DISPLAY();
        ASSERT_NE(nullptr, GetX11TestSystem());
        ASSERT_TRUE(GetX11TestSystem()->IsUsableFromCurrentThread());
        m_Host = std::make_unique<CX11TestHost>();
        m_Display = m_Host->GetDisplay();
        ASSERT_NE(nullptr, m_Display);
    }

    bool IsReady() const { return !IsSkipped() && !HasFatalFailure(); }

    // The user's input through XTEST on the test host's connection, each step sent at once:
    // the pointer moves to a point of the screen, and a button or key goes down or up.
    void MovePointer(int x, int y) const
    {
        XTestFakeMotionEvent(m_Display, DefaultScreen(m_Display), x, y, CurrentTime);
        XSync(m_Display, False);
    }

    void MovePointerInParent(int x, int y) const { MovePointer(kParentLeft + x, kParentTop + y); }

    void SetButton(unsigned button, bool down) const
    {
        XTestFakeButtonEvent(m_Display, button, down ? True : False, CurrentTime);
        XSync(m_Display, False);
    }

    void SetKey(KeySym keysym, bool down) const
    {
        XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, keysym), down ? True : False, CurrentTime);
        XSync(m_Display, False);
    }

    // A press and release where the pointer is.
    void Click(unsigned button = 1) const
    {
        SetButton(button, true);
        SetButton(button, false);
    }

    void PressKey(KeySym keysym) const
    {
        SetKey(keysym, true);
        SetKey(keysym, false);
    }

    // Gives the host's top-level window the keyboard focus, as a click on the host does.
    void FocusHost() const
    {
        XSetInputFocus(m_Display, m_Host->GetTopLevel(), RevertToParent, CurrentTime);
        XSync(m_Display, False);
    }

    // The parent window's one child once it is viewable; None when it does not come.
    Window WaitForOneChild()
    {
        Window found = None;
        RunUntilTrue(
            [&]
            {
                std::vector<Window> const children = m_Host->GetChildren(m_Host->GetParent());
                found = children.size() == 1 ? children[0] : None;
                return found != None && m_Host->GetAttributes(found).map_state == IsViewable;
            });
        return found;
    }

    // The editor's parent window's pixel as 0xRRGGBB.
    std::uint32_t ParentPixel(int x, int y) const { return m_Host->ReadPixel(m_Host->GetParent(), x, y); }

    // A point of the editor's parent window and the colour it should show.
    struct CPixel
    {
        int x;
        int y;
        std::uint32_t colour;
    };

    void ExpectParentPixels(std::vector<CPixel> const& pixels) const
    {
        for (CPixel const& pixel : pixels)
        {
            SCOPED_TRACE(testing::Message() << pixel.x << ", " << pixel.y);
            EXPECT_EQ(pixel.colour, ParentPixel(pixel.x, pixel.y));
        }
    }

    // Our top-level windows: the root window's children with a window type (Cairo keeps a
    // helper window of its own there).
    std::vector<Window> GetOurTopLevels() const
    {
        std::vector<Window> ours;
        for (Window window : m_Host->GetChildren(DefaultRootWindow(m_Display)))
        {
            if (!m_Host->GetProperty(window, "_NET_WM_WINDOW_TYPE", XA_ATOM).empty())
                ours.push_back(window);
        }
        return ours;
    }

    // Our one top-level window once it is in that map state (IsViewable, IsUnmapped); None when
    // it does not come.
    Window WaitForOneTopLevel(int mapState)
    {
        Window found = None;
        RunUntilTrue(
            [&]
            {
                std::vector<Window> const ours = GetOurTopLevels();
                found = ours.size() == 1 ? ours[0] : None;
                return found != None && m_Host->GetAttributes(found).map_state == mapState;
            });
        return found;
    }

    std::unique_ptr<CX11TestHost> m_Host;
    Display* m_Display = nullptr;
};

// An editor open in the test host's parent window: its embedding window, closed at the end,
// and the window's host view, where editors put their views.
class X11EditorTest : public X11HostTest
{
protected:
    void SetUp() override
    {
        X11HostTest::SetUp();
        if (!IsReady())
            return;
        m_Window = Platform::Cocoa::CreateEmbeddingWindow(m_Host->GetParent());
        ASSERT_NE(nullptr, m_Window);
        m_HostView =
            Platform::ObjC::Send<Platform::ObjC::Object*>(m_Window, Platform::ObjC::RegisterSelector("contentView"));
    }

    void TearDown() override
    {
        if (m_Window != nullptr)
            Platform::ObjC::Send<void>(m_Window, Platform::ObjC::RegisterSelector("close"));
        RunPasses(1);
    }

    Platform::ObjC::Object* m_Window = nullptr;
    Platform::ObjC::Object* m_HostView = nullptr;
};

// An editor test that checks the backend's messages of its own: those of the tests before are
// dropped.
class X11EditorLogTest : public X11EditorTest
{
protected:
    void SetUp() override
    {
        X11EditorTest::SetUp();
        GetX11Log().clear();
    }
};
}
