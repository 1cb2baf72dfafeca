#include "Platform/Cocoa/X11Surface.h"
#include "Platform/Cocoa/X11Input.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cairo-xlib.h>
#include <cairo.h>

namespace Platform::Cocoa
{
namespace
{
// X windows have at least one pixel each way; an empty root keeps a one-pixel window.
int ToWindowSide(int side)
{
    return std::clamp(side, 1, 32767);
}

// _MOTIF_WM_HINTS: the functions field says what the window manager offers (move only).
long constexpr kMotifHintsFunctions = 1L << 0;
long constexpr kMotifFunctionMove = 1L << 2;
}

CX11Surface::CX11Surface(CX11Connection& connection, Kind kind, Window parent, PixelRect const& geometry)
    : m_Connection(connection)
    , m_Kind(kind)
    , m_Width(ToWindowSide(geometry.m_Width))
    , m_Height(ToWindowSide(geometry.m_Height))
{
    if (!m_Connection.IsAlive())
    {
        m_Dead = true;
        return;
    }
    Display* const display = m_Connection.GetDisplay();
    CX11ErrorGuard const guard(m_Connection);
    XWindowAttributes parentAttributes{};
    if (XGetWindowAttributes(display, parent, &parentAttributes) == 0)
    {
        m_Dead = true;
        return;
    }
    XSetWindowAttributes attributes{};
    // No background: the server leaves what was there until the blit, instead of a flash of
    // another colour; the blit's top-left content stays put when the window grows.
    attributes.background_pixmap = None;
    attributes.bit_gravity = NorthWestGravity;
    attributes.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | EnterWindowMask | LeaveWindowMask | KeyPressMask | KeyReleaseMask |
                            FocusChangeMask;
    unsigned long const mask = CWBackPixmap | CWBitGravity | CWEventMask;
    m_Visual = parentAttributes.visual;
    m_Window = XCreateWindow(display, parent, geometry.m_X, geometry.m_Y, unsigned(m_Width), unsigned(m_Height), 0,
                             CopyFromParent, InputOutput, CopyFromParent, mask, &attributes);
    if (m_Window == None)
    {
        m_Dead = true;
        return;
    }
    m_Connection.Register(m_Window, this);
    if (kind == Kind::TopLevel)
        SetTopLevelHints();
}

CX11Surface::~CX11Surface()
{
    if (m_Window == None)
        return;
    m_Connection.Unregister(m_Window);
    if (!IsUsable())
        return;
    CX11ErrorGuard const guard(m_Connection);
    ReturnFocus();
    XDestroyWindow(m_Connection.GetDisplay(), m_Window);
}

bool CX11Surface::CanTakeFocus() const
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(m_Connection.GetDisplay(), m_Window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

void CX11Surface::RequestKeyboardFocus()
{
    if (!IsUsable())
        return;
    CX11ErrorGuard const guard(m_Connection);
    // Only a viewable window takes the focus; a top-level one takes it once shown.
    if (!CanTakeFocus())
    {
        m_FocusWanted = m_Kind == Kind::TopLevel;
        return;
    }
    m_FocusWanted = false;
    Display* const display = m_Connection.GetDisplay();
    if (m_Kind == Kind::TopLevel)
    {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        if (focus != m_Window)
            m_PreviousFocus = focus;
    }
    XSetInputFocus(display, m_Window, RevertToParent, CurrentTime);
}

void CX11Surface::ReturnFocus()
{
    Display* const display = m_Connection.GetDisplay();
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (m_PreviousFocus == None || focus != m_Window)
        return;
    // The window that had it may be gone: then the server's revert rule places the focus.
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, m_PreviousFocus, &attributes) != 0 && attributes.map_state == IsViewable)
        XSetInputFocus(display, m_PreviousFocus, RevertToParent, CurrentTime);
    m_PreviousFocus = None;
}

