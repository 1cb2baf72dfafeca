#include "Platform/Cocoa/X11/X11Surface.h"
#include "Platform/Cocoa/X11/X11Input.h"
#include "Platform/Cocoa/X11/X11OpenGL.h"

#include <algorithm>

namespace Platform::Cocoa
{
namespace
{
// X windows have at least one pixel each way; an empty root keeps a one-pixel window.
int ToWindowSide(int side)
{
    return std::clamp(side, 1, 32767);
}

bool IsSameRect(PixelRect const& first, PixelRect const& second)
{
    return first.m_X == second.m_X && first.m_Y == second.m_Y && first.m_Width == second.m_Width &&
           first.m_Height == second.m_Height;
}
}

CX11Surface::CX11Surface(CX11Connection& connection, Kind kind, Window parent, PixelRect const& geometry)
    : m_Connection(connection)
    , m_Kind(kind)
    , m_Geometry{geometry.m_X, geometry.m_Y, ToWindowSide(geometry.m_Width), ToWindowSide(geometry.m_Height)}
    , m_Width(m_Geometry.m_Width)
    , m_Height(m_Geometry.m_Height)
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
    m_Connection.MarkAsThisProgram(m_Window);
    if (kind == Kind::TopLevel)
    {
        m_Hints.emplace(m_Connection, m_Window);
        m_Hints->SetPlacement({geometry.m_X, geometry.m_Y, m_Width, m_Height});
    }
}

CX11Surface::~CX11Surface()
{
    if (m_Window == None)
        return;
    m_Connection.Unregister(m_Window);
    if (!m_Connection.IsAlive())
        return;
    CX11ErrorGuard const guard(m_Connection);
    if (m_InputContext != nullptr)
        XDestroyIC(m_InputContext);
    if (m_Dead)
        return;
    ReleaseInput();
    ReturnFocus();
    XDestroyWindow(m_Connection.GetDisplay(), m_Window);
}

std::uintptr_t CX11Surface::GetWindowSystemId()
{
    if (!IsUsable())
        return 0;
    {
        CX11ErrorGuard const guard(m_Connection);
        XSync(m_Connection.GetDisplay(), False);
    }
    // A request that failed meanwhile may have taken the window with it.
    return IsUsable() ? static_cast<std::uintptr_t>(m_Window) : 0;
}

void CX11Surface::RequestKeyboardFocus()
{
    if (!IsUsable())
        return;
    CX11ErrorGuard const guard(m_Connection);
    // Only a viewable window takes the focus; a top-level one takes it once shown.
    if (!m_Connection.IsWindowViewable(m_Window))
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

bool CX11Surface::HoldsManagedFocus()
{
    if (m_Kind != Kind::TopLevel || !IsUsable())
        return false;
    CX11ErrorGuard const guard(m_Connection);
    Display* const display = m_Connection.GetDisplay();
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus != m_Window)
        return false;
    // A window manager marks each window it manages with WM_STATE (ICCCM).
    Atom const state = m_Connection.GetAtom("WM_STATE");
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    bool const managed = XGetWindowProperty(display, m_Window, state, 0, 1, False, state, &type, &format, &count,
                                            &remaining, &value) == Success &&
                         type == state;
    if (value != nullptr)
        XFree(value);
    return managed;
}

void CX11Surface::ReturnFocus()
{
    Window const previous = m_PreviousFocus;
    m_PreviousFocus = None;
    if (previous == None)
        return;
    Display* const display = m_Connection.GetDisplay();
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus != m_Window)
        return;
    // The window that had it may be gone: then the server's revert rule places the focus.
    if (m_Connection.IsWindowViewable(previous))
        XSetInputFocus(display, previous, RevertToParent, CurrentTime);
}

void CX11Surface::SetTopLevelStyle(TopLevelStyle const& style)
{
    if (!IsUsable() || !m_Hints)
        return;
    CX11ErrorGuard const guard(m_Connection);
    m_Hints->SetStyle(style, m_Mapped);
}

bool CX11Surface::GrabInput()
{
    if (!IsUsable())
        return false;
    if (m_Grabbed)
        return true;
    CX11ErrorGuard const guard(m_Connection);
    Display* const display = m_Connection.GetDisplay();
    // Owner events: our own roots still receive what happens over them.
    unsigned const pointerEvents =
        ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
    if (XGrabPointer(display, m_Window, True, pointerEvents, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) !=
        GrabSuccess)
        return false;
    if (XGrabKeyboard(display, m_Window, True, GrabModeAsync, GrabModeAsync, CurrentTime) != GrabSuccess)
    {
        XUngrabPointer(display, CurrentTime);
        return false;
    }
    m_Grabbed = true;
    return true;
}

