#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The window system under the AppKit stand-in, behind one small interface. Views are not
// window-system windows: only roots are (a top-level window's content, or a view added
// directly into a foreign host view), each with its own surface that the display pass blits
// its back buffer into. A backend is chosen once per image, before its first use.
namespace Platform::Cocoa
{
class IMenuScript;

// A rectangle of whole pixels, top-left origin, y downwards: on the screen for top-level
// surfaces, in the host surface for child surfaces, in the back buffer for blits.
struct PixelRect
{
    int m_X = 0;
    int m_Y = 0;
    int m_Width = 0;
    int m_Height = 0;
};

// A pixel of the screen or of a root, top-left origin, y downwards.
struct PixelPoint
{
    int m_X = 0;
    int m_Y = 0;
};

// What happened in a root, as every backend reports it.
enum class InputKind
{
    PointerPress,    // m_Button went down
    PointerRelease,  // m_Button went up
    PointerMotion,   // the pointer moved, buttons held or not
    Wheel,           // one notch of the wheel, m_Wheel
    PointerEnter,    // the pointer came into the root
    PointerLeave,    // the pointer left the root
    KeyPress,        // m_Key or m_Text, m_Repeat for the keyboard's own repeats
    KeyRelease,      // m_Key or m_Text
    ModifierPress,   // m_Modifier went down (Caps Lock: was pressed)
    ModifierRelease, // m_Modifier went up
    FocusIn,         // the root now holds the window system's keyboard focus
    FocusOut,        // the root lost it
};

// Pointer buttons: 0 left, 1 right, 2 and above the others (middle, extra buttons).
inline constexpr int kLeftButton = 0;
inline constexpr int kRightButton = 1;
inline constexpr int kMiddleButton = 2;

// Where one wheel notch turns: up and down are vertical, left and right horizontal.
enum class WheelDirection
{
    Up,
    Down,
    Left,
    Right,
};

// The keys that type no text. Return, Tab, Escape, Space and Backspace may come as these or,
// except Backspace, as their text.
enum class SpecialKey
{
    None, // the record's key is its text
    Return,
    Tab,
    Escape,
    Space,
    Backspace,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    F13,
    F14,
    F15,
    F16,
    F17,
    F18,
    F19,
    F20,
    F21,
    F22,
    F23,
    F24,
    F25,
    F26,
    F27,
    F28,
    F29,
    F30,
    F31,
    F32,
    F33,
    F34,
    F35,
    Insert,
    ForwardDelete,
    Home,
    Begin,
    End,
    PageUp,
    PageDown,
    PrintScreen,
    ScrollLock,
    Pause,
    SysReq,
    Break,
    Cancel,
    Menu,
    Clear,
    Select,
    Execute,
    Undo,
    Redo,
    Find,
    Help,
    ModeSwitch,
};

// The modifier keys. Which one a platform calls Option or Command is the stand-in's choice.
enum class ModifierKey
{
    Shift,
    Control,
    Alt,
    Super,
    CapsLock,
};

// A set of modifier keys, one bit per key (ToModifierSet); Caps Lock's bit is the lock, on or off.
using ModifierSet = unsigned;

constexpr ModifierSet ToModifierSet(ModifierKey key)
{
    return 1U << static_cast<unsigned>(key);
}

// One input record of a root, made by the backend and handed to the root's input listener.
// Only the fields of its kind are read.
struct InputRecord
{
    InputKind m_Kind = InputKind::PointerMotion;
    // Seconds on the window system's clock, never going back; only differences are read.
    double m_Time = 0.0;
    // The pointer in the root's pixels (outside the root while a button is held); every kind
    // but the focus records carries it.
    PixelPoint m_Position;
    // The modifiers held once the record happened: a modifier record's own key is in the set
    // after a press and out of it after a release (Caps Lock: the lock as it now is).
    ModifierSet m_Modifiers = 0;
    // PointerPress, PointerRelease.
    int m_Button = kLeftButton;
    // Wheel.
    WheelDirection m_Wheel = WheelDirection::Up;
    // KeyPress, KeyRelease: a special key, or SpecialKey::None and the text the key types
    // in UTF-8, without Control's effect (Control+A gives "a"); empty for a dead key or a
    // composition that is not finished.
    SpecialKey m_Key = SpecialKey::None;
    std::string m_Text;
    // KeyPress: a repeat of the keyboard's own, the key held.
    bool m_Repeat = false;
    // ModifierPress, ModifierRelease.
    ModifierKey m_Modifier = ModifierKey::Shift;
};

// The pointer shapes that the stand-in's cursors show.
enum class CursorShape
{
    Arrow,
    PointingHand,
    Crosshair,
    ResizeUp,
    ResizeLeftRight,
    ResizeUpDown,
    OperationNotAllowed,
    IBeam,
    OpenHand,
};

// What a top-level surface is to the window manager: a normal window, a dialog or a utility
// panel (managed), or a pop-up menu or a tooltip, which the window manager neither places nor
// decorates. Each is transient for the window holding its editor.
enum class TopLevelKind
{
    Normal,
    Dialog,
    Utility,
    PopUpMenu,
    ToolTip,
};

struct TopLevelStyle
{
    TopLevelKind m_Kind = TopLevelKind::Normal;
    // UTF-8.
    std::string m_Title;
    // Blocks the other windows of the program while it is shown.
    bool m_Modal = false;
    // The window manager offers a close box (a close request); it always offers moving, never
    // resizing, minimising or maximising.
    bool m_Closable = false;
    // Kept above every other window.
    bool m_Above = false;
    // The window's opacity, 0 to 1; 1 is opaque.
    double m_Opacity = 1.0;
    // The host window (OpenHostSurface's handle) of the editor that the window stands over,
    // which the window manager keeps it with; 0 for the editor opened last.
    std::uintptr_t m_Editor = 0;
};

// What an OpenGL pixel format asks of the window system's frame-buffer configurations: RGBA,
// drawn in windows and in off-screen buffers.
struct GLPixelFormatRequest
{
    bool m_DoubleBuffer = false;
    // Bits of depth: a preference, the deepest offered up to it (else the shallowest above it);
    // 0 asks for none.
    int m_DepthSize = 0;
    // At least these many.
    int m_AlphaSize = 0;
    int m_StencilSize = 0;
    int m_SampleBuffers = 0;
    int m_Samples = 0;
};

// A frame-buffer configuration that the window system chose for a request; its contexts and
// drawables are made from it.
class IGLPixelFormat
{
public:
    virtual ~IGLPixelFormat() = default;
};

// A window of its own for OpenGL drawing inside a root, above the root's back buffer: what views
// of the root draw there is hidden under it.
class IGLDrawable
{
public:
    // Runs on the GUI thread when the window system lost what the window showed.
    using ExposeListener = std::function<void()>;

