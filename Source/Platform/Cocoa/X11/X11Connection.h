#pragma once

#include "Platform/Cocoa/X11/X11WindowSystem.h"

#include <X11/Xlib.h>

// X.h's event types of the same names as the window system's input records, kept as constants
// before their macros go; so does CursorShape, XQueryBestSize's class, unused here.
namespace Platform::Cocoa::X11Event
{
int constexpr kKeyPress = KeyPress;
int constexpr kKeyRelease = KeyRelease;
int constexpr kFocusIn = FocusIn;
int constexpr kFocusOut = FocusOut;
}
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef CursorShape

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// What the X11 backend's files share: the image's display connection, the error guard around
// its requests and the routing of events to the windows of ours and of the host. Internal to
// the X11 backend.
namespace Platform::Cocoa
{
struct RunLoop;
struct RunLoopSource;
class CX11InputTranslator;

// Receives the events of one X window: one of our roots, or the host's parent window.
class IX11EventTarget
{
public:
    virtual ~IX11EventTarget() = default;

    // Thread: GUI, inside an error guard.
    virtual void HandleEvent(XEvent const& event) = 0;
    // The window is gone (a BadWindow or BadDrawable naming it): nothing is sent to it again.
    // Thread: GUI, from the error handler.
    virtual void MarkDead() = 0;
};

// This image's connection to the X server, opened on the GUI thread and closed at the unload.
// Its descriptor (and an eventfd that tells of events Xlib already queued) are sources of the
// GUI thread's run loop in the common modes: each pass reads the pending events. An I/O error
// marks it dead through its own exit handler: nothing is sent afterwards.
class CX11Connection
{
public:
    // Null without a DISPLAY, or when the server refuses (logged).
    // Thread: GUI.
    static std::unique_ptr<CX11Connection> Open(X11WindowSystemSettings const& settings);
    // Thread: GUI, or the unloading one.
    ~CX11Connection();
    CX11Connection(CX11Connection const&) = delete;
    CX11Connection& operator=(CX11Connection const&) = delete;

    // Thread: GUI.
    Display* GetDisplay() const { return m_Display; }
    // False once the connection broke.
    // Thread: GUI.
    bool IsAlive() const { return m_Alive; }
    // Thread: GUI.
    Atom GetAtom(char const* name);
    // Events of the window go to the target until Unregister.
    // Thread: GUI.
    void Register(Window window, IX11EventTarget* target);
    // Thread: GUI.
    void Unregister(Window window);
    // Whether the window's events go to a target.
    // Thread: GUI.
    bool IsRegistered(Window window) const { return m_Targets.count(window) != 0; }
    // The server time of the last user input or property change read; CurrentTime before any.
    // Thread: GUI.
    Time GetLastEventTime() const { return m_LastEventTime; }
    // One line to the settings' log.
    // Thread: GUI.
    void Log(char const* format, ...) __attribute__((format(printf, 2, 3)));
    // Reads and routes every event that is pending, under an error guard.
    // Thread: GUI.
    void DispatchEvents();
    // The host's parent windows of the open editors, the last opened last.
    // Thread: GUI.
    void AddEditorParent(Window parent);
    // Thread: GUI.
    void RemoveEditorParent(Window parent);
    // Told as the first editor of the image opens and as the last one closes.
    // Thread: GUI.
    void SetEditorsListener(std::function<void(bool open)> listener) { m_EditorsListener = std::move(listener); }
    // The parent window of the editor opened last of those still open; None for none.
    // Thread: GUI.
    Window GetEditorParent() const { return m_EditorParents.empty() ? None : m_EditorParents.back(); }
    // Thread: GUI.
    CX11InputTranslator& GetInputTranslator() { return *m_Input; }
    // The cursor of every root from now on, shown at once on the one under the pointer.
    // Thread: GUI.
    void SetCursor(CursorShape shape);
    // The pointer came into one of our windows, or left it (None).
    // Thread: GUI.
    void SetPointerWindow(Window window);
    // Where the pointer is on the screen; the last place known when the server cannot tell.
    // Thread: GUI.
    PixelPoint GetPointerPosition();
    // Whether the window (maybe not ours, maybe gone) is shown, without logging its absence.
    // Thread: GUI, inside an error guard.
    bool IsWindowViewable(Window window);
    // Marks a window of ours with this program (VELA_PROCESS: the host's name and the process
    // id), so that another copy of the framework in the program, on a connection of its own,
    // knows it for one of the program's: the same GUI thread answers both.
    // Thread: GUI, inside an error guard.
    void MarkAsThisProgram(Window window);
    // Whether the window (maybe not ours, maybe gone) carries this program's mark.
    // Thread: GUI, inside an error guard.
    bool IsMarkedAsThisProgram(Window window);
    // The 8-bit value of the window's property (maybe not ours, maybe gone) of that type, at
    // most the bytes given, without logging its absence; false without it or when it is larger.
    // Thread: GUI, inside an error guard.
    bool ReadProperty(Window window, Atom property, Atom type, std::size_t maxBytes, std::vector<unsigned char>& bytes);
    // An error of a request of ours, absorbed: logged, and the window it names marked dead.
    // Thread: GUI, from the error handler of a guard.
    void AbsorbError(XErrorEvent const& error);

private:
    friend class CX11ErrorGuard;

