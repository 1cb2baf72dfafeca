#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// The window system under the AppKit stand-in, behind one small interface. Views are not
// window-system windows: only roots are (a top-level window's content, or a view added
// directly into a foreign host view), each with its own surface that the display pass blits
// its back buffer into. A backend is chosen once per image, before its first use.
namespace Platform::Cocoa
{
// A rectangle of whole pixels, top-left origin, y downwards: on the screen for top-level
// surfaces, in the host surface for child surfaces, in the back buffer for blits.
struct PixelRect
{
    int m_X = 0;
    int m_Y = 0;
    int m_Width = 0;
    int m_Height = 0;
};

// The window-system side of a root: a top-level window or a child of a foreign host surface.
// Made, moved and destroyed by the stand-in on the GUI thread.
class IRootSurface
{
public:
    virtual ~IRootSurface() = default;

    // Thread: GUI.
    virtual void SetGeometry(PixelRect const& geometry) = 0;
    // Thread: GUI.
    virtual void SetVisible(bool visible) = 0;
    // Copies the dirty rectangles of the back buffer (32-bit premultiplied pixels, width by
    // height, rowBytes per row) onto the surface; one call per display pass.
    // Thread: GUI.
    virtual void Blit(std::uint32_t const* pixels, int width, int height, int rowBytes, PixelRect const* rects,
                      int count) = 0;
};

// A window of another program that views are embedded into (the host's editor window). It
// only gives its geometry and tells of resizes; embedded views get child surfaces of it.
class IHostSurface
{
public:
    using ResizeListener = std::function<void()>;

    virtual ~IHostSurface() = default;

    // Where the surface is on the screen, and its size.
    // Thread: GUI.
    virtual PixelRect GetGeometry() const = 0;
    // The listener runs on the GUI thread after the host moved or resized the surface; an
    // empty one stops the notices.
    // Thread: GUI.
    virtual void SetResizeListener(ResizeListener listener) = 0;
    // A child surface placed by geometry inside this surface; null when none can be made.
    // Thread: GUI.
    virtual std::unique_ptr<IRootSurface> CreateChildSurface(PixelRect const& geometry) = 0;
};

// One window system: the screen, surfaces for roots, the cursor.
class IWindowSystem
{
public:
    virtual ~IWindowSystem() = default;

    // Whether the window system may be used from the calling thread: never from another
    // thread than the GUI thread.
    // Thread: any.
    virtual bool IsUsableFromCurrentThread() const = 0;
    // The first screen's size in pixels.
    // Thread: GUI.
    virtual int GetScreenWidth() const = 0;
    // Thread: GUI.
    virtual int GetScreenHeight() const = 0;
    // Thread: GUI.
    virtual void ShowCursor() = 0;
    // A top-level surface, hidden until SetVisible; null when none can be made.
    // Thread: GUI.
    virtual std::unique_ptr<IRootSurface> CreateTopLevelSurface(PixelRect const& geometry) = 0;
    // The foreign surface that a host handed over (an X window id for X11); null for a
    // handle that names none.
    // Thread: GUI.
    virtual std::unique_ptr<IHostSurface> OpenHostSurface(std::uintptr_t handle) = 0;
};

// Chooses this image's window system. False, keeping the first, for null, once one has been
// chosen, and once GetWindowSystem was asked. Tests install the in-memory one before anything
// of the AppKit stand-in runs.
// Thread: any. Takes the choice's lock.
bool InstallWindowSystem(std::unique_ptr<IWindowSystem> windowSystem);

// The chosen window system, fixed from now on; null when none was installed (no default
// backend exists yet). Callers use it only where IsUsableFromCurrentThread answers true.
// Thread: any. Takes the choice's lock.
IWindowSystem* GetWindowSystem();
}
