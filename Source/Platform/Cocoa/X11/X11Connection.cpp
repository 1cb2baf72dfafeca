#include "Platform/Cocoa/X11/X11Connection.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/Cocoa/X11/X11Input.h"

#include <X11/Xatom.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/cursorfont.h>
#include <cairo-xlib.h>
#include <cairo.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace Platform::Cocoa
{
namespace
{
// Set once the image's run loops are going at the unload: no source is removed from them then.
bool s_RunLoopsGone = false;

struct RunLoopsWatch
{
    ~RunLoopsWatch() { s_RunLoopsGone = true; }
};

// Made after the image's runtime, which holds the run loops, so that it goes before them.
void WatchRunLoops()
{
    static RunLoopsWatch s_Watch;
}

// The guard that runs now (the GUI thread's only), and the handler its outermost level
// replaced. Xlib's error handler is process-wide: the host and other images have theirs.
CX11Connection* s_GuardedConnection = nullptr;
int s_GuardDepth = 0;
XErrorHandler s_PreviousHandler = nullptr;

struct CursorNames
{
    CursorShape m_Shape;
    char const* m_ThemeName;
    unsigned m_FontGlyph;
};

// Each shape by its name in the cursor themes, else by its glyph of the core cursor font.
CursorNames const kCursorNames[] = {
    {CursorShape::Arrow, "left_ptr", XC_left_ptr},
    {CursorShape::PointingHand, "hand2", XC_hand2},
    {CursorShape::Crosshair, "crosshair", XC_crosshair},
    {CursorShape::ResizeUp, "top_side", XC_top_side},
    {CursorShape::ResizeLeftRight, "sb_h_double_arrow", XC_sb_h_double_arrow},
    {CursorShape::ResizeUpDown, "sb_v_double_arrow", XC_sb_v_double_arrow},
    {CursorShape::OperationNotAllowed, "not-allowed", XC_X_cursor},
    {CursorShape::IBeam, "xterm", XC_xterm},
    {CursorShape::OpenHand, "openhand", XC_fleur},
};

int HandleError(Display* display, XErrorEvent* error)
{
    if (s_GuardedConnection != nullptr && display == s_GuardedConnection->GetDisplay())
    {
        s_GuardedConnection->AbsorbError(*error);
        return 0;
    }
    return s_PreviousHandler != nullptr ? s_PreviousHandler(display, error) : 0;
}
}

std::unique_ptr<CX11Connection> CX11Connection::Open(X11WindowSystemSettings const& settings)
{
    char const* const name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        return nullptr;
    Display* const display = XOpenDisplay(name);
    if (display == nullptr)
    {
        std::string const message = std::string("X11: cannot open the display ") + name;
        if (settings.m_Log)
            settings.m_Log(message);
        else
            std::fprintf(stderr, "%s\n", message.c_str());
        return nullptr;
    }
    return std::unique_ptr<CX11Connection>(new CX11Connection(display, settings));
}

CX11Connection::CX11Connection(Display* display, X11WindowSystemSettings const& settings)
    : m_Display(display)
    , m_Settings(settings)
    , m_QueuedDescriptor(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    , m_Thread(std::this_thread::get_id())
    , m_Loop(GetCurrentRunLoop())
{
    WatchRunLoops();
    // Per display, so that a broken connection of ours never ends the host (libX11 1.7 and
    // later); the process-wide XSetIOErrorHandler stays the host's.
    XSetIOErrorExitHandler(m_Display, &CX11Connection::HandleIOErrorExit, this);
    {
        CX11ErrorGuard const guard(*this);
        m_Input = std::make_unique<CX11InputTranslator>(m_Display);
        PrepareBlits();
    }
    m_DisplaySource = AddDescriptorSource(m_Loop, ConnectionNumber(m_Display), &CX11Connection::HandleReadable, this,
                                          kCFRunLoopCommonModes);
    m_QueuedSource =
        AddDescriptorSource(m_Loop, m_QueuedDescriptor, &CX11Connection::HandleReadable, this, kCFRunLoopCommonModes);
}

CX11Connection::~CX11Connection()
{
    // The GUI thread's run loop drops the sources unless it is gone already (at the unload,
    // with the image's runtime) or this runs on another thread, where no pass runs again.
    if (m_DisplaySource != nullptr && !s_RunLoopsGone && std::this_thread::get_id() == m_Thread)
        RemoveSources();
    m_Input.reset();
    // Closing frees the server's resources of ours (the cursors); our exit handler stays
    // until the display is gone, so that a server gone meanwhile ends nothing.
    m_Alive = false;
    XCloseDisplay(m_Display);
    if (m_QueuedDescriptor >= 0)
        close(m_QueuedDescriptor);
}

void CX11Connection::PrepareBlits()
{
    // Cairo asks for its extensions (XRender, MIT-SHM) on its first blit. Asked now, while the
    // server is surely there: Xext's records of a display are not made whole again when the
    // connection breaks in the middle of their making.
    int const screen = DefaultScreen(m_Display);
    Pixmap const pixmap =
        XCreatePixmap(m_Display, DefaultRootWindow(m_Display), 1, 1, unsigned(DefaultDepth(m_Display, screen)));
    std::uint32_t const pixel = 0;
    PixelRect const all{0, 0, 1, 1};
    BlitPixels(m_Display, pixmap, DefaultVisual(m_Display, screen), 1, 1, &pixel, 1, 1, 4, &all, 1);
    XFreePixmap(m_Display, pixmap);
}

void BlitPixels(Display* display, Drawable drawable, Visual* visual, int drawableWidth, int drawableHeight,
                std::uint32_t const* pixels, int width, int height, int rowBytes, PixelRect const* rects, int count)
{
    if (rowBytes != cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width))
        return;
    cairo_surface_t* const target = cairo_xlib_surface_create(display, drawable, visual, drawableWidth, drawableHeight);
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

std::string Utf8ToLatin1(char const* text, std::size_t length)
{
    std::string result;
    for (std::size_t index = 0; index < length;)
    {
        auto const lead = static_cast<unsigned char>(text[index]);
        std::size_t const sequence = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        auto const next = index + 1 < length ? static_cast<unsigned char>(text[index + 1]) : 0U;
        if (lead < 0x80)
            result.push_back(static_cast<char>(lead));
        else if (sequence == 2 && lead <= 0xC3 && (next & 0xC0U) == 0x80U)
            result.push_back(static_cast<char>(((lead & 0x03U) << 6U) | (next & 0x3FU)));
        else
            result.push_back('?');
        index += std::min(sequence, length - index);
    }
    return result;
}

std::string Latin1ToUtf8(char const* text, std::size_t length)
{
    std::string result;
    for (std::size_t index = 0; index < length; ++index)
    {
        auto const code = static_cast<unsigned char>(text[index]);
        if (code < 0x80)
        {
            result.push_back(static_cast<char>(code));
        }
        else
        {
            result.push_back(static_cast<char>(0xC0U | (code >> 6U)));
            result.push_back(static_cast<char>(0x80U | (code & 0x3FU)));
        }
    }
    return result;
}

Atom CX11Connection::GetAtom(char const* name)
{
    auto const found = m_Atoms.find(name);
    if (found != m_Atoms.end())
        return found->second;
    Atom const atom = m_Alive ? XInternAtom(m_Display, name, False) : None;
    if (atom != None)
        m_Atoms.emplace(name, atom);
    return atom;
}

void CX11Connection::Register(Window window, IX11EventTarget* target)
{
    m_Targets[window] = target;
}

void CX11Connection::Unregister(Window window)
{
    m_Targets.erase(window);
    if (m_PointerWindow == window)
        m_PointerWindow = None;
}

void CX11Connection::AddEditorParent(Window parent)
{
    m_EditorParents.push_back(parent);
    if (m_EditorParents.size() == 1 && m_EditorsListener)
        m_EditorsListener(true);
}

void CX11Connection::RemoveEditorParent(Window parent)
{
    auto const found = std::find(m_EditorParents.rbegin(), m_EditorParents.rend(), parent);
    if (found == m_EditorParents.rend())
        return;
    m_EditorParents.erase(std::next(found).base());
    if (m_EditorParents.empty() && m_EditorsListener)
        m_EditorsListener(false);
}

void CX11Connection::Log(char const* format, ...)
{
    char line[512];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (m_Settings.m_Log)
        m_Settings.m_Log(line);
    else
        std::fprintf(stderr, "X11: %s\n", line);
}

void CX11Connection::DispatchEvents()
{
    std::uint64_t count = 0;
    (void)!read(m_QueuedDescriptor, &count, sizeof count);
    if (!m_Alive)
        return;
    // A handler may run a modal loop (a menu, an alert) whose passes must go on reading the
    // display; the source running this call runs in none of them, so sources of the same
    // descriptors stand in for it until the call ends.
    RunLoopSource* const nestedDisplay = AddDescriptorSource(
        m_Loop, ConnectionNumber(m_Display), &CX11Connection::HandleReadable, this, kCFRunLoopCommonModes);
    RunLoopSource* const nestedQueued =
        AddDescriptorSource(m_Loop, m_QueuedDescriptor, &CX11Connection::HandleReadable, this, kCFRunLoopCommonModes);
    DispatchPendingEvents();
    RemoveSource(m_Loop, nestedDisplay);
    RemoveSource(m_Loop, nestedQueued);
}

void CX11Connection::DispatchPendingEvents()
{
    CX11ErrorGuard const guard(*this);
    while (m_Alive && XPending(m_Display) > 0)
    {
        XEvent event;
        XNextEvent(m_Display, &event);
        // The input method takes what it composes from (a dead key and the next one).
        if (XFilterEvent(&event, None) != 0)
            continue;
        if (event.type == MappingNotify)
        {
            XRefreshKeyboardMapping(&event.xmapping);
            m_Input->ReadModifierMapping();
            continue;
        }
        RememberEventTime(event);
        auto const found = m_Targets.find(event.xany.window);
        if (found != m_Targets.end())
            found->second->HandleEvent(event);
    }
}

void CX11Connection::RememberEventTime(XEvent const& event)
{
    switch (event.type)
    {
    case X11Event::kKeyPress:
    case X11Event::kKeyRelease:
        m_LastEventTime = event.xkey.time;
        break;
    case ButtonPress:
    case ButtonRelease:
        m_LastEventTime = event.xbutton.time;
        break;
    case PropertyNotify:
        m_LastEventTime = event.xproperty.time;
        break;
    default:
        break;
    }
}

void CX11Connection::SetCursor(CursorShape shape)
{
    m_Cursor = shape;
    SetPointerWindow(m_PointerWindow);
}

void CX11Connection::SetPointerWindow(Window window)
{
    m_PointerWindow = window;
    if (window == None || !m_Alive)
        return;
    CX11ErrorGuard const guard(*this);
    auto found = m_Cursors.find(m_Cursor);
    if (found == m_Cursors.end())
    {
        Cursor cursor = None;
        for (CursorNames const& names : kCursorNames)
        {
            if (names.m_Shape != m_Cursor)
                continue;
            cursor = XcursorLibraryLoadCursor(m_Display, names.m_ThemeName);
            if (cursor == None)
                cursor = XCreateFontCursor(m_Display, names.m_FontGlyph);
        }
        found = m_Cursors.emplace(m_Cursor, cursor).first;
    }
    // None shows the parent's cursor: the arrow, or whatever the host's window shows.
    XDefineCursor(m_Display, window, found->second);
}

PixelPoint CX11Connection::GetPointerPosition()
{
    if (!m_Alive)
        return m_PointerPosition;
    CX11ErrorGuard const guard(*this);
    Window root = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned state = 0;
    if (XQueryPointer(m_Display, DefaultRootWindow(m_Display), &root, &child, &rootX, &rootY, &x, &y, &state) != 0)
        m_PointerPosition = {rootX, rootY};
    return m_PointerPosition;
}

void CX11Connection::HandleReadable(void* info)
{
    static_cast<CX11Connection*>(info)->DispatchEvents();
}

void CX11Connection::HandleIOErrorExit(Display*, void* info)
{
    auto* const connection = static_cast<CX11Connection*>(info);
    if (!connection->m_Alive)
        return;
    connection->m_Alive = false;
    connection->Log("the connection to the display broke; the editor shows nothing more");
    connection->RemoveSources();
}

bool CX11Connection::IsWindowViewable(Window window)
{
    m_Quiet = true;
    XWindowAttributes attributes{};
    bool const viewable =
        XGetWindowAttributes(m_Display, window, &attributes) != 0 && attributes.map_state == IsViewable;
    m_Quiet = false;
    return viewable;
}

namespace
{
// The mark of this program's windows: the host's name and the process id, as the window
// managers' WM_CLIENT_MACHINE and _NET_WM_PID tell a program apart.
std::string const& GetProgramMark()
{
    static std::string const s_Mark = []
    {
        char host[256] = {};
        gethostname(host, sizeof host - 1);
        return std::string(host) + '\n' + std::to_string(getpid());
    }();
    return s_Mark;
}
}

void CX11Connection::MarkAsThisProgram(Window window)
{
    std::string const& mark = GetProgramMark();
    XChangeProperty(m_Display, window, GetAtom("VELA_PROCESS"), XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<unsigned char const*>(mark.data()), int(mark.size()));
}

bool CX11Connection::IsMarkedAsThisProgram(Window window)
{
    std::string const& mark = GetProgramMark();
    std::vector<unsigned char> bytes;
    return ReadProperty(window, GetAtom("VELA_PROCESS"), XA_STRING, mark.size(), bytes) &&
           std::string(bytes.begin(), bytes.end()) == mark;
}

bool CX11Connection::ReadProperty(Window window, Atom property, Atom type, std::size_t maxBytes,
                                  std::vector<unsigned char>& bytes)
{
    if (!m_Alive || window == None)
        return false;
    m_Quiet = true;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    // Lengths count 32-bit units: one more than the bound tells a larger value.
    bool const read = XGetWindowProperty(m_Display, window, property, 0, long(maxBytes / 4 + 1), False, type,
                                         &actualType, &format, &count, &remaining, &value) == Success;
    m_Quiet = false;
    bool const fits = read && actualType == type && format == 8 && remaining == 0 && count <= maxBytes;
    if (fits)
        bytes.assign(value, value + count);
    if (value != nullptr)
        XFree(value);
    return fits;
}

void CX11Connection::AbsorbError(XErrorEvent const& error)
{
    if (error.error_code == BadWindow || error.error_code == BadDrawable)
    {
        auto const found = m_Targets.find(error.resourceid);
        if (found != m_Targets.end())
            found->second->MarkDead();
    }
    if (m_Quiet)
        return;
    char text[160] = {};
    XGetErrorText(m_Display, error.error_code, text, sizeof text);
    Log("X error of request %d: %s (resource 0x%lx)", int(error.request_code), text, error.resourceid);
}

void CX11Connection::SignalQueuedEvents()
{
    std::uint64_t const one = 1;
    if (m_Alive && XQLength(m_Display) > 0)
        (void)!write(m_QueuedDescriptor, &one, sizeof one);
}

void CX11Connection::RemoveSources()
{
    RemoveSource(m_Loop, m_DisplaySource);
    RemoveSource(m_Loop, m_QueuedSource);
    m_DisplaySource = nullptr;
    m_QueuedSource = nullptr;
}

CX11ErrorGuard::CX11ErrorGuard(CX11Connection& connection)
    : m_Connection(connection)
{
    if (s_GuardDepth++ > 0)
        return;
    s_GuardedConnection = &connection;
    s_PreviousHandler = XSetErrorHandler(&HandleError);
}

CX11ErrorGuard::~CX11ErrorGuard()
{
    // Inside an outer section, as in a modal loop that an event's handler runs, the requests go
    // out now, and what they queued wakes the loop; the outer section's XSync comes too late.
    if (--s_GuardDepth > 0)
    {
        if (m_Connection.m_Alive)
            XFlush(m_Connection.m_Display);
        m_Connection.SignalQueuedEvents();
        return;
    }
    if (m_Connection.m_Alive)
        XSync(m_Connection.m_Display, False);
    XSetErrorHandler(s_PreviousHandler);
    s_GuardedConnection = nullptr;
    s_PreviousHandler = nullptr;
    m_Connection.SignalQueuedEvents();
}
}
