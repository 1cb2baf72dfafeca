// A stand-in plug-in image with the X11 window system: it opens an editor (one view filling
// a colour) in a parent window that the test gives, runs idle passes and closes it, and runs
// alerts, with its own runtime, run loop and display connection. The test loads two copies
// into one process.
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/Cocoa/X11/X11WindowSystem.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Drawing.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/TypedMethods.h"

#include <cstdint>

namespace
{
using namespace Platform::ObjC;

double s_Red = 0.0;
double s_Green = 0.0;
double s_Blue = 0.0;
Object* s_Window = nullptr;

void FillBounds(Object* self, Selector, Rect)
{
    auto* const port = static_cast<Platform::Graphics::CNativeContext*>(
        Send<void*>(Platform::Cocoa::GetCurrentGraphicsContext(), RegisterSelector("graphicsPort")));
    Rect const bounds = Send<Rect>(self, RegisterSelector("bounds"));
    Platform::Graphics::SetFillColor(port, s_Red, s_Green, s_Blue);
    Platform::Graphics::FillRect(
        port, {bounds.m_Origin.m_X, bounds.m_Origin.m_Y, bounds.m_Size.m_Width, bounds.m_Size.m_Height});
}

Class* GetFillViewClass()
{
    static Class* const s_Class = []
    {
        Class* const built = AllocateClass(Platform::Cocoa::GetAppKitClass("NSView"), "FillView");
        AddTypedMethod(built, RegisterSelector("drawRect:"), FillBounds);
        RegisterClass(built);
        return built;
    }();
    return s_Class;
}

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
    Object* const view = Send<Object*>(CreateInstance(GetFillViewClass()), RegisterSelector("initWithFrame:"),
                                       Rect{{double(x), 0.0}, {40.0, 30.0}});
    Send<void>(Send<Object*>(s_Window, RegisterSelector("contentView")), RegisterSelector("addSubview:"), view);
    Send<void>(view, RegisterSelector("release"));
    return true;
}

// The host's idle call: one pass of the image's run loop.
extern "C" __attribute__((visibility("default"))) void X11ImageIdle()
{
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
}

extern "C" __attribute__((visibility("default"))) void X11ImageClose()
{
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
