#pragma once

#include "Platform/Cocoa/WindowSystem.h"

#include <functional>
#include <memory>
#include <string>

// The X11 window system: Xlib, with Cairo blitting the roots' back buffers. The plug-ins
// install it; each image has its own display connection.
namespace Platform::Cocoa
{
struct X11WindowSystemSettings
{
    // Where the backend's messages go (a refused connection, an X error of ours, a host window
    // gone); stderr when empty.
    std::function<void(std::string const& message)> m_Log;
};

// The X11 backend, opening nothing yet. The first thread that asks IsUsableFromCurrentThread
// is its GUI thread (the thread of the host's editor opening): it opens the display named by
// DISPLAY then, once; without DISPLAY, when the server refuses (logged once) and on any other
// thread the backend answers that it cannot be used, and the caller touches no window system.
// Thread: any.
std::unique_ptr<IWindowSystem> CreateX11WindowSystem(X11WindowSystemSettings settings = {});
}
