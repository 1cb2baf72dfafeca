// A stand-in plug-in image with the X11 window system: it opens an editor (one view filling
// a colour) in a parent window that the test gives, runs idle passes and closes it, and runs
// alerts, with its own runtime, run loop and display connection. The test loads two copies
// into one process. The editor's view and a dialog's take the keys and keep what they hear;
// the general pasteboard copies and pastes text as an editor's panel does.
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Foundation.h"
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
// Who heard each key press since the last X11ImageTakeKeys: "editor" or "dialog", a line each.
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

void KeepKey(Object* self, Selector, Object*)
{
    s_Keys += self == s_EditorView ? "editor\n" : "dialog\n";
}

Class* GetFillViewClass()
{
    static Class* const s_Class = []
    {
        Class* const built = AllocateClass(Platform::Cocoa::GetAppKitClass("NSView"), "FillView");
        AddTypedMethod(built, RegisterSelector("drawRect:"), FillBounds);
        AddTypedMethod(built, RegisterSelector("acceptsFirstResponder"), AcceptsFirstResponder);
        AddTypedMethod(built, RegisterSelector("keyDown:"), KeepKey);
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
    return true;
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