void CX11Surface::ReleaseInput()
{
    if (!m_Grabbed)
        return;
    m_Grabbed = false;
    if (!IsUsable())
        return;
    CX11ErrorGuard const guard(m_Connection);
    XUngrabPointer(m_Connection.GetDisplay(), CurrentTime);
    XUngrabKeyboard(m_Connection.GetDisplay(), CurrentTime);
}

void CX11Surface::HandleClientMessage(XClientMessageEvent const& message)
{
    if (message.message_type == m_Connection.GetAtom("WM_PROTOCOLS") && message.format == 32 &&
        static_cast<Atom>(message.data.l[0]) == m_Connection.GetAtom("WM_DELETE_WINDOW"))
        Notify(m_CloseListener);
}

void CX11Surface::SetGeometry(PixelRect const& geometry)
{
    PixelRect const wanted{geometry.m_X, geometry.m_Y, ToWindowSide(geometry.m_Width), ToWindowSide(geometry.m_Height)};
    // The stand-in follows a place read back by setting it again: nothing to ask then.
    if (!IsUsable() || IsSameRect(wanted, m_Geometry))
        return;
    m_Geometry = wanted;
    m_Width = wanted.m_Width;
    m_Height = wanted.m_Height;
    CX11ErrorGuard const guard(m_Connection);
    Display* const display = m_Connection.GetDisplay();
    m_ConfigureSerial = NextRequest(display);
    XMoveResizeWindow(display, m_Window, wanted.m_X, wanted.m_Y, unsigned(m_Width), unsigned(m_Height));
    if (m_Hints)
        m_Hints->SetPlacement(wanted);
}

void CX11Surface::HandleConfigure(XConfigureEvent const& event)
{
    if (m_Kind != Kind::TopLevel || event.window != m_Window || event.serial < m_ConfigureSerial ||
        (m_Hints && m_Hints->IsOverrideRedirect()))
        return;
    PixelRect geometry{event.x, event.y, event.width, event.height};
    {
        CX11ErrorGuard const guard(m_Connection);
        Display* const display = m_Connection.GetDisplay();
        Window child = None;
        if (XTranslateCoordinates(display, m_Window, DefaultRootWindow(display), 0, 0, &geometry.m_X, &geometry.m_Y,
                                  &child) == 0)
            return;
    }
    if (IsSameRect(geometry, m_Geometry))
        return;
    m_Geometry = geometry;
    m_Width = geometry.m_Width;
    m_Height = geometry.m_Height;
    Notify(m_GeometryListener, geometry);
}

void CX11Surface::SetVisible(bool visible)
{
    if (!IsUsable())
        return;
    CX11ErrorGuard const guard(m_Connection);
    if (visible)
    {
        // A shown top-level window comes to the front again, so that child windows stay above
        // their parents; embedded ones keep the order of their views.
        if (m_Kind == Kind::TopLevel)
            XMapRaised(m_Connection.GetDisplay(), m_Window);
        else
            XMapWindow(m_Connection.GetDisplay(), m_Window);
        return;
    }
    ReleaseInput();
    ReturnFocus();
    XUnmapWindow(m_Connection.GetDisplay(), m_Window);
}

void CX11Surface::Blit(std::uint32_t const* pixels, int width, int height, int rowBytes, PixelRect const* rects,
                       int count)
{
    if (!IsUsable() || pixels == nullptr || width <= 0 || height <= 0 || count <= 0)
        return;
    CX11ErrorGuard const guard(m_Connection);
    BlitPixels(m_Connection.GetDisplay(), m_Window, m_Visual, m_Width, m_Height, pixels, width, height, rowBytes, rects,
               count);
}

std::unique_ptr<IGLDrawable> CX11Surface::CreateGLDrawable(IGLPixelFormat const& format, PixelRect const& geometry)
{
    return IsUsable() ? CreateX11GLDrawable(m_Connection, m_Window, format, geometry) : nullptr;
}