    virtual ~IGLDrawable() = default;

    // In the root's pixels.
    // Thread: GUI.
    virtual void SetGeometry(PixelRect const& geometry) = 0;
    // Thread: GUI.
    virtual void SetVisible(bool visible) = 0;
    // Thread: GUI.
    virtual void SetExposeListener(ExposeListener listener) = 0;
    // False once the window system destroyed the window (with its root, say).
    // Thread: GUI.
    virtual bool IsUsable() const = 0;
};

// An OpenGL rendering context of the fixed-function pipeline (a compatibility context).
class IGLContext
{
public:
    virtual ~IGLContext() = default;

    // Makes the context current on the calling thread, drawing into the drawable, or into a
    // 1 × 1 off-screen buffer for null. What was current before, when it was none of this
    // image's contexts (a host drawing with OpenGL on the same thread), is remembered for
    // IWindowSystem::ClearCurrentGLContext. False when the window system refuses.
    // Thread: GUI.
    virtual bool MakeCurrent(IGLDrawable* drawable) = 0;
    // Shows what was drawn into the drawable: swaps a double-buffered one's buffers, else
    // finishes the drawing.
    // Thread: GUI.
    virtual void FlushDrawable(IGLDrawable& drawable) = 0;
};

// The window-system side of a root: a top-level window or a child of a foreign host surface.
// Made, moved and destroyed by the stand-in on the GUI thread.
class IRootSurface
{
public:
    // Runs on the GUI thread for each input record of the root, in the order they happened.
    // It may destroy the surface: the backend calls a copy of it and touches neither the
    // surface nor the listener once it returns.
    using InputListener = std::function<void(InputRecord const&)>;
    // Runs on the GUI thread for an area the window system lost (covered, cleared), in the
    // surface's pixels: the root blits its back buffer there again, without any view drawing.
    using ExposeListener = std::function<void(PixelRect const&)>;
    using CloseListener = std::function<void()>;
    // Runs on the GUI thread when the window system moved or resized a top-level surface (its
    // window manager, the user), with its new place on the screen; never for SetGeometry's own
    // changes. It may destroy the surface, as the input listener.
    using GeometryListener = std::function<void(PixelRect const&)>;

