#pragma once

#include "Platform/Cocoa/X11/X11Connection.h"
#include "Platform/Cocoa/X11/X11WindowManagerHints.h"

#include <memory>
#include <optional>

// The X window of one root: a child of the host's parent window (its visual and depth) or a
// top-level window on the screen's root window (the default visual and depth). Its back
// buffer is blitted through a Cairo Xlib surface made for each blit, so that no graphics
// resource of ours outlives a request section. Internal to the X11 backend.
namespace Platform::Cocoa
{
class CX11Surface : public IRootSurface, public IX11EventTarget
{
public:
    enum class Kind
    {
        Embedded,
        TopLevel,
    };

    // A window that could not be made is dead from the start: it takes calls and does nothing.
    // Thread: GUI.
    CX11Surface(CX11Connection& connection, Kind kind, Window parent, PixelRect const& geometry);
    ~CX11Surface() override;
    CX11Surface(CX11Surface const&) = delete;
    CX11Surface& operator=(CX11Surface const&) = delete;

    void SetGeometry(PixelRect const& geometry) override;
    void SetVisible(bool visible) override;
    void Blit(std::uint32_t const* pixels, int width, int height, int rowBytes, PixelRect const* rects,
              int count) override;
    void SetInputListener(InputListener listener) override { m_InputListener = std::move(listener); }
    void SetExposeListener(ExposeListener listener) override { m_ExposeListener = std::move(listener); }
    void RequestKeyboardFocus() override;
    bool HoldsManagedFocus() override;
    void SetTopLevelStyle(TopLevelStyle const& style) override;
    void SetCloseListener(CloseListener listener) override { m_CloseListener = std::move(listener); }
    void SetGeometryListener(GeometryListener listener) override { m_GeometryListener = std::move(listener); }
    bool GrabInput() override;
    void ReleaseInput() override;
    bool IsGrabbed() const override { return m_Grabbed && IsUsable(); }
    // Sends the key event to the root of another copy in the program that the pointer is in,
    // found by the mark of the program's windows on the way down from the screen's root.
    bool PassKeyToOtherCopy() override;
    std::unique_ptr<IGLDrawable> CreateGLDrawable(IGLPixelFormat const& format, PixelRect const& geometry) override;
    // The X window, once the server has handled every request of ours (XSync): another
    // connection may then make windows inside it.
    std::uintptr_t GetWindowSystemId() override;

    void HandleEvent(XEvent const& event) override;
    void MarkDead() override { m_Dead = true; }

private:
    bool IsUsable() const { return !m_Dead && m_Connection.IsAlive(); }
    // Runs a copy of the listener: it may destroy this surface.
    template <typename Listener, typename... Arguments>
    static void Notify(Listener const& listener, Arguments const&... arguments)
    {
        if (!listener)
            return;
        Listener const copy = listener;
        copy(arguments...);
    }
    void HandleClientMessage(XClientMessageEvent const& message);
    // A top-level window's new place, read back in the root window's coordinates: a
    // reparenting window manager reports it relative to its frame.
    void HandleConfigure(XConfigureEvent const& event);
    // A top-level window that took the focus gives it back as it goes.
    void ReturnFocus();
    // Tells the input listener that the pointer came in at the place of a wheel notch or a key
    // that arrived while the pointer was in the window without a move since it came in: an
    // entry and a move. False when the listener destroyed the surface meanwhile.
    bool PlacePointer(XEvent const& event);

    CX11Connection& m_Connection;
    InputListener m_InputListener;
    ExposeListener m_ExposeListener;
    CloseListener m_CloseListener;
    GeometryListener m_GeometryListener;
    // A top-level window's only.
    std::optional<CX11WindowManagerHints> m_Hints;
    Kind m_Kind;
    Window m_Window = None;
    // The input method's context of the window, when an input method is open; made on the
    // window's first focus or key press.
    XIC m_InputContext = nullptr;
    bool m_InputContextMade = false;
    Visual* m_Visual = nullptr;
    // Where the window is, as set or as last read back; m_Width and m_Height are its sides.
    PixelRect m_Geometry;
    int m_Width = 1;
    int m_Height = 1;
    // The request of our last move or resize: notices from before it are stale.
    unsigned long m_ConfigureSerial = 0;
    bool m_Dead = false;
    bool m_Mapped = false;
    bool m_Grabbed = false;
    // A focus asked for before the window could take it (a top-level window not yet shown).
    bool m_FocusWanted = false;
    // The window that had the focus when a top-level window of ours took it.
    Window m_PreviousFocus = None;
    // The pointer came into the window (not at a grab's start) and has not moved since. The
    // server sends no move when a window over ours went away or another client's grab ended
    // (a menu of another copy of the framework), and the views find what the wheel and the
    // keys act on from the moves.
    bool m_PointerUnplaced = false;
    // The key event that the input listener hears, during its call.
    XKeyEvent const* m_HeardKey = nullptr;
    // Expires with the surface, which the input listener may destroy.
    std::shared_ptr<char> const m_Lifetime = std::make_shared<char>();
};
}
