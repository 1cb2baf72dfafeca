#pragma once

#include "Platform/Cocoa/X11Connection.h"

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

    void HandleEvent(XEvent const& event) override;
    void MarkDead() override { m_Dead = true; }

private:
    bool IsUsable() const { return !m_Dead && m_Connection.IsAlive(); }
    void SetTopLevelHints();
    bool CanTakeFocus() const;
    // A top-level window that took the focus gives it back as it goes.
    void ReturnFocus();

    CX11Connection& m_Connection;
    InputListener m_InputListener;
    ExposeListener m_ExposeListener;
    Kind m_Kind;
    Window m_Window = None;
    Visual* m_Visual = nullptr;
    int m_Width = 1;
    int m_Height = 1;
    bool m_Dead = false;
    // A focus asked for before the window could take it (a top-level window not yet shown).
    bool m_FocusWanted = false;
    // The window that had the focus when a top-level window of ours took it.
    Window m_PreviousFocus = None;
};
}