    virtual ~IRootSurface() = default;

    // Thread: GUI.
    virtual void SetGeometry(PixelRect const& geometry) = 0;
    // Shows the surface above the program's other surfaces (raising it when it is shown
    // already), or hides it.
    // Thread: GUI.
    virtual void SetVisible(bool visible) = 0;
    // Copies the dirty rectangles of the back buffer (32-bit premultiplied pixels, width by
    // height, rowBytes per row) onto the surface; one call per display pass.
    // Thread: GUI.
    virtual void Blit(std::uint32_t const* pixels, int width, int height, int rowBytes, PixelRect const* rects,
                      int count) = 0;
    // Where the root's input goes from now on; an empty listener drops it.
    // Thread: GUI.
    virtual void SetInputListener(InputListener listener) = 0;
    // Where exposures go from now on; an empty listener drops them.
    // Thread: GUI.
    virtual void SetExposeListener(ExposeListener listener) = 0;
    // Asks the window system for the keyboard focus on this surface; a FocusIn record tells
    // when it came. The stand-in asks only when the user clicked into the root or made one
    // of its own top-level windows key, never for an embedded root the pointer merely enters.
    // Thread: GUI.
    virtual void RequestKeyboardFocus() = 0;
    // Hands the key that the input listener hears now to a root of another copy of the framework
    // in this program (the other plug-in in the host) that the pointer is in, which hears it as
    // its own: the window system's focus knows nothing of the copies. False, handing nothing,
    // when the pointer is in no such root, for a key that such a copy handed over already and
    // outside the listener's call for a key.
    // Thread: GUI, inside the input listener.
    virtual bool PassKeyToOtherCopy() { return false; }
    // Whether a window manager manages this top-level surface and gave it the window system's
    // keyboard focus, which it holds now: a click-to-focus one keeps it there while the pointer
    // goes elsewhere, so the keys that come to the surface are its own. False without a window
    // manager, where the focus that the stand-in asked for itself followed no click.
    // Thread: GUI.
    virtual bool HoldsManagedFocus() { return false; }
    // How the window manager treats a top-level surface, shown or not; a child surface has no
    // window manager and ignores it.
    // Thread: GUI.
    virtual void SetTopLevelStyle(TopLevelStyle const& style) = 0;
    // The listener runs on the GUI thread when the user asks to close a top-level surface
    // (its window manager's close box); whether it closes is the owner's choice. It may
    // destroy the surface, as the input listener.
    // Thread: GUI.
    virtual void SetCloseListener(CloseListener listener) = 0;
    // Where the window system's moves and resizes of a top-level surface go from now on; an
    // empty listener drops them. A child surface has none.
    // Thread: GUI.
    virtual void SetGeometryListener(GeometryListener listener) = 0;
    // Takes all the pointer's and the keyboard's input while a pop-up runs; this surface's
    // input still reaches it, and the other roots of the program theirs. False, holding
    // nothing, when another program holds a grab (or the surface is not shown). The grab ends
    // with ReleaseInput and with the surface.
    // Thread: GUI.
    virtual bool GrabInput() = 0;
    // Thread: GUI.
    virtual void ReleaseInput() = 0;
    // Whether the grab still holds: the window system ends it when the surface goes (a window
    // of X11 destroyed by someone else, a hidden one, a dead connection).
    // Thread: GUI.
    virtual bool IsGrabbed() const = 0;
    // A window for OpenGL drawing with contexts of the format, a child of this surface at the
    // geometry (in its pixels), hidden until SetVisible; null when the window system has no
    // OpenGL or refuses.
    // Thread: GUI.
    virtual std::unique_ptr<IGLDrawable> CreateGLDrawable(IGLPixelFormat const&, PixelRect const&) { return nullptr; }
    // The window system's own name of the surface (the X window under X11), into which another
    // program or connection may put windows of its own (a hosted plug-in's editor): every
    // request made so far has reached the window system when it returns. 0 when it has none.
    // Thread: GUI.
    virtual std::uintptr_t GetWindowSystemId() = 0;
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

// An alert panel as NSAlert's runModal puts it up: what it shows and where its buttons are.
struct AlertContent
{
    // NSAlert's style: 0 warning, 1 informational, 2 critical.
    std::int64_t m_Style = 0;
    // The headline and the body, UTF-8.
    std::string m_MessageText;
    std::string m_InformativeText;
    // In the order they were added; the first is the default one.
    std::vector<std::string> m_ButtonTitles;
    // Each button's rectangle in the panel's pixels, in the order of the titles.
    std::vector<PixelRect> m_ButtonRects;
    // The panel on the screen.
    PixelRect m_Geometry;
    // Seconds from the run's start to the run-loop timer armed for the alert; negative: none.
    double m_TimeOut = -1.0;
};

// An alert's modal run, as a window system that answers alerts itself sees it.
class IAlertRun
{
public:
    virtual ~IAlertRun() = default;