void CX11Surface::HandleEvent(XEvent const& event)
{
    // The pointer going onto or off a child window of ours (an OpenGL view's) stays in the root.
    if ((event.type == EnterNotify || event.type == LeaveNotify) && event.xcrossing.detail == NotifyInferior)
        return;
    switch (event.type)
    {
    case Expose:
        Notify(m_ExposeListener,
               PixelRect{event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height});
        return;
    case DestroyNotify:
        if (event.xdestroywindow.window == m_Window)
            m_Dead = true;
        return;
    case MapNotify:
        m_Mapped = true;
        if (m_FocusWanted)
            RequestKeyboardFocus();
        return;
    case UnmapNotify:
        m_Mapped = false;
        m_Grabbed = false;
        return;
    case ClientMessage:
        HandleClientMessage(event.xclient);
        return;
    case ConfigureNotify:
        HandleConfigure(event.xconfigure);
        return;
    case EnterNotify:
        m_Connection.SetPointerWindow(m_Window);
        m_PointerUnplaced = event.xcrossing.mode != NotifyGrab;
        break;
    case LeaveNotify:
        m_Connection.SetPointerWindow(None);
        m_PointerUnplaced = false;
        break;
    case MotionNotify:
        m_PointerUnplaced = false;
        break;
    case ButtonPress:
    case X11Event::kKeyPress:
        if (!PlacePointer(event))
            return;
        break;
    default:
        break;
    }
    // The input context comes when the window first takes the focus or a key, not with the
    // window: most windows never take a key, and the first context opens the input method.
    if (!m_InputContextMade && (event.type == X11Event::kFocusIn || event.type == X11Event::kKeyPress))
    {
        m_InputContextMade = true;
        m_InputContext = m_Connection.GetInputTranslator().CreateInputContext(m_Window);
    }
    if (m_InputContext != nullptr && event.type == X11Event::kFocusIn)
        XSetICFocus(m_InputContext);
    else if (m_InputContext != nullptr && event.type == X11Event::kFocusOut)
        XUnsetICFocus(m_InputContext);
    std::optional<InputRecord> const record = m_Connection.GetInputTranslator().Translate(event, m_InputContext);
    if (!record)
        return;
    bool const key = event.type == X11Event::kKeyPress || event.type == X11Event::kKeyRelease;
    // The listener may destroy this surface: the event is only forgotten while the surface lives.
    if (!key)
    {
        Notify(m_InputListener, *record);
        return;
    }
    m_HeardKey = &event.xkey;
    std::weak_ptr<char> const alive = m_Lifetime;
    Notify(m_InputListener, *record);
    if (!alive.expired())
        m_HeardKey = nullptr;
}

bool CX11Surface::PlacePointer(XEvent const& event)
{
    bool const key = event.type == X11Event::kKeyPress;
    bool const wheel = event.type == ButtonPress && event.xbutton.button >= 4 && event.xbutton.button <= 7;
    int const x = key ? event.xkey.x : event.xbutton.x;
    int const y = key ? event.xkey.y : event.xbutton.y;
    // A key's place is the pointer's wherever it is: one outside the window places nothing.
    if (!m_PointerUnplaced || (!key && !wheel) || x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return true;
    m_PointerUnplaced = false;
    InputRecord record;
    record.m_Time = static_cast<double>(key ? event.xkey.time : event.xbutton.time) / 1000.0;
    record.m_Position = {x, y};
    std::weak_ptr<char> const alive = m_Lifetime;
    // The entry too: one at the end of a grab is not told.
    for (InputKind const kind : {InputKind::PointerEnter, InputKind::PointerMotion})
    {
        record.m_Kind = kind;
        Notify(m_InputListener, record);
        if (alive.expired())
            return false;
    }
    return true;
}

bool CX11Surface::PassKeyToOtherCopy()
{
    // A key that another copy handed over stays here: the pointer went on meanwhile.
    if (m_HeardKey == nullptr || m_HeardKey->send_event != 0 || !IsUsable())
        return false;
    CX11ErrorGuard const guard(m_Connection);
    Display* const display = m_Connection.GetDisplay();
    Window window = DefaultRootWindow(display);
    Window target = None;
    int x = 0;
    int y = 0;
    // Down the windows under the pointer to the first that carries the program's mark: the
    // hosts' windows carry none, and a root's own child windows (OpenGL's) lie below it.
    while (target == None && window != None)
    {
        Window root = None;
        Window child = None;
        int rootX = 0;
        int rootY = 0;
        unsigned state = 0;
        if (XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &state) == 0)
            return false;
        if (window != DefaultRootWindow(display) && m_Connection.IsMarkedAsThisProgram(window))
            target = window;
        window = child;
    }
    if (target == None || m_Connection.IsRegistered(target))
        return false;
    XEvent passed{};
    passed.xkey = *m_HeardKey;
    passed.xkey.window = target;
    passed.xkey.subwindow = None;
    passed.xkey.x = x;
    passed.xkey.y = y;
    // No event mask: the event goes to the client that made the window, the other copy.
    return XSendEvent(display, target, False, NoEventMask, &passed) != 0;
}
}
