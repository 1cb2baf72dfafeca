/*
 * Turns a top-level window's style into the X properties, attributes and messages that window
 * managers read. SetStyle compares the new style with the one kept from the call before and
 * resends the type, functions, states and opacity only where they differ, while both titles and
 * the transient hint are written on every call. States of a shown window are also requested by
 * message through the root window. The class sends its requests on the connection's display, and
 * failures of a vanished window are left to the error guard that the caller holds.
 */
#include "Platform/Cocoa/X11/X11WindowManagerHints.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cmath>
#include <vector>

namespace Platform::Cocoa
{
namespace
{
// _MOTIF_WM_HINTS: the functions field says what the window manager offers (moving, and
// closing where the window has a close box; never resizing, minimising or maximising).
long constexpr kMotifHintsFunctions = 1L << 0;
long constexpr kMotifFunctionMove = 1L << 2;
long constexpr kMotifFunctionClose = 1L << 5;
// _NET_WM_STATE client messages.
long constexpr kNetStateRemove = 0;
long constexpr kNetStateAdd = 1;
// _NET_WM_WINDOW_OPACITY of an opaque window.
double constexpr kOpaque = 4294967295.0;
}

// The default style is applied at once, while m_Applied is still false, so every property is
// written and later calls have a known state to compare with.
CX11WindowManagerHints::CX11WindowManagerHints(CX11Connection& connection, Window window)
    : m_Connection(connection)
    , m_Window(window)
{
    Atom deleteWindow = m_Connection.GetAtom("WM_DELETE_WINDOW");
    XSetWMProtocols(m_Connection.GetDisplay(), m_Window, &deleteWindow, 1);
    SetStyle({}, false);
}

void CX11WindowManagerHints::SetStyle(TopLevelStyle const& style, bool shown)
{
    Display* const display = m_Connection.GetDisplay();
    bool const first = !m_Applied;
    // A copy, because m_Style is replaced before IsOverrideRedirect and SetStates read it; they
    // must see the new style, and the comparisons below need the old one.
    TopLevelStyle const old = m_Style;
    m_Style = style;
    m_Applied = true;
    if (first || old.m_Kind != style.m_Kind)
    {
        XSetWindowAttributes attributes{};
        // The server looks at this flag when it handles a map request, so it must be set before
        // mapping for the window manager to leave the window alone.
        attributes.override_redirect = IsOverrideRedirect() ? True : False;
        XChangeWindowAttributes(display, m_Window, CWOverrideRedirect, &attributes);
        char const* const typeName = style.m_Kind == TopLevelKind::PopUpMenu ? "_NET_WM_WINDOW_TYPE_POPUP_MENU"
                                     : style.m_Kind == TopLevelKind::ToolTip ? "_NET_WM_WINDOW_TYPE_TOOLTIP"
                                     : style.m_Kind == TopLevelKind::Dialog  ? "_NET_WM_WINDOW_TYPE_DIALOG"
                                     : style.m_Kind == TopLevelKind::Utility ? "_NET_WM_WINDOW_TYPE_UTILITY"
                                                                             : "_NET_WM_WINDOW_TYPE_NORMAL";
        Atom const type = m_Connection.GetAtom(typeName);
        XChangeProperty(display, m_Window, m_Connection.GetAtom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char const*>(&type), 1);
    }
    if (first || old.m_Closable != style.m_Closable)
    {
        // A closable window gets 4 | 32 = 36, any other one 4. The flags word in front marks only
        // the functions field as valid, so the three zeros after it are ignored.
        long const functions = kMotifFunctionMove | (style.m_Closable ? kMotifFunctionClose : 0L);
        long const motifHints[5] = {kMotifHintsFunctions, functions, 0, 0, 0};
        Atom const motif = m_Connection.GetAtom("_MOTIF_WM_HINTS");
        XChangeProperty(display, m_Window, motif, motif, 32, PropModeReplace,
                        reinterpret_cast<unsigned char const*>(motifHints), 5);
    }
    // The title goes out twice: as UTF-8 here and as Latin-1 in WM_NAME below, for programs that
    // read only the older property. Lengths are in bytes and no terminator is sent.
    XChangeProperty(display, m_Window, m_Connection.GetAtom("_NET_WM_NAME"), m_Connection.GetAtom("UTF8_STRING"), 8,
                    PropModeReplace, reinterpret_cast<unsigned char const*>(style.m_Title.data()),
                    static_cast<int>(style.m_Title.size()));
    std::string const latin1 = Utf8ToLatin1(style.m_Title.data(), style.m_Title.size());
    XChangeProperty(display, m_Window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<unsigned char const*>(latin1.data()), static_cast<int>(latin1.size()));
    // A pop-up menu's or a tooltip's too, which the window manager never reads: it tells
    // everybody else (a compositor, a test) which editor's window the window belongs to.
    Window const editor =
        FindEditorTopLevel(style.m_Editor != 0 ? Window(style.m_Editor) : m_Connection.GetEditorParent());
    // The style's own editor comes first, and 0 falls back to the connection's editor parent. With
    // no window found the property is deleted, or the hint of an earlier call would keep pointing
    // at the old editor.
    if (editor != None)
        XSetTransientForHint(display, m_Window, editor);
    else
        XDeleteProperty(display, m_Window, XA_WM_TRANSIENT_FOR);
    if (first || old.m_Modal != style.m_Modal || old.m_Above != style.m_Above)
        SetStates(old, shown && !first);
    if (first || old.m_Opacity != style.m_Opacity)
        SetOpacity(style.m_Opacity);
}

// Expects m_Style to hold the new style already. The property is always rewritten as a whole;
// messages go out only for a shown window.
void CX11WindowManagerHints::SetStates(TopLevelStyle const& old, bool shown)
{
    Display* const display = m_Connection.GetDisplay();
    Atom const state = m_Connection.GetAtom("_NET_WM_STATE");
    struct StateAtom
    {
        Atom m_Atom;
        bool m_Was;
        bool m_Is;
    };
    StateAtom const states[] = {
        {m_Connection.GetAtom("_NET_WM_STATE_MODAL"), old.m_Modal, m_Style.m_Modal},
        {m_Connection.GetAtom("_NET_WM_STATE_ABOVE"), old.m_Above, m_Style.m_Above},
    };
    std::vector<Atom> atoms;
    for (StateAtom const& item : states)
    {
        if (item.m_Is)
            atoms.push_back(item.m_Atom);
    }
    // An absent property means that no state is set, so an empty list deletes it.
    if (atoms.empty())
        XDeleteProperty(display, m_Window, state);
    else
        XChangeProperty(display, m_Window, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char const*>(atoms.data()), static_cast<int>(atoms.size()));
    if (!shown)
        return;
    // The window manager owns the state of a mapped window: each change is asked through the root.
    for (StateAtom const& item : states)
    {
        // If modal goes from false to true while above stays true, the property lists both states
        // but a single message is sent, adding modal.
        if (item.m_Was == item.m_Is)
            continue;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = m_Window;
        event.xclient.message_type = state;
        event.xclient.format = 32;
        // The first item is the action and the second the state. The items left at zero by the
        // initialiser say that no second state is changed.
        event.xclient.data.l[0] = item.m_Is ? kNetStateAdd : kNetStateRemove;
        event.xclient.data.l[1] = static_cast<long>(item.m_Atom);
        // The event is sent to the root window with the substructure masks because the window
        // manager selects those there; sent to our own window, it would not reach it.
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    }
}

void CX11WindowManagerHints::SetOpacity(double opacity)
{
    Display* const display = m_Connection.GetDisplay();
    Atom const property = m_Connection.GetAtom("_NET_WM_WINDOW_OPACITY");
    // Written as a negation so that NaN counts as opaque too, along with 1.0 and above. Opaque is
    // expressed by having no property.
    if (!(opacity < 1.0))
    {
        XDeleteProperty(display, m_Window, property);
        return;
    }
    // CARDINAL items travel as longs in Xlib, whatever their 32-bit format.
    unsigned long const value = static_cast<unsigned long>(std::lround(std::fmax(opacity, 0.0) * kOpaque));
    // An opacity of 0.25 gives 1073741823.75, rounded to 1073741824; a negative one is raised to 0
    // first.
    XChangeProperty(display, m_Window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char const*>(&value), 1);
}

// Equal minimum and maximum sizes keep the user from resizing the window. The hints therefore have
// to follow each size change, or the window manager would hold the window to the old size.
// USPosition presents the place as the user's choice, which window managers tend to respect over
// their own placement.
void CX11WindowManagerHints::SetPlacement(PixelRect const& geometry)
{
    if (IsOverrideRedirect())
        return;
    XSizeHints hints{};
    hints.flags = PPosition | USPosition | PMinSize | PMaxSize;
    hints.x = geometry.m_X;
    hints.y = geometry.m_Y;
    hints.min_width = hints.max_width = geometry.m_Width;
    hints.min_height = hints.max_height = geometry.m_Height;
    XSetWMNormalHints(m_Connection.GetDisplay(), m_Window, &hints);
}

// Walks from the given window towards the root, asking the server at each step. With a frame on
// the root, the host's managed window in the frame and the editor's parent in that, the second
// step finds WM_STATE and returns the host's window, not the frame.
Window CX11WindowManagerHints::FindEditorTopLevel(Window parent)
{
    if (parent == None)
        return None;
    Display* const display = m_Connection.GetDisplay();
    Atom const managed = m_Connection.GetAtom("WM_STATE");
    Window found = None;
    for (Window current = parent; current != None;)
    {
        Window root = None;
        Window above = None;
        Window* children = nullptr;
        unsigned count = 0;
        // Fails when a window on the way has been destroyed; None then makes SetStyle drop the
        // transient hint.
        if (XQueryTree(display, current, &root, &above, &children, &count) == 0)
            return None;
        // Only the root and the parent are wanted, but Xlib allocates the child list anyway and
        // leaves freeing it to the caller.
        if (children != nullptr)
            XFree(children);
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        // A length of zero asks whether the property exists without fetching its contents: the
        // type stays None when it does not. Xlib may still allocate a buffer, hence the XFree
        // below.
        if (XGetWindowProperty(display, current, managed, 0, 0, False, AnyPropertyType, &type, &format, &items, &left,
                               &data) == Success &&
            type != None)
            found = current;
        if (data != nullptr)
            XFree(data);
        if (found != None)
            return found;
        // Reached only when the window has no WM_STATE, as when no window manager runs: the child
        // of the root is then the best answer.
        if (above == root)
            return current;
        // The root window has no parent, so a walk that starts at the root ends here and returns
        // None.
        current = above;
    }
    return None;
}
}