    // Thread: GUI.
    virtual AlertContent const& GetContent() const = 0;
    // The panel's surface; null when it has none.
    // Thread: GUI.
    virtual IRootSurface* GetSurface() const = 0;
    // Whether the run goes on.
    // Thread: GUI.
    virtual bool IsRunning() const = 0;
    // Presses the button of that index: the run ends with 1000 + the index. Nothing for an
    // index without a button or once the run ended.
    // Thread: GUI.
    virtual void PressButton(int index) = 0;
};

// A file panel as NSOpenPanel's and NSSavePanel's runs put it up: what the caller asked for and
// where the panel's parts are.
struct FilePanelContent
{
    // An NSSavePanel's run (a name field, the answer a path to write); else an NSOpenPanel's.
    bool m_Save = false;
    // UTF-8, as given; empty for nil.
    std::string m_Title;
    std::string m_Directory;
    std::string m_FileName;
    // The allowed file types (extensions without the dot); all files when m_AllTypes.
    bool m_AllTypes = true;
    std::vector<std::string> m_Types;
    bool m_CanChooseFiles = true;
    bool m_CanChooseDirectories = false;
    bool m_TreatsFilePackagesAsDirectories = false;
    // The panel on the screen, and its parts in the panel's pixels: the folder field, the
    // list (rows of m_RowHeight from its top, scrolled to the top when a folder opens), the
    // name field (empty for an open panel) and the buttons.
    PixelRect m_Geometry;
    PixelRect m_FolderField;
    PixelRect m_List;
    int m_RowHeight = 0;
    PixelRect m_NameField;
    PixelRect m_OKButton;
    PixelRect m_CancelButton;
};

// What a file panel shows at a moment of its run.
struct FilePanelListing
{
    // Absolute and normalised: no "." or ".." component, no doubled or trailing "/".
    std::string m_Folder;
    // ".." (except at "/"), the folders, then the files; folders end with "/".
    std::vector<std::string> m_Entries;
    // The selected entry's index; -1 for none.
    int m_Selected = -1;
    // The line under the list (an unreadable folder, a refused name); empty for none.
    std::string m_Status;
    // The save panel's name field.
    std::string m_Name;
};

// A file panel's modal run, as a window system that answers panels itself sees it.
class IFilePanelRun
{
public:
    virtual ~IFilePanelRun() = default;

