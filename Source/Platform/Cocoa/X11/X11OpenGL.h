#pragma once

#include "Platform/Cocoa/X11/X11Connection.h"

#include <memory>

// OpenGL over GLX for the X11 backend: frame-buffer configurations for pixel formats,
// compatibility contexts with a 1 × 1 pbuffer for use before any drawable, and the child
// windows that views draw into (their configuration's visual, a colormap of their own). Every
// GLX request runs under the connection's error guard. Internal to the X11 backend.
namespace Platform::Cocoa
{
// Null when the server has no GLX or no configuration fits.
// Thread: GUI.
std::unique_ptr<IGLPixelFormat> CreateX11GLPixelFormat(CX11Connection& connection, GLPixelFormatRequest const& request);
// A format made by CreateX11GLPixelFormat; null when GLX refuses.
// Thread: GUI.
std::unique_ptr<IGLContext> CreateX11GLContext(CX11Connection& connection, IGLPixelFormat const& format,
                                               IGLContext* shared);
// A child window of parent for drawing with contexts of the format, not mapped; null when
// the window cannot be made.
// Thread: GUI.
std::unique_ptr<IGLDrawable> CreateX11GLDrawable(CX11Connection& connection, Window parent,
                                                 IGLPixelFormat const& format, PixelRect const& geometry);
// Puts back what was current on the thread before the first of this image's contexts, when
// one of them is current.
// Thread: GUI.
void ClearCurrentX11GLContext(CX11Connection& connection);
}
