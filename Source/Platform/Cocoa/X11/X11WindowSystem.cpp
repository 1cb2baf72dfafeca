/*
 * Provides the window system on a single X connection, opened by the first thread that asks
 * IsUsableFromCurrentThread and tied to that thread from then on. The surfaces, the clipboard and
 * the OpenGL objects are all made on that connection, and surfaces keep a reference to it, so they
 * must be destroyed before the window system. Apart from GetClipboard, the methods that use the
 * connection do not check that it exists: a caller must first have been told that the system is
 * usable. A host's window is wrapped by OpenHostSurface, which hands it out only after Select has
 * found it on the server.
 */
#include "Platform/Cocoa/X11/X11WindowSystem.h"

#include "Platform/Locks/CMutex.h"
#include "Platform/Cocoa/X11/X11Clipboard.h"
#include "Platform/Cocoa/X11/X11Connection.h"
#include "Platform/Cocoa/X11/X11OpenGL.h"
#include "Platform/Cocoa/X11/X11Surface.h"

#include <mutex>
#include <thread>

namespace Platform::Cocoa
{
namespace
{
// The host's parent window of an open editor. Only structure notices are selected on it
// (one client only may select button presses, and the host may); its place on the screen is
// asked each time, since the host moving its top-level window sends the parent no notice.
class CX11HostSurface : public IHostSurface, public IX11EventTarget
{
public:
    // Registers before anything is known about the window; the destructor undoes both steps, also
    // when Select fails.
    CX11HostSurface(CX11Connection& connection, Window parent)
        : m_Connection(connection)
        , m_Parent(parent)
    {
        m_Connection.Register(m_Parent, this);
        m_Connection.AddEditorParent(m_Parent);
    }
    // Unregistering does not depend on the window being alive: the connection was given a plain
    // pointer to this object, which must not outlast it.
    ~CX11HostSurface() override
    {
        m_Connection.Unregister(m_Parent);
        m_Connection.RemoveEditorParent(m_Parent);
        if (m_Dead || !m_Connection.IsAlive())
            return;
        // The host may destroy its window at any moment, even right after the check above, so the
        // request still needs a guard.
        CX11ErrorGuard const guard(m_Connection);
        // Event masks are kept per client, so this ends our notices and leaves the host's own
        // selection as it was.
        XSelectInput(m_Connection.GetDisplay(), m_Parent, NoEventMask);
    }
    CX11HostSurface(CX11HostSurface const&) = delete;
    CX11HostSurface& operator=(CX11HostSurface const&) = delete;

    // False (and dead, touching the window no more) when the window is not there.
    bool Select()
    {
        CX11ErrorGuard const guard(m_Connection);
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(m_Connection.GetDisplay(), m_Parent, &attributes) == 0)
        {
            // Set directly instead of through MarkDead, which would log that the host destroyed a
            // window that was perhaps never there. The destructor then sends no request.
            m_Dead = true;
            return false;
        }
        // Brings the ConfigureNotify and DestroyNotify events that HandleEvent acts on.
        XSelectInput(m_Connection.GetDisplay(), m_Parent, StructureNotifyMask);
        // The place stays at 0, 0 until GetGeometry asks for it, since the attributes give it
        // relative to the window's parent and not to the screen.
        m_Geometry = {0, 0, attributes.width, attributes.height};
        return true;
    }

    // Asks the server on each call and remembers the answer. When a request fails, the last known
    // geometry is returned unchanged.
    PixelRect GetGeometry() const override
    {
        if (m_Dead || !m_Connection.IsAlive())
            return m_Geometry;
        Display* const display = m_Connection.GetDisplay();
        CX11ErrorGuard const guard(m_Connection);
        Window root = None;
        int x = 0;
        int y = 0;
        unsigned width = 0;
        unsigned height = 0;
        unsigned border = 0;
        unsigned depth = 0;
        Window child = None;
        // XGetGeometry gives a place relative to the parent, which the translation of the window's
        // own corner overwrites with root coordinates. For a borderless window at 10, 40 inside a
        // top-level one at 300, 200, x and y are first 10 and 40, then 310 and 240.
        if (XGetGeometry(display, m_Parent, &root, &x, &y, &width, &height, &border, &depth) != 0 &&
            XTranslateCoordinates(display, m_Parent, root, 0, 0, &x, &y, &child) != 0)
            m_Geometry = {x, y, int(width), int(height)};
        return m_Geometry;
    }

    void SetResizeListener(ResizeListener listener) override { m_Listener = std::move(listener); }

    std::unique_ptr<IRootSurface> CreateChildSurface(PixelRect const& geometry) override
    {
        if (m_Dead || !m_Connection.IsAlive())
            return nullptr;
        return std::make_unique<CX11Surface>(m_Connection, CX11Surface::Kind::Embedded, m_Parent, geometry);
    }

    void HandleEvent(XEvent const& event) override
    {
        if (event.type == ConfigureNotify && event.xconfigure.window == m_Parent)
        {
            // The sizes in the notice are not passed on; a listener that needs them gets fresh
            // ones from GetGeometry.
            if (m_Listener)
                m_Listener();
        }
        else if (event.type == DestroyNotify && event.xdestroywindow.window == m_Parent)
        {
            MarkDead();
        }
    }

