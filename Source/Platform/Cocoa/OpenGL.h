#pragma once

#include "Platform/ObjC/Types.h"

#include <cstdint>

// AppKit's OpenGL classes as classes of this image's runtime, over the window system's OpenGL
// (GLX under X11; the in-memory window system has none): NSOpenGLPixelFormat
// (initWithAttributes:) and NSOpenGLContext (initWithFormat:shareContext:, setView:, view,
// update, makeCurrentContext, flushBuffer, clearDrawable). A context attached to a view draws
// into a window of its own above the view's root, at the view's place, shown while the view is;
// it follows the view's frame, hidden state and root as they change, and an exposure of it
// marks the view as needing display. The README maps every message.
// Thread: GUI.
namespace Platform::Cocoa
{
// NSOpenGLPixelFormatAttribute values of the zero-terminated list of initWithAttributes: (a
// pointer to std::uint32_t items, passed as void const*). The sizes take a value after them;
// Accelerated and NoRecovery are hints without effect; any other attribute makes the format nil.
inline constexpr std::uint32_t NSOpenGLPFADoubleBuffer = 5;
inline constexpr std::uint32_t NSOpenGLPFAAlphaSize = 11;
inline constexpr std::uint32_t NSOpenGLPFADepthSize = 12;
inline constexpr std::uint32_t NSOpenGLPFAStencilSize = 13;
inline constexpr std::uint32_t NSOpenGLPFASampleBuffers = 55;
inline constexpr std::uint32_t NSOpenGLPFASamples = 56;
inline constexpr std::uint32_t NSOpenGLPFANoRecovery = 72;
inline constexpr std::uint32_t NSOpenGLPFAAccelerated = 73;

// [NSOpenGLContext clearCurrentContext]: none of this image's contexts stays current on the
// thread; what was current before the first of them was made current (a host's context, or
// none) is current again.
// Thread: GUI.
void ClearCurrentOpenGLContext();

// [NSOpenGLContext currentContext]: the context made current last and not cleared since, not
// retained for the caller; nil for none.
// Thread: GUI.
Platform::ObjC::Object* GetCurrentOpenGLContext();

// For tests of the pixel-format fallbacks: the next count initWithAttributes: answer nil, as on
// a machine that offers none of their configurations. 0 ends it.
// Thread: GUI.
void RefuseOpenGLPixelFormats(int count);
}
