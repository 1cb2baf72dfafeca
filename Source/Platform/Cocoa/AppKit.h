#pragma once

#include "Platform/Cocoa/WindowSystem.h"
#include "Platform/ObjC/Types.h"

#include <cstdint>
#include <functional>
#include <string>

// AppKit's application, screen, window, view and input classes as classes of this image's
// runtime, built on first use over the window system of WindowSystem.h: NSResponder, NSView,
// NSWindow, NSScreen, NSApplication, NSGraphicsContext, NSEvent, NSTrackingArea, NSCursor,
// NSColor, NSAlert (Alert.cpp), NSSavePanel and NSOpenPanel (FilePanel.cpp), and VelaHostView
// (the flipped view that stands for a foreign host window inside its embedding window). Run-time subclasses, added methods and class swaps work on them; their own
// algorithms (conversion, display, hit testing, responder changes, event dispatch) ask
// isFlipped, isOpaque, hitTest:, drawRect:, the responder methods and the event handlers
// through the runtime. Class-level calls are plain functions. The README maps every message.
// Thread: views outside any window may be made and changed on any thread; windows, views in a
// window and the display pass belong to the GUI thread, the one the window system may be
// used from.
namespace Platform::Cocoa
{
// NSWindow style masks (stored; the window manager's decorations come with the X11 backend).
inline constexpr std::int64_t NSWindowStyleMaskBorderless = 0;
inline constexpr std::int64_t NSWindowStyleMaskTitled = 1 << 0;
inline constexpr std::int64_t NSWindowStyleMaskClosable = 1 << 1;
inline constexpr std::int64_t NSWindowStyleMaskMiniaturizable = 1 << 2;
inline constexpr std::int64_t NSWindowStyleMaskResizable = 1 << 3;
// NSPanel's utility window: a smaller panel the window manager keeps with its program.
inline constexpr std::int64_t NSWindowStyleMaskUtilityWindow = 1 << 4;

// standardWindowButton: kinds.
inline constexpr std::int64_t NSWindowCloseButton = 0;
inline constexpr std::int64_t NSWindowMiniaturizeButton = 1;
inline constexpr std::int64_t NSWindowZoomButton = 2;

// Window levels: CGWindowLevelForKey of the normal key and of the screen-saver key (13).
inline constexpr std::int64_t NSNormalWindowLevel = 0;
inline constexpr std::int64_t kCGScreenSaverWindowLevel = 1000;

// [NSWindow contentRectForFrameRect:styleMask:] (for NSPanel too): the frame itself, whatever
// the style, since the window manager decorates outside the frame.
// Thread: any.
Platform::ObjC::Rect GetContentRectForFrameRect(Platform::ObjC::Rect const& frame, std::int64_t styleMask);

// NSBackingStoreBuffered, the only backing there is.
inline constexpr std::int64_t NSBackingStoreBuffered = 2;

// addSubview:positioned:relativeTo: orderings.
inline constexpr std::int64_t NSWindowBelow = -1;
inline constexpr std::int64_t NSWindowAbove = 1;

// What runModalForWindow: answers after stopModal.
inline constexpr std::int64_t NSModalResponseStop = -1000;

// What ends a modal session that runs no loop of its own: the answer that ended it
// (stopModalWithCode:'s, endSheet:returnCode:'s, NSModalResponseStop after stopModal).
using ModalCompletion = std::function<void(std::int64_t response)>;

// The form of runModalForWindow: that returns at once, as beginSheet:completionHandler: does
// (a host's GUI thread must not stop): the window is retained and made the modal window, and
// the session lives on the run loop's passes. As a sheet holds only its own window, the session
// holds the windows over the same bottom window as the window (its parent, else the owner,
// retained for the session, else that one's parent or owner, down to an editor's window): only
// the window receives input among them, and the windows of other editors go on. A window over
// none holds every window of the program; runModalForWindow: holds the same. stopModal,
// stopModalWithCode: (of the innermost session) and endSheet:returnCode: stop it; it ends at a
// timer of the common modes, out of the handler that stopped it: the windows are released and
// the completion runs with the answer. False, with nothing begun, for nil, an empty completion,
// a window already in a session and a window that owns itself.
// Thread: GUI.
bool BeginModalSession(Platform::ObjC::Object* window, Platform::ObjC::Object* owner, ModalCompletion completion);

// Ends the window's session of BeginModalSession inside the call, with the response (or the
// one it was stopped with): the program's cancel, as the editor closes. False without one.
// Thread: GUI.
bool EndModalSession(Platform::ObjC::Object* window, std::int64_t response);

// Moves the window, at its size, over the middle of the other window where it is now (an
// editor's window asks its host's window, which hosts move without a word), kept on the first
// screen; into the middle of the first screen for nil. A dialog opens over its editor so.
// Thread: GUI.
void PlaceOverWindow(Platform::ObjC::Object* window, Platform::ObjC::Object* under);

// The asynchronous form of NSAlert's runModal (beginSheetModalForWindow:completionHandler:):
// the panel opens as runModal opens it, in a session of BeginModalSession; the completion runs
// with runModal's answer once a button, the close request or endSheet:returnCode: ended it. The
// alert is retained until then. False, with no completion ever, while the alert runs, and
// without a window system usable from the calling thread, where the texts go to the standard
// error stream as runModal's do.
// Thread: GUI.
bool BeginAlert(Platform::ObjC::Object* alert, ModalCompletion completion);

// The paragraph that may end an alert's informative text, after an empty line, to tell the
// user that Control-C copies the panel's texts: the copy leaves it out, since it speaks of the
// panel rather than being part of its message.
inline constexpr char kAlertCopyHint[] = "Ctrl+C copies this message.";

// The window title of every alert panel made from now on (UTF-8; empty leaves it untitled): the
// name of the product whose boxes they are, which the window manager shows on the panel's frame
// and in its lists, as it shows every other window's title. A box with a title of its own for
// the window gives it through [[alert window] setTitle:].
// Thread: GUI.
void SetAlertWindowTitle(char const* title);

// NSAlert's styles (setAlertStyle:, std::int64_t), and what its runModal answers for its first
// button; the button of index i answers NSAlertFirstButtonReturn + i.
inline constexpr std::int64_t NSAlertStyleWarning = 0;
inline constexpr std::int64_t NSAlertStyleInformational = 1;
inline constexpr std::int64_t NSAlertStyleCritical = 2;
inline constexpr std::int64_t NSAlertFirstButtonReturn = 1000;

// What the file panels' runs answer (runModalForDirectory:file:types: of NSOpenPanel,
// runModalForDirectory:file: of NSSavePanel).
inline constexpr std::int64_t NSFileHandlingPanelCancelButton = 0;
inline constexpr std::int64_t NSFileHandlingPanelOKButton = 1;

// The asynchronous form of those runs (beginWithCompletionHandler:): the panel opens over the
// folder and the file (either nil) as the run opens it, in a session of BeginModalSession, and
// the call returns at once; the completion runs with the run's answer (OK, with the panel's
// filename set, or Cancel) once OK, Cancel, Escape, the close box or EndModalSession ended it.
// An open panel allows the types (nil: every file); a save panel its setAllowedFileTypes:.
// The panel is retained until then. False, with no completion ever, while the panel runs and
// without a window system usable from the calling thread.
// Thread: GUI.
bool BeginFilePanel(Platform::ObjC::Object* panel, Platform::ObjC::Object* directory, Platform::ObjC::Object* file,
                    Platform::ObjC::Object* types, ModalCompletion completion);

// NSEvent types (the "type" message, std::int64_t).
inline constexpr std::int64_t NSEventTypeLeftMouseDown = 1;
inline constexpr std::int64_t NSEventTypeLeftMouseUp = 2;
inline constexpr std::int64_t NSEventTypeRightMouseDown = 3;
inline constexpr std::int64_t NSEventTypeRightMouseUp = 4;
inline constexpr std::int64_t NSEventTypeMouseMoved = 5;
inline constexpr std::int64_t NSEventTypeLeftMouseDragged = 6;
inline constexpr std::int64_t NSEventTypeRightMouseDragged = 7;
inline constexpr std::int64_t NSEventTypeMouseEntered = 8;
inline constexpr std::int64_t NSEventTypeMouseExited = 9;
inline constexpr std::int64_t NSEventTypeKeyDown = 10;
inline constexpr std::int64_t NSEventTypeKeyUp = 11;
inline constexpr std::int64_t NSEventTypeFlagsChanged = 12;
inline constexpr std::int64_t NSEventTypeCursorUpdate = 17;
inline constexpr std::int64_t NSEventTypeScrollWheel = 22;
inline constexpr std::int64_t NSEventTypeOtherMouseDown = 25;
inline constexpr std::int64_t NSEventTypeOtherMouseUp = 26;
inline constexpr std::int64_t NSEventTypeOtherMouseDragged = 27;

// NSEvent modifierFlags bits (the "modifierFlags" message, std::uint64_t). Every backend's
// modifier keys map alike: Shift is Shift, Control is Control, Alt is Option, Super is Command;
// Caps Lock's bit is the lock. Special keys carry the Function bit.
inline constexpr std::uint64_t NSEventModifierFlagCapsLock = 0x10000;
inline constexpr std::uint64_t NSEventModifierFlagShift = 0x20000;
inline constexpr std::uint64_t NSEventModifierFlagControl = 0x40000;
inline constexpr std::uint64_t NSEventModifierFlagOption = 0x80000;
inline constexpr std::uint64_t NSEventModifierFlagCommand = 0x100000;
inline constexpr std::uint64_t NSEventModifierFlagFunction = 0x800000;

// The modifier of keyboard shortcuts (copy, paste, select all): Control here, where AppKit on
// its own platform uses Command, whose key (Super) the Linux desktops keep for themselves.
// Thread: any.
std::uint64_t GetShortcutModifierFlags();
// Whether the key event's modifiers (Shift, Control, Option, Command) are the shortcut modifier
// alone: a shortcut with another modifier held is another shortcut.
// Thread: GUI.
bool HasShortcutModifierOnly(Platform::ObjC::Object* event);

// The characters of the special keys: the private-use codes of the platform (with the
// Function bit) for the keys above Space, the control characters (without it) for the rest.
// Thread: any.
constexpr std::uint16_t GetSpecialKeyCharacter(SpecialKey key)
{
    switch (key)
    {
    case SpecialKey::None:
        return 0;
    case SpecialKey::Return:
        return 13;
    case SpecialKey::Tab:
        return 9;
    case SpecialKey::Escape:
        return 27;
    case SpecialKey::Space:
        return 32;
    case SpecialKey::Backspace:
        return 127;
    case SpecialKey::Up:
        return 0xF700;
    case SpecialKey::Down:
        return 0xF701;
    case SpecialKey::Left:
        return 0xF702;
    case SpecialKey::Right:
        return 0xF703;
    case SpecialKey::Insert:
        return 0xF727;
    case SpecialKey::ForwardDelete:
        return 0xF728;
    case SpecialKey::Home:
        return 0xF729;
    case SpecialKey::Begin:
        return 0xF72A;
    case SpecialKey::End:
        return 0xF72B;
    case SpecialKey::PageUp:
        return 0xF72C;
    case SpecialKey::PageDown:
        return 0xF72D;
    case SpecialKey::PrintScreen:
        return 0xF72E;
    case SpecialKey::ScrollLock:
        return 0xF72F;
    case SpecialKey::Pause:
        return 0xF730;
    case SpecialKey::SysReq:
        return 0xF731;
    case SpecialKey::Break:
        return 0xF732;
    case SpecialKey::Cancel:
        return 0xF734;
    case SpecialKey::Menu:
        return 0xF735;
    case SpecialKey::Clear:
        return 0xF739;
    case SpecialKey::Select:
        return 0xF741;
    case SpecialKey::Execute:
        return 0xF742;
    case SpecialKey::Undo:
        return 0xF743;
    case SpecialKey::Redo:
        return 0xF744;
    case SpecialKey::Find:
        return 0xF745;
    case SpecialKey::Help:
        return 0xF746;
    case SpecialKey::ModeSwitch:
        return 0xF747;
    default:
        // F1 to F35 follow one another from 0xF704.
        return static_cast<std::uint16_t>(0xF704 + static_cast<int>(key) - static_cast<int>(SpecialKey::F1));
    }
}

// Whether the special key's character carries the Function bit.
// Thread: any.
constexpr bool IsFunctionKey(SpecialKey key)
{
    return GetSpecialKeyCharacter(key) >= 0xF700;
}

// What an NSEvent answers: "type", "modifierFlags", "clickCount", "buttonNumber", "deltaX",
// "deltaY", "locationInWindow" (the window's base coordinates: the pixel in top row r of a
// window of height H has y = H - 1 - r), "window", "timestamp" (seconds), "characters" and
// "charactersIgnoringModifiers" (one NSString, only for key down and up; nil for the others),
// "isARepeat", "trackingArea" (of entered, exited, moved and cursor-update events).
struct EventFields
{
    std::int64_t m_Type = 0;
    std::uint64_t m_ModifierFlags = 0;
    std::int64_t m_ClickCount = 0;
    std::int64_t m_ButtonNumber = 0;
    double m_DeltaX = 0.0;
    double m_DeltaY = 0.0;
    Platform::ObjC::Point m_LocationInWindow;
    Platform::ObjC::Object* m_Window = nullptr;
    double m_Timestamp = 0.0;
    // UTF-8; text that is no valid UTF-8 gives empty characters.
    std::string m_Characters;
    bool m_Repeat = false;
    Platform::ObjC::Object* m_TrackingArea = nullptr;
};

// A new NSEvent of the fields, which the caller releases; it retains the window and the
// tracking area. The stand-in makes its events from input records with it, and tests make
// events that no record gives (a fractional wheel delta, a key of another block) with it.
// Thread: any.
Platform::ObjC::Object* CreateEvent(EventFields const& fields);

// Two presses of one button make a double click when the second comes at most this many
// seconds after the first and at most this many pixels away in either direction.
inline constexpr double kDoubleClickInterval = 0.4;
inline constexpr int kDoubleClickDistance = 4;

// [NSEvent mouseLocation]: the pointer on the screen, y upwards from the first screen's bottom
// (the pixel in screen row r has y = S - 1 - r); (0, 0) without a window system usable here.
// Thread: GUI.
Platform::ObjC::Point GetMouseLocation();

// NSTrackingArea options (initWithRect:options:owner:userInfo:, std::uint64_t). An area is
// active with any of the three activity options: an embedded editor counts as the active
// application.
inline constexpr std::uint64_t NSTrackingMouseEnteredAndExited = 0x1;
inline constexpr std::uint64_t NSTrackingMouseMoved = 0x2;
inline constexpr std::uint64_t NSTrackingCursorUpdate = 0x4;
inline constexpr std::uint64_t NSTrackingActiveInKeyWindow = 0x20;
inline constexpr std::uint64_t NSTrackingActiveInActiveApp = 0x40;
inline constexpr std::uint64_t NSTrackingActiveAlways = 0x80;
inline constexpr std::uint64_t NSTrackingInVisibleRect = 0x200;
inline constexpr std::uint64_t NSTrackingEnabledDuringMouseDrag = 0x400;

// Tooltips (addToolTipRect:owner:userData: and removeToolTip: of NSView): the pointer resting
// this many seconds in a rectangle of a shown view of the key window, no button held, asks the
// owner for the text; a tooltip shows at most this many seconds, and hides once the pointer
// moves more than this many pixels in either direction from where it showed.
inline constexpr double kToolTipDelay = 0.75;
inline constexpr double kToolTipShowTime = 10.0;
inline constexpr int kToolTipMoveTolerance = 3;

// The tooltip on the screen: its text and its window's place, in pixels from the first
// screen's top left.
struct ShownToolTip
{
    std::string m_Text;
    PixelRect m_Frame;
};

// Fills in the tooltip that shows; false, changing nothing, while none shows.
// Thread: GUI.
bool GetShownToolTip(ShownToolTip& toolTip);

// Builds the AppKit classes when they are not built yet (and the Foundation ones); every
// call below does so too.
// Thread: any.
void EnsureAppKit();

// NSApplicationLoad: builds the classes and the shared application; opens nothing (the window
// system is opened on the GUI thread when a root first needs it). Answers YES, every time.
// Thread: any.
Platform::ObjC::Bool ApplicationLoad();

// NSApp: the shared NSApplication, not retained for the caller.
// Thread: any.
Platform::ObjC::Object* GetApplication();

// The registered AppKit class of that name ("NSView", "NSWindow"...): what [NSView alloc]
// instantiates with CreateInstance.
// Thread: any.
Platform::ObjC::Class* GetAppKitClass(char const* name);

// [NSScreen screens]: an autoreleased NSArray holding the window system's one screen (its
// frame at (0, 0), the reference of every screen conversion); empty without a window system
// usable from this thread.
// Thread: GUI, inside an autorelease pool.
Platform::ObjC::Object* GetScreens();

// The embedding window of a foreign host surface (OpenHostSurface's handle): untitled, no
// close box, its frame the surface's geometry, following its resizes; its content view is a
// VelaHostView. Released when closed, as every window. Null when the window system gives no
// surface for the handle.
// Thread: GUI.
Platform::ObjC::Object* CreateEmbeddingWindow(std::uintptr_t hostHandle);

// Whether the window system is installed and its GUI thread is the calling thread; the
// question makes no thread the GUI thread (the first use of the window system does).
// Thread: any.
bool IsWindowSystemOfCurrentThread();

// The window system's name of the root that the view lies in (a window's content view, or a
// view embedded in a host view): under X11 the X window, handed over once the server has
// handled every request of ours, so that another connection (a hosted plug-in's editor) may
// make windows inside it; in memory a made-up id (CMemorySurface::GetWindowSystemId). 0 for
// nil, a view outside any root and a root without a surface.
// Thread: GUI.
std::uintptr_t GetViewRootWindowSystemId(Platform::ObjC::Object* view);

// The shared NSCursor of the shape, not retained for the caller; nil while the image unloads.
// [NSCursor arrowCursor] is GetSystemCursor(CursorShape::Arrow), pointingHandCursor
// PointingHand, and so on. "set" makes the cursor current and has the window system show it.
// Thread: GUI.
Platform::ObjC::Object* GetSystemCursor(CursorShape shape);

// [NSCursor currentCursor]: the cursor set last, the arrow before any; not retained for the
// caller.
// Thread: GUI.
Platform::ObjC::Object* GetCurrentCursor();

// [NSColor colorWithCalibratedRed:green:blue:alpha:]: an autoreleased colour in the calibrated
// RGB space, each component clamped to 0..1 (not-a-number is 0). Its messages:
// "colorUsingColorSpaceName:" (the calibrated or the device RGB space, by name; nil for any
// other name), "colorSpaceName", "redComponent", "greenComponent", "blueComponent",
// "alphaComponent".
// Thread: any, inside an autorelease pool.
Platform::ObjC::Object* GetColorWithCalibratedRGB(double red, double green, double blue, double alpha);

// [NSColor textColor] (black) and [NSColor textBackgroundColor] (white): shared colours, not
// retained for the caller; nil while the image unloads.
// Thread: any.
Platform::ObjC::Object* GetTextColor();
// Thread: any.
Platform::ObjC::Object* GetTextBackgroundColor();

// The colour-space names, NSString objects that live until the image unloads.
// Thread: any.
Platform::ObjC::Object* NSCalibratedRGBColorSpace();
// Thread: any.
Platform::ObjC::Object* NSDeviceRGBColorSpace();

// [NSGraphicsContext currentContext]: the context of the drawRect: that is running, else nil.
// Its "graphicsPort" answers the Platform::Graphics::CNativeContext* as a void*.
// Thread: GUI.
Platform::ObjC::Object* GetCurrentGraphicsContext();
}