    // Thread: GUI.
    virtual FilePanelContent const& GetContent() const = 0;
    // Thread: GUI.
    virtual FilePanelListing GetListing() const = 0;
    // The panel's surface; null when it has none.
    // Thread: GUI.
    virtual IRootSurface* GetSurface() const = 0;
    // Thread: GUI.
    virtual bool IsRunning() const = 0;
    // Ends the run with OK (1) and the path as the panel's filename, as is: no question, no
    // type appended. Nothing once the run ended.
    // Thread: GUI.
    virtual void Choose(std::string const& path) = 0;
    // Ends the run with Cancel (0). Nothing once the run ended.
    // Thread: GUI.
    virtual void Cancel() = 0;
};

// The type name of UTF-8 text on the clipboard (NSStringPboardType's); the X11 backend offers
// it as UTF8_STRING and STRING too.
inline constexpr char kClipboardStringType[] = "NSStringPboardType";

// What one program offers on the system clipboard: its type names in the order declared, and
// the bytes given so far for some of them.
struct ClipboardContents
{
    std::vector<std::string> m_Types;
    std::map<std::string, std::vector<unsigned char>> m_Data;
};

// The system clipboard of a window system: one program owns it at a time, the one that took it
// last, and answers the others' requests for its types and data.
class ISystemClipboard
{
public:
    virtual ~ISystemClipboard() = default;

    // Makes this image the owner with the contents, which it keeps and answers from; false,
    // keeping nothing, when the window system refuses.
    // Thread: GUI.
    virtual bool Own(ClipboardContents contents) = 0;
    // The contents while this image owns the clipboard, for reading and changing; null once
    // another program took it (the contents are dropped then) and before this image took it.
    // Thread: GUI.
    virtual ClipboardContents* GetOwnedContents() = 0;
    // The owned contents changed through GetOwnedContents (types added, data stored): the
    // readers that take them from the window system itself (another copy of the framework in
    // this program) see the new ones from now on.
    // Thread: GUI.
    virtual void OwnedContentsChanged() {}
    // The type names that another program offers; empty when no one owns the clipboard or the
    // owner does not answer.
    // Thread: GUI.
    virtual std::vector<std::string> ReadForeignTypes() = 0;
    // The bytes of the type from another program; false when it has none or does not answer.
    // Thread: GUI.
    virtual bool ReadForeignData(std::string const& type, std::vector<unsigned char>& data) = 0;
    // Asks another program for the start of its text (kClipboardStringType), at most maxBytes:
    // receive gets it, or null when it has none or does not answer, at once or in a later pass
    // of the GUI thread's run loop (within a second), so that no call waits for the owner,
    // however slowly it sends, and the rest of a longer text is neither read nor waited for. A
    // later request ends one under way, which receives null.
    // Thread: GUI.
    using TextReceiver = std::function<void(std::vector<unsigned char> const* text)>;
    virtual void RequestForeignText(std::size_t maxBytes, TextReceiver receive) = 0;
};

// One window system: the screen, surfaces for roots, the cursor and the pointer.
class IWindowSystem
{
public:
    virtual ~IWindowSystem() = default;

