// A stand-in plug-in image with the X11 window system: it opens an editor (one view filling
// a colour) in a parent window that the test gives, runs idle passes and closes it, and runs
// alerts, with its own runtime, run loop and display connection. The test loads two copies
// into one process. The editor's view and a dialog's take the keys and keep what they hear;
// the editor's view, as an editor's knobs are found, acts on the wheel and the keys only once a
// move told it where the pointer is over it, and pops a menu up; the general pasteboard copies
// and pastes text as an editor's panel does.
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/Menu.h"
#include "Platform/Cocoa/Pasteboard.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/Cocoa/X11/X11WindowSystem.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Drawing.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/TypedMethods.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
using namespace Platform::ObjC;

double s_Red = 0.0;
double s_Green = 0.0;
double s_Blue = 0.0;
Object* s_Window = nullptr;
Object* s_Dialog = nullptr;
Object* s_EditorView = nullptr;
// Whether a move told the editor's view that the pointer is over it, since it last left.
bool s_PointerPlaced = false;
// Who heard each key press and wheel notch since the last X11ImageTakeKeys, a line each:
// "editor" or "dialog" for a key, "editor wheel" for a notch; ", lost" after the editor's when
// no move had placed the pointer over it.
std::string s_Keys;

void FillBounds(Object* self, Selector, Rect)
{
    auto* const port = static_cast<Platform::Graphics::CNativeContext*>(
        Send<void*>(Platform::Cocoa::GetCurrentGraphicsContext(), RegisterSelector("graphicsPort")));
    Rect const bounds = Send<Rect>(self, RegisterSelector("bounds"));
    Platform::Graphics::SetFillColor(port, s_Red, s_Green, s_Blue);
    Platform::Graphics::FillRect(
        port, {bounds.m_Origin.m_X, bounds.m_Origin.m_Y, bounds.m_Size.m_Width, bounds.m_Size.m_Height});
}

Bool AcceptsFirstResponder(Object*, Selector)
{
    return kYes;
}

char const* GetLoss(Object* self)
{
    return self == s_EditorView && !s_PointerPlaced ? ", lost" : "";
}

void KeepKey(Object* self, Selector, Object*)
{
    s_Keys += std::string(self == s_EditorView ? "editor" : "dialog") + GetLoss(self) + "\n";
}

void KeepWheel(Object* self, Selector, Object*)
{
    if (self == s_EditorView)
        s_Keys += std::string("editor wheel") + GetLoss(self) + "\n";
}

void PlacePointer(Object*, Selector, Object*)
{
    s_PointerPlaced = true;
}

void ForgetPointer(Object*, Selector, Object*)
{
    s_PointerPlaced = false;
}

Class* GetFillViewClass()
{
    static Class* const s_Class = []
    {
        Class* const built = AllocateClass(Platform::Cocoa::GetAppKitClass("NSView"), "FillView");
        AddTypedMethod(built, RegisterSelector("drawRect:"), FillBounds);
        AddTypedMethod(built, RegisterSelector("acceptsFirstResponder"), AcceptsFirstResponder);
        AddTypedMethod(built, RegisterSelector("keyDown:"), KeepKey);
        AddTypedMethod(built, RegisterSelector("scrollWheel:"), KeepWheel);
        AddTypedMethod(built, RegisterSelector("mouseMoved:"), PlacePointer);
        AddTypedMethod(built, RegisterSelector("mouseExited:"), ForgetPointer);
        RegisterClass(built);
        return built;
    }();
    return s_Class;
}

// A view of the frame filling the window's content view, its first responder.
Object* AddKeyView(Object* window, Rect const& frame)
{
    Object* const view = Send<Object*>(CreateInstance(GetFillViewClass()), RegisterSelector("initWithFrame:"), frame);
    Send<void>(Send<Object*>(window, RegisterSelector("contentView")), RegisterSelector("addSubview:"), view);
    Send<void>(view, RegisterSelector("release"));
    Send<Bool>(window, RegisterSelector("makeFirstResponder:"), view);
    return view;
}