void CX11Surface::SetTopLevelHints()
{
    Display* const display = m_Connection.GetDisplay();
    // A close box sends a request, which the window's owner answers; without the protocol the
    // window manager would end our whole connection.
    Atom deleteWindow = m_Connection.GetAtom("WM_DELETE_WINDOW");
    XSetWMProtocols(display, m_Window, &deleteWindow, 1);
    Atom const normal = m_Connection.GetAtom("_NET_WM_WINDOW_TYPE_NORMAL");
    XChangeProperty(display, m_Window, m_Connection.GetAtom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char const*>(&normal), 1);
    long const motifHints[5] = {kMotifHintsFunctions, kMotifFunctionMove, 0, 0, 0};
    Atom const motif = m_Connection.GetAtom("_MOTIF_WM_HINTS");
    XChangeProperty(display, m_Window, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<unsigned char const*>(motifHints), 5);
    SetGeometry({0, 0, m_Width, m_Height});
}

void CX11Surface::SetGeometry(PixelRect const& geometry)
{
    if (!IsUsable())
        return;
    m_Width = ToWindowSide(geometry.m_Width);
    m_Height = ToWindowSide(geometry.m_Height);
    CX11ErrorGuard const guard(m_Connection);
    Display* const display = m_Connection.GetDisplay();
    XMoveResizeWindow(display, m_Window, geometry.m_X, geometry.m_Y, unsigned(m_Width), unsigned(m_Height));
    // A fixed size and the asked place for the window manager of a top-level window; a child
    // of the host's window ignores them.
    XSizeHints hints{};
    hints.flags = PPosition | USPosition | PMinSize | PMaxSize;
    hints.x = geometry.m_X;
    hints.y = geometry.m_Y;
    hints.min_width = hints.max_width = m_Width;
    hints.min_height = hints.max_height = m_Height;
    XSetWMNormalHints(display, m_Window, &hints);
}

void CX11Surface::SetVisible(bool visible)
{
    if (!IsUsable())
        return;
    CX11ErrorGuard const guard(m_Connection);
    if (visible)
    {
        XMapWindow(m_Connection.GetDisplay(), m_Window);
        return;
    }
    ReturnFocus();
    XUnmapWindow(m_Connection.GetDisplay(), m_Window);
}

void CX11Surface::Blit(std::uint32_t const* pixels, int width, int height, int rowBytes, PixelRect const* rects,
                       int count)
{
    if (!IsUsable() || pixels == nullptr || width <= 0 || height <= 0 || count <= 0 ||
        rowBytes != cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width))
        return;
    CX11ErrorGuard const guard(m_Connection);
    cairo_surface_t* const target =
        cairo_xlib_surface_create(m_Connection.GetDisplay(), m_Window, m_Visual, m_Width, m_Height);
    // Cairo only reads a source surface.
    cairo_surface_t* const source =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels)),
                                            CAIRO_FORMAT_ARGB32, width, height, rowBytes);
    cairo_t* const context = cairo_create(target);
    for (int index = 0; index < count; ++index)
        cairo_rectangle(context, rects[index].m_X, rects[index].m_Y, rects[index].m_Width, rects[index].m_Height);
    cairo_clip(context);
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(context, source, 0.0, 0.0);
    cairo_paint(context);
    cairo_destroy(context);
    cairo_surface_finish(target);
    cairo_surface_destroy(target);
    cairo_surface_destroy(source);
}

void CX11Surface::HandleEvent(XEvent const& event)
{
    switch (event.type)
    {
    case Expose:
        if (m_ExposeListener)
            m_ExposeListener({event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height});
        return;
    case DestroyNotify:
        if (event.xdestroywindow.window == m_Window)
            m_Dead = true;
        return;
    case MapNotify:
        if (m_FocusWanted)
            RequestKeyboardFocus();
        return;
    case EnterNotify:
        m_Connection.SetPointerWindow(m_Window);
        break;
    case LeaveNotify:
        m_Connection.SetPointerWindow(None);
        break;
    default:
        break;
    }
    std::optional<InputRecord> const record = m_Connection.GetInputTranslator().Translate(event);
    // The listener may destroy this surface: a copy runs, and nothing of this is touched after.
    if (record && m_InputListener)
    {
        InputListener const listener = m_InputListener;
        listener(*record);
    }
}
}
