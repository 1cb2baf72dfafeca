#pragma once

#include "Platform/ObjC/Types.h"

#include <cstdint>

// AppKit's application, screen, window and view classes as classes of this image's runtime,
// built on first use over the window system of WindowSystem.h: NSResponder, NSView, NSWindow,
// NSScreen, NSApplication, NSGraphicsContext, and VelaHostView (the flipped view that stands
// for a foreign host window inside its embedding window). Run-time subclasses, added methods
// and class swaps work on them; their own algorithms (conversion, display, hit testing,
// responder changes) ask isFlipped, isOpaque, hitTest:, drawRect: and the responder methods
// through the runtime. Class-level calls are plain functions. The README maps every message.
// Thread: views outside any window may be made and changed on any thread; windows, views in a
// window and the display pass belong to the GUI thread, the one the window system may be
// used from.
namespace Platform::Cocoa
{
// NSWindow style masks (stored; the window manager's decorations come with the X11 backend).
inline constexpr std::int64_t NSWindowStyleMaskBorderless = 0;
inline constexpr std::int64_t NSWindowStyleMaskTitled = 1 << 0;
inline constexpr std::int64_t NSWindowStyleMaskClosable = 1 << 1;
inline constexpr std::int64_t NSWindowStyleMaskMiniaturizable = 1 << 2;
inline constexpr std::int64_t NSWindowStyleMaskResizable = 1 << 3;

// Window levels: CGWindowLevelForKey of the normal key and of the screen-saver key (13).
inline constexpr std::int64_t NSNormalWindowLevel = 0;
inline constexpr std::int64_t kCGScreenSaverWindowLevel = 1000;

// NSBackingStoreBuffered, the only backing there is.
inline constexpr std::int64_t NSBackingStoreBuffered = 2;

// addSubview:positioned:relativeTo: orderings.
inline constexpr std::int64_t NSWindowBelow = -1;
inline constexpr std::int64_t NSWindowAbove = 1;

// What runModalForWindow: answers after stopModal.
inline constexpr std::int64_t NSModalResponseStop = -1000;

// Builds the AppKit classes when they are not built yet (and the Foundation ones); every
// call below does so too.
// Thread: any.
void EnsureAppKit();

// NSApplicationLoad: builds the classes and the shared application; opens nothing (the window
// system is opened on the GUI thread when a root first needs it). Answers YES, every time.
// Thread: any.
Platform::ObjC::Bool ApplicationLoad();

// NSApp: the shared NSApplication, not retained for the caller.
// Thread: any.
Platform::ObjC::Object* GetApplication();

// The registered AppKit class of that name ("NSView", "NSWindow"...): what [NSView alloc]
// instantiates with CreateInstance.
// Thread: any.
Platform::ObjC::Class* GetAppKitClass(char const* name);

// [NSScreen screens]: an autoreleased NSArray holding the window system's one screen (its
// frame at (0, 0), the reference of every screen conversion); empty without a window system
// usable from this thread.
// Thread: GUI, inside an autorelease pool.
Platform::ObjC::Object* GetScreens();

// The embedding window of a foreign host surface (OpenHostSurface's handle): untitled, no
// close box, its frame the surface's geometry, following its resizes; its content view is a
// VelaHostView. Released when closed, as every window. Null when the window system gives no
// surface for the handle.
// Thread: GUI.
Platform::ObjC::Object* CreateEmbeddingWindow(std::uintptr_t hostHandle);

// [NSGraphicsContext currentContext]: the context of the drawRect: that is running, else nil.
// Its "graphicsPort" answers the Platform::Graphics::CNativeContext* as a void*.
// Thread: GUI.
Platform::ObjC::Object* GetCurrentGraphicsContext();
}