// Copies the text into the buffer of that size, cut to fit and ended by a NUL.
void CopyOut(std::string const& text, char* buffer, std::size_t size)
{
    if (size == 0)
        return;
    std::size_t const length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// An autorelease pool for the calls that the test makes as a host's.
class CPool
{
public:
    CPool()
        : m_Pool(Send<Object*>(CreateInstance(FindClass("NSAutoreleasePool")), RegisterSelector("init")))
    {
    }
    ~CPool() { Send<void>(m_Pool, RegisterSelector("release")); }
    CPool(CPool const&) = delete;
    CPool& operator=(CPool const&) = delete;

private:
    Object* m_Pool;
};

bool InstallX11()
{
    static bool const s_Installed = Platform::Cocoa::InstallWindowSystem(Platform::Cocoa::CreateX11WindowSystem());
    return s_Installed;
}

void SendText(Object* receiver, char const* message, char const* text)
{
    Object* const string = Platform::Cocoa::CreateString(text);
    Send<void>(receiver, RegisterSelector(message), string);
    Send<void>(string, RegisterSelector("release"));
}
}

// Opens the editor: a view of the colour (0xRRGGBB) at (x, 0), 40 by 30, in the parent window.
// False when no display can be had.
extern "C" __attribute__((visibility("default"))) bool X11ImageOpen(unsigned long parent, std::uint32_t colour, int x)
{
    if (!InstallX11() || s_Window != nullptr)
        return false;
    s_Red = double((colour >> 16U) & 0xFFU) / 255.0;
    s_Green = double((colour >> 8U) & 0xFFU) / 255.0;
    s_Blue = double(colour & 0xFFU) / 255.0;
    s_Window = Platform::Cocoa::CreateEmbeddingWindow(parent);
    if (s_Window == nullptr)
        return false;
    s_EditorView = AddKeyView(s_Window, Rect{{double(x), 0.0}, {40.0, 30.0}});
    s_PointerPlaced = false;
    CPool const pool;
    std::uint64_t const options = Platform::Cocoa::NSTrackingMouseEnteredAndExited |
                                  Platform::Cocoa::NSTrackingMouseMoved | Platform::Cocoa::NSTrackingActiveAlways |
                                  Platform::Cocoa::NSTrackingInVisibleRect;
    Object* const area = Send<Object*>(CreateInstance(Platform::Cocoa::GetAppKitClass("NSTrackingArea")),
                                       RegisterSelector("initWithRect:options:owner:userInfo:"), Rect{}, options,
                                       s_EditorView, static_cast<Object*>(nullptr));
    Send<void>(s_EditorView, RegisterSelector("addTrackingArea:"), area);
    Send<void>(area, RegisterSelector("release"));
    return true;
}

// Pops the editor's menu up at its top right corner, as its menu button does, and returns at
// once: it stands over the left part of an editor 60 pixels to the right. False without an
// editor or when the menu does not open.
extern "C" __attribute__((visibility("default"))) bool X11ImageOpenMenu()
{
    if (s_EditorView == nullptr)
        return false;
    CPool const pool;
    Object* const menu =
        Send<Object*>(CreateInstance(Platform::Cocoa::GetAppKitClass("NSMenu")), RegisterSelector("init"));
    for (char const* const title : {"Copy all", "Paste", "Reset"})
    {
        Object* const text = Platform::Cocoa::CreateString(title);
        Object* const empty = Platform::Cocoa::CreateString("");
        Send<Object*>(menu, RegisterSelector("addItemWithTitle:action:keyEquivalent:"), text, RegisterSelector("copy:"),
                      empty);
        Send<void>(text, RegisterSelector("release"));
        Send<void>(empty, RegisterSelector("release"));
    }
    Object* const title = Platform::Cocoa::CreateString("");
    Object* const cell = Send<Object*>(CreateInstance(Platform::Cocoa::GetAppKitClass("NSPopUpButtonCell")),
                                       RegisterSelector("initTextCell:pullsDown:"), title, kNo);
    Send<void>(title, RegisterSelector("release"));
    Send<void>(cell, RegisterSelector("setMenu:"), menu);
    Send<void>(cell, RegisterSelector("selectItemAtIndex:"), std::int64_t{0});
    bool const opened =
        Platform::Cocoa::BeginPopUpMenu(cell, Rect{{30.0, 20.0}, {10.0, 10.0}}, s_EditorView, [](Object*) {});
    Send<void>(cell, RegisterSelector("release"));
    Send<void>(menu, RegisterSelector("release"));
    return opened;
}