    // Only the first call has an effect, so the log line appears once. Afterwards GetGeometry
    // answers from memory, CreateChildSurface returns null and the destructor leaves the window
    // alone.
    void MarkDead() override
    {
        if (m_Dead)
            return;
        m_Dead = true;
        m_Connection.RemoveEditorParent(m_Parent);
        m_Connection.Log("the host destroyed its editor window 0x%lx before closing the editor", m_Parent);
    }

private:
    CX11Connection& m_Connection;
    Window const m_Parent;
    // The last geometry known, answered once the window is gone.
    mutable PixelRect m_Geometry;
    ResizeListener m_Listener;
    bool m_Dead = false;
};

class CX11WindowSystem : public IWindowSystem
{
public:
    explicit CX11WindowSystem(X11WindowSystemSettings settings)
        : m_Settings(std::move(settings))
    {
    }

    // The first call decides for good: it binds the calling thread and tries to open the
    // connection. If opening fails, m_Bound stays set, so there is no second try and every later
    // call returns false, as it does on any other thread.
    bool IsUsableFromCurrentThread() const override
    {
        std::lock_guard<Platform::Locks::CMutex> const lock(m_Lock);
        if (!m_Bound)
        {
            m_Bound = true;
            m_Thread = std::this_thread::get_id();
            m_Connection = CX11Connection::Open(m_Settings);
        }
        // The thread is compared first, so a foreign thread never gets as far as calling into the
        // connection.
        return m_Thread == std::this_thread::get_id() && m_Connection != nullptr && m_Connection->IsAlive();
    }

    // Unlike IsUsableFromCurrentThread, this never binds or opens anything; before the first
    // binding it is false on every thread.
    bool IsBoundToCurrentThread() const override
    {
        std::lock_guard<Platform::Locks::CMutex> const lock(m_Lock);
        return m_Bound && m_Thread == std::this_thread::get_id() && m_Connection != nullptr && m_Connection->IsAlive();
    }

    int GetScreenWidth() const override
    {
        // The size comes from the Display structure that Xlib keeps in the client, without a round
        // trip to the server.
        Display* const display = m_Connection->GetDisplay();
        return DisplayWidth(display, DefaultScreen(display));
    }

    int GetScreenHeight() const override
    {
        Display* const display = m_Connection->GetDisplay();
        return DisplayHeight(display, DefaultScreen(display));
    }

    // The pointer is never hidden here: nothing to show again.
    void ShowCursor() override {}

    void SetCursor(CursorShape shape) override { m_Connection->SetCursor(shape); }

    PixelPoint GetPointerPosition() const override { return m_Connection->GetPointerPosition(); }

    std::unique_ptr<IRootSurface> CreateTopLevelSurface(PixelRect const& geometry) override
    {
        Display* const display = m_Connection->GetDisplay();
        return std::make_unique<CX11Surface>(*m_Connection, CX11Surface::Kind::TopLevel, DefaultRootWindow(display),
                                             geometry);
    }

    std::unique_ptr<IHostSurface> OpenHostSurface(std::uintptr_t handle) override
    {
        // X window ids are 32 bits wide on the wire while the handle may have 64. A value such as
        // 0x100000000 would be cut down to some other id, and 0 is None.
        if (handle == 0 || handle > 0xFFFFFFFFU)
            return nullptr;
        auto host = std::make_unique<CX11HostSurface>(*m_Connection, static_cast<Window>(handle));
        // When Select fails, the host object is destroyed on return, which takes its registration
        // back.
        return host->Select() ? std::move(host) : nullptr;
    }

    // The window system keeps ownership: the pointer is valid for as long as this object lives.
    // Null before a connection has been opened.
    ISystemClipboard* GetClipboard() override
    {
        if (m_Connection == nullptr)
            return nullptr;
        if (m_Clipboard == nullptr)
            m_Clipboard = std::make_unique<CX11Clipboard>(*m_Connection);
        return m_Clipboard.get();
    }

    std::unique_ptr<IGLPixelFormat> CreateGLPixelFormat(GLPixelFormatRequest const& request) override
    {
        return CreateX11GLPixelFormat(*m_Connection, request);
    }

    std::unique_ptr<IGLContext> CreateGLContext(IGLPixelFormat const& format, IGLContext* shared) override
    {
        return CreateX11GLContext(*m_Connection, format, shared);
    }

    void ClearCurrentGLContext() override { ClearCurrentX11GLContext(*m_Connection); }

private:
    // Kept because the connection is opened later than this object is made.
    X11WindowSystemSettings const m_Settings;
    // Guards the binding, which may be asked about from several threads. Mutable, like the fields
    // it guards, because the const IsUsableFromCurrentThread fills them in.
    mutable Platform::Locks::CMutex m_Lock{Platform::Locks::ELock::PlatformTables};
    mutable bool m_Bound = false;
    mutable std::thread::id m_Thread;
    // Made once, on the GUI thread, and used there only.
    mutable std::unique_ptr<CX11Connection> m_Connection;
    // Made on first use; goes before the connection.
    std::unique_ptr<CX11Clipboard> m_Clipboard;
};
}

// Opens no connection yet, so it may run on a different thread from the one that later becomes
// bound.
std::unique_ptr<IWindowSystem> CreateX11WindowSystem(X11WindowSystemSettings settings)
{
    return std::make_unique<CX11WindowSystem>(std::move(settings));
}
}