    // Whether the window system may be used from the calling thread: never from another
    // thread than the GUI thread.
    // Thread: any.
    virtual bool IsUsableFromCurrentThread() const = 0;
    // Whether the calling thread is the GUI thread already; unlike the question above, this one
    // makes no thread the GUI thread.
    // Thread: any.
    virtual bool IsBoundToCurrentThread() const = 0;
    // The first screen's size in pixels.
    // Thread: GUI.
    virtual int GetScreenWidth() const = 0;
    // Thread: GUI.
    virtual int GetScreenHeight() const = 0;
    // Thread: GUI.
    virtual void ShowCursor() = 0;
    // The cursor shown over the roots from now on, whichever the pointer is over.
    // Thread: GUI.
    virtual void SetCursor(CursorShape shape) = 0;
    // Where the pointer is, in pixels from the first screen's top left; the last place the
    // window system told when it cannot tell now.
    // Thread: GUI.
    virtual PixelPoint GetPointerPosition() const = 0;
    // A top-level surface, hidden until SetVisible; null when none can be made.
    // Thread: GUI.
    virtual std::unique_ptr<IRootSurface> CreateTopLevelSurface(PixelRect const& geometry) = 0;
    // The script that answers pop-up menus in place of a user (the in-memory window system's,
    // unless a test lets its input drive the menus); null where the user tracks them.
    // Thread: GUI.
    virtual IMenuScript* GetMenuScript() { return nullptr; }
    // The foreign surface that a host handed over (an X window id for X11); null for a
    // handle that names none.
    // Thread: GUI.
    virtual std::unique_ptr<IHostSurface> OpenHostSurface(std::uintptr_t handle) = 0;
    // An alert's modal run began; called inside the run's first pass. A window system that
    // answers alerts itself (the in-memory one, from a test's script) does so here, running
    // passes as it needs; the others leave the panel to the user.
    // Thread: GUI.
    virtual void BeginAlert(IAlertRun&) {}
    // A run that began ended with the answer: 1000 + the pressed button's index, or the code
    // that ended it. Nested runs end innermost first.
    // Thread: GUI.
    virtual void EndAlert(IAlertRun const&, std::int64_t) {}
    // A file panel's modal run began; called inside the run's first pass. A window system that
    // answers panels itself (the in-memory one, from a test's script) does so here; the others
    // leave the panel to the user.
    // Thread: GUI.
    virtual void BeginFilePanel(IFilePanelRun&) {}
    // A run that began ended with the answer (1 OK, 0 Cancel) and the chosen path (empty on
    // Cancel).
    // Thread: GUI.
    virtual void EndFilePanel(IFilePanelRun const&, std::int64_t, std::string const&) {}
    // The system clipboard, living as long as the window system; null for a window system
    // without one.
    // Thread: GUI.
    virtual ISystemClipboard* GetClipboard() { return nullptr; }
    // The configuration that fits the request best; null when none fits or the window system
    // has no OpenGL (the in-memory one).
    // Thread: GUI.
    virtual std::unique_ptr<IGLPixelFormat> CreateGLPixelFormat(GLPixelFormatRequest const&) { return nullptr; }
    // A context of the format (made by this window system) sharing its objects with the shared
    // one when given; null when the window system refuses.
    // Thread: GUI.
    virtual std::unique_ptr<IGLContext> CreateGLContext(IGLPixelFormat const&, IGLContext*) { return nullptr; }
    // Leaves none of this image's contexts current on the calling thread: what was current
    // before the first of them was made current (a host's context, or none) is current again.
    // Nothing when none of them is current.
    // Thread: GUI.
    virtual void ClearCurrentGLContext() {}
};

// Chooses this image's window system. False, keeping the first, for null, once one has been
// chosen, and once GetWindowSystem was asked. Tests install the in-memory one before anything
// of the AppKit stand-in runs.
// Thread: any. Takes the choice's lock.
bool InstallWindowSystem(std::unique_ptr<IWindowSystem> windowSystem);

// The chosen window system, fixed from now on; null when none was installed (none is chosen
// by default: the plug-ins install X11WindowSystem.h's, tests the in-memory one). Callers use
// it only where IsUsableFromCurrentThread answers true.
// Thread: any. Takes the choice's lock.
IWindowSystem* GetWindowSystem();
}