// Opens a dialog of the editor, as its settings are: a titled window of 120 by 80 whose top left
// is at (x, y) on the screen, a child of the editor's window, made key (it takes the focus once
// shown). False without an editor.
extern "C" __attribute__((visibility("default"))) bool X11ImageOpenDialog(int x, int y)
{
    if (s_Window == nullptr || s_Dialog != nullptr)
        return false;
    CPool const pool;
    Object* const screen =
        Send<Object*>(Platform::Cocoa::GetScreens(), RegisterSelector("objectAtIndex:"), std::int64_t{0});
    double const screenHeight = Send<Rect>(screen, RegisterSelector("frame")).m_Size.m_Height;
    s_Dialog = Send<Object*>(CreateInstance(Platform::Cocoa::GetAppKitClass("NSWindow")),
                             RegisterSelector("initWithContentRect:styleMask:backing:defer:"),
                             Rect{{double(x), screenHeight - double(y) - 80.0}, {120.0, 80.0}},
                             Platform::Cocoa::NSWindowStyleMaskTitled, Platform::Cocoa::NSBackingStoreBuffered, kNo);
    Send<void>(s_Window, RegisterSelector("addChildWindow:ordered:"), s_Dialog, Platform::Cocoa::NSWindowAbove);
    AddKeyView(s_Dialog, Rect{{0.0, 0.0}, {120.0, 80.0}});
    Send<void>(s_Dialog, RegisterSelector("makeKeyAndOrderFront:"), static_cast<Object*>(nullptr));
    return true;
}

// The keys heard since the last call, into the buffer of that size.
extern "C" __attribute__((visibility("default"))) void X11ImageTakeKeys(char* buffer, std::size_t size)
{
    CopyOut(s_Keys, buffer, size);
    s_Keys.clear();
}

// Copies the text as an editor's Copy does: false when the pasteboard refuses.
extern "C" __attribute__((visibility("default"))) bool X11ImageCopy(char const* text)
{
    CPool const pool;
    return InstallX11() && Platform::Cocoa::CopyTextToGeneralPasteboard(text);
}

// The pasteboard's types, one line each, as a menu asks them to offer Paste; then its text, as
// a Paste takes it (empty for none), into the buffers of that size.
extern "C" __attribute__((visibility("default"))) void X11ImageReadTypes(char* buffer, std::size_t size)
{
    CPool const pool;
    std::string lines;
    Object* const types = Send<Object*>(Platform::Cocoa::GetGeneralPasteboard(), RegisterSelector("types"));
    std::int64_t const count = Send<std::int64_t>(types, RegisterSelector("count"));
    for (std::int64_t index = 0; index < count; ++index)
    {
        Object* const type = Send<Object*>(types, RegisterSelector("objectAtIndex:"), index);
        lines += Send<char const*>(type, RegisterSelector("UTF8String"));
        lines += '\n';
    }
    CopyOut(lines, buffer, size);
}

extern "C" __attribute__((visibility("default"))) void X11ImagePaste(char* buffer, std::size_t size)
{
    CPool const pool;
    Object* const text = Send<Object*>(Platform::Cocoa::GetGeneralPasteboard(), RegisterSelector("stringForType:"),
                                       Platform::Cocoa::NSStringPboardType());
    CopyOut(text != nullptr ? Send<char const*>(text, RegisterSelector("UTF8String")) : "", buffer, size);
}

// The host's idle call: one pass of the image's run loop.
extern "C" __attribute__((visibility("default"))) void X11ImageIdle()
{
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
}

extern "C" __attribute__((visibility("default"))) void X11ImageClose()
{
    if (s_Dialog != nullptr)
        Send<void>(s_Dialog, RegisterSelector("close"));
    s_Dialog = nullptr;
    s_EditorView = nullptr;
    Send<void>(s_Window, RegisterSelector("close"));
    s_Window = nullptr;
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
}

// Runs an alert of the headline and the body with one "OK" button: runModal's answer, or 0
// when the image could not install its window system.
extern "C" __attribute__((visibility("default"))) std::int64_t X11ImageRunAlert(char const* headline, char const* body)
{
    if (!InstallX11())
        return 0;
    Object* const alert =
        Send<Object*>(CreateInstance(Platform::Cocoa::GetAppKitClass("NSAlert")), RegisterSelector("init"));
    SendText(alert, "setMessageText:", headline);
    SendText(alert, "setInformativeText:", body);
    std::int64_t const answer = Send<std::int64_t>(alert, RegisterSelector("runModal"));
    Send<void>(alert, RegisterSelector("release"));
    return answer;
}
