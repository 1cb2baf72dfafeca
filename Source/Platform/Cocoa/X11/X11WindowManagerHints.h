#pragma once

#include "Platform/Cocoa/X11/X11Connection.h"

// The window-manager side of one top-level window of ours: the hints its owner asks for.
// Internal to the X11 backend.
namespace Platform::Cocoa
{
class CX11WindowManagerHints
{
public:
    // Sets the close protocol, so that a close box sends a request instead of the window
    // manager ending our whole connection.
    // Thread: GUI, inside an error guard.
    CX11WindowManagerHints(CX11Connection& connection, Window window);

    // Title, window type, Motif functions, modal and above states and opacity,
    // override-redirect for a pop-up menu and a tooltip, transient for the window holding the
    // editor that the window stands over. A shown window's states change through the window
    // manager.
    // Thread: GUI, inside an error guard.
    void SetStyle(TopLevelStyle const& style, bool shown);
    // The place and the fixed size of a managed window.
    // Thread: GUI, inside an error guard.
    void SetPlacement(PixelRect const& geometry);
    // A pop-up menu or a tooltip, which the window manager never sees.
    // Thread: GUI.
    bool IsOverrideRedirect() const
    {
        return m_Style.m_Kind == TopLevelKind::PopUpMenu || m_Style.m_Kind == TopLevelKind::ToolTip;
    }

private:
    // The top-level window of a host's editor, found upward from the editor's parent window:
    // the ancestor that the window manager manages (WM_STATE), else the one on the root window.
    Window FindEditorTopLevel(Window parent);
    // The states of the style now, changed from the old one's.
    void SetStates(TopLevelStyle const& old, bool shown);
    void SetOpacity(double opacity);

    CX11Connection& m_Connection;
    Window const m_Window;
    TopLevelStyle m_Style;
    bool m_Applied = false;
};
}