    CX11Connection(Display* display, X11WindowSystemSettings const& settings);
    static void HandleReadable(void* info);
    void DispatchPendingEvents();
    static void HandleIOErrorExit(Display* display, void* info);
    // After the guard's XSync: events read meanwhile wait in Xlib's queue, where the descriptor
    // no longer tells of them.
    void SignalQueuedEvents();
    void RememberEventTime(XEvent const& event);
    void RemoveSources();
    void PrepareBlits();

    Display* m_Display;
    X11WindowSystemSettings m_Settings;
    bool m_Alive = true;
    // While a request may fail as a matter of course: its error is not logged.
    bool m_Quiet = false;
    int m_QueuedDescriptor = -1;
    std::thread::id const m_Thread;
    RunLoop* m_Loop = nullptr;
    RunLoopSource* m_DisplaySource = nullptr;
    RunLoopSource* m_QueuedSource = nullptr;
    std::map<Window, IX11EventTarget*> m_Targets;
    std::map<std::string, Atom> m_Atoms;
    std::vector<Window> m_EditorParents;
    std::function<void(bool open)> m_EditorsListener;
    std::unique_ptr<CX11InputTranslator> m_Input;
    CursorShape m_Cursor = CursorShape::Arrow;
    // The cursors made so far, by shape; shared, they live until the connection closes.
    std::map<CursorShape, Cursor> m_Cursors;
    Window m_PointerWindow = None;
    PixelPoint m_PointerPosition;
    Time m_LastEventTime = CurrentTime;
};

// Copies the rectangles of the pixels (premultiplied 32-bit, rowBytes per row) onto the drawable
// of that visual and size through a Cairo Xlib surface made for the copy; nothing for rows that
// Cairo cannot read (rowBytes other than 4 · width).
// Thread: GUI, inside an error guard.
void BlitPixels(Display* display, Drawable drawable, Visual* visual, int drawableWidth, int drawableHeight,
                std::uint32_t const* pixels, int width, int height, int rowBytes, PixelRect const* rects, int count);

// STRING and WM_NAME text is Latin-1: characters of the UTF-8 text beyond it become '?'.
// Thread: any.
std::string Utf8ToLatin1(char const* text, std::size_t length);
// Thread: any.
std::string Latin1ToUtf8(char const* text, std::size_t length);

// Our error handler for a section of requests on the connection: installed by the outermost
// guard, which afterwards waits for the server's answers (XSync) and puts back the handler it
// replaced. Errors of our display are absorbed; those of any other display go to that handler.
class CX11ErrorGuard
{
public:
    // Thread: GUI.
    explicit CX11ErrorGuard(CX11Connection& connection);
    ~CX11ErrorGuard();
    CX11ErrorGuard(CX11ErrorGuard const&) = delete;
    CX11ErrorGuard& operator=(CX11ErrorGuard const&) = delete;

private:
    CX11Connection& m_Connection;
};
}
