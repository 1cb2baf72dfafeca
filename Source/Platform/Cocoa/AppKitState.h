#pragma once

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/WindowSystem.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/TypedMethods.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the AppKit stand-in's files share: the classes, the selectors they send, the C++ state
// of views and windows, and the geometry between them. Internal to this module.
namespace Platform::Cocoa
{
using Platform::ObjC::Bool;
using Platform::ObjC::Class;
using Platform::ObjC::Object;
using Platform::ObjC::Point;
using Platform::ObjC::Rect;
using Platform::ObjC::Selector;
using Platform::ObjC::Size;

struct AppKitClasses
{
    Class* m_Responder = nullptr;
    Class* m_View = nullptr;
    Class* m_HostView = nullptr;
    Class* m_Window = nullptr;
    Class* m_Panel = nullptr;
    Class* m_WindowButton = nullptr;
    Class* m_Screen = nullptr;
    Class* m_Application = nullptr;
    Class* m_GraphicsContext = nullptr;
    Class* m_Event = nullptr;
    Class* m_TrackingArea = nullptr;
    Class* m_Menu = nullptr;
    Class* m_MenuItem = nullptr;
    Class* m_PopUpButtonCell = nullptr;
    Class* m_MenuView = nullptr;
    Class* m_ToolTipView = nullptr;
    Class* m_Cursor = nullptr;
    Class* m_Color = nullptr;
    Class* m_OpenGLPixelFormat = nullptr;
    Class* m_OpenGLContext = nullptr;
};

// Thread: any. Builds the classes on first use.
AppKitClasses const& GetAppKitClasses();

// The messaging names that the stand-in's files write unqualified, as Objective-C code sends
// its messages.
using Platform::ObjC::kNo;
using Platform::ObjC::kYes;
using Platform::ObjC::RegisterSelector;
using Platform::ObjC::Send;

// The selectors the stand-in sends, registered once.
struct AppKitSelectors
{
    Selector m_Release = Platform::ObjC::RegisterSelector("release");
    Selector m_Retain = Platform::ObjC::RegisterSelector("retain");
    Selector m_IsFlipped = Platform::ObjC::RegisterSelector("isFlipped");
    Selector m_HitTest = Platform::ObjC::RegisterSelector("hitTest:");
    Selector m_DrawRect = Platform::ObjC::RegisterSelector("drawRect:");
    Selector m_LockFocus = Platform::ObjC::RegisterSelector("lockFocus");
    Selector m_SetFrame = Platform::ObjC::RegisterSelector("setFrame:");
    Selector m_AcceptsFirstResponder = Platform::ObjC::RegisterSelector("acceptsFirstResponder");
    Selector m_BecomeFirstResponder = Platform::ObjC::RegisterSelector("becomeFirstResponder");
    Selector m_ResignFirstResponder = Platform::ObjC::RegisterSelector("resignFirstResponder");
    Selector m_ViewDidMoveToWindow = Platform::ObjC::RegisterSelector("viewDidMoveToWindow");
    Selector m_ViewDidHide = Platform::ObjC::RegisterSelector("viewDidHide");
    Selector m_ViewDidUnhide = Platform::ObjC::RegisterSelector("viewDidUnhide");
    Selector m_IsHiddenOrHasHiddenAncestor = Platform::ObjC::RegisterSelector("isHiddenOrHasHiddenAncestor");
    Selector m_RespondsToSelector = Platform::ObjC::RegisterSelector("respondsToSelector:");
    Selector m_ContentView = Platform::ObjC::RegisterSelector("contentView");
    Selector m_FirstResponder = Platform::ObjC::RegisterSelector("firstResponder");
    Selector m_MakeFirstResponder = Platform::ObjC::RegisterSelector("makeFirstResponder:");
    Selector m_IsKeyWindow = Platform::ObjC::RegisterSelector("isKeyWindow");
    Selector m_MakeKeyWindow = Platform::ObjC::RegisterSelector("makeKeyWindow");
    Selector m_AcceptsFirstMouse = Platform::ObjC::RegisterSelector("acceptsFirstMouse:");
    // Asked for every view whose state is read: a lookup by name each time cost a good part of
    // a settings dialog's opening.
    Selector m_IsKindOfClass = Platform::ObjC::RegisterSelector("isKindOfClass:");
};

// Thread: any.
AppKitSelectors const& GetSelectors();

// Keeps an object alive for a scope; handlers may close windows and remove views.
class CRetainScope
{
public:
    explicit CRetainScope(Object* object)
        : m_Object(Platform::ObjC::Send<Object*>(object, GetSelectors().m_Retain))
    {
    }
    ~CRetainScope() { Platform::ObjC::Send<void>(m_Object, GetSelectors().m_Release); }
    CRetainScope(CRetainScope const&) = delete;
    CRetainScope& operator=(CRetainScope const&) = delete;

private:
    Object* m_Object;
};

// The back buffer, dirty region and surface of a root view; defined in Display.cpp.
class CRoot;

// A tooltip rectangle of a view (addToolTipRect:owner:userData:), in the view's coordinates.
// The owner is not retained, as in AppKit.
struct ToolTipRect
{
    std::int64_t m_Tag = 0;
    Rect m_Rect;
    Object* m_Owner = nullptr;
    void* m_UserData = nullptr;
};

// An NSView's state. The superview and the window are not retained; subviews are, back to
// front. A root view owns its CRoot.
class CViewState : public Platform::ObjC::IObjectState
{
public:
    CViewState();
    ~CViewState() override;

    Rect m_Frame;
    Point m_BoundsOrigin;
    Object* m_Superview = nullptr;
    std::vector<Object*> m_Subviews;
    Object* m_Window = nullptr;
    bool m_Hidden = false;
    double m_Alpha = 1.0;
    bool m_PostsFrameChanges = true;
    std::unique_ptr<CRoot> m_Root;
    // The NSTrackingArea objects added to the view, retained, in the order they were added.
    std::vector<Object*> m_TrackingAreas;
    // The tooltip rectangles, in the order they were added, and the tag given last.
    std::vector<ToolTipRect> m_ToolTips;
    std::int64_t m_LastToolTipTag = 0;
    // The view's part of the dirty region, in its own coordinates, while drawRect: runs.
    std::vector<Rect> const* m_RectsBeingDrawn = nullptr;
};

// An NSWindow's state. The content view, the title, the standard buttons and the default
// button cell are retained; the first responder, the key views and the parent and child
// windows are not (the window itself is first responder while none is set). An embedding
// window holds its host surface.
class CWindowState : public Platform::ObjC::IObjectState
{
public:
    ~CWindowState() override;

    Rect m_Frame;
    Object* m_ContentView = nullptr;
    Object* m_Title = nullptr;
    Object* m_FirstResponder = nullptr;
    // standardWindowButton: close, miniaturise and zoom, made on first ask.
    Object* m_Buttons[3] = {};
    Object* m_DefaultButtonCell = nullptr;
    bool m_AutorecalculatesKeyViewLoop = false;
    // The views Tab goes through, as recalculateKeyViewLoop found them.
    std::vector<Object*> m_KeyViewLoop;
    // Became key once: its first key view took the keys then.
    bool m_HasBeenKey = false;
    Object* m_ParentWindow = nullptr;
    std::vector<Object*> m_ChildWindows;
    std::int64_t m_StyleMask = 0;
    std::int64_t m_Level = 0;
    double m_Alpha = 1.0;
    bool m_Visible = false;
    bool m_ReleasedWhenClosed = true;
    // Inside runModalForWindow:.
    bool m_Modal = false;
    // The owner of the window's first session that has one (retained by the session): what a
    // window without a parent stands over. Kept here as sessions open and close, since input
    // asks for it at each event.
    Object* m_SessionOwner = nullptr;
    bool m_ReleasedByClose = false;
    // The window of a tooltip: the window manager sees a tooltip, not a pop-up menu.
    bool m_ToolTip = false;
    std::unique_ptr<IHostSurface> m_HostSurface;
    // An embedding window's host window, as the window system names it.
    std::uintptr_t m_HostHandle = 0;
};

// Whether the object is an instance of the class or of a subclass; false for nil.
// Thread: any.
bool IsInstanceOf(Object* object, Class* runtimeClass);
// The state of an instance of that AppKit class or a subclass; null for anything else.
// Thread: any.
CViewState* GetViewState(Object* view);
// Thread: any.
CWindowState* GetWindowState(Object* window);

// A change of coordinates that keeps x's direction: (x, y) becomes (x + m_X, m_Y + m_YScale·y),
// m_YScale being 1 or -1.
struct ViewMapping
{
    double m_X = 0.0;
    double m_Y = 0.0;
    double m_YScale = 1.0;

    Point Apply(Point const& point) const;
    Point Invert(Point const& point) const;
    // The rectangle's image, its origin again the corner of smallest coordinates.
    Rect Apply(Rect const& rect) const;
    Rect Invert(Rect const& rect) const;
    // A point that names a pixel, the one whose corner of smallest coordinates it is: the image
    // is that pixel's corner on the other side. Across a flip, row y of a view of height h is
    // row h - 1 - y, as the framework converts rows; points of events and conversions are such.
    Point ApplyToPixel(Point const& point) const;
    Point InvertToPixel(Point const& point) const;
    // This mapping, then outer.
    ViewMapping Then(ViewMapping const& outer) const;
};

// From the view's coordinates to its superview's (to its window's base coordinates for a view
// without a superview), as its frame, bounds origin and both ends' isFlipped say.
// Thread: GUI.
ViewMapping GetViewToSuperview(Object* view);
// From the view's coordinates to its window's base coordinates (or the coordinates its
// topmost ancestor's frame is given in).
// Thread: GUI.
ViewMapping GetViewToBase(Object* view);
// From a root view's coordinates to its back buffer's pixels (top-left origin, y downwards).
// Thread: GUI.
ViewMapping GetRootToPixels(Object* root);

// Sets the window of the view and its subtree, and sends each view whose window changed
// viewDidMoveToWindow, parents first. Roots are made and dropped by the caller.
// Thread: GUI for a window; any for nil.
void MoveSubtreeToWindow(Object* view, Object* window);

// The window system when there is one usable from this thread (the GUI thread).
// Thread: any.
IWindowSystem* GetUsableWindowSystem();

// Makes the view a root over the surface (replacing a root it had), registers it for the
// display pass, and marks it wholly dirty. A null surface still makes the back buffer; the
// caller shows the surface.
// Thread: GUI.
void MakeRoot(Object* view, std::unique_ptr<IRootSurface> surface);
// Drops the view's root, when it has one, and the last press in it.
// Thread: GUI.
void DropRoot(Object* view);
// The root's surface; null for a view that is no root or a root without a surface.
// Thread: GUI.
IRootSurface* GetRootSurface(Object* view);
// Follows a root view's new frame: buffer size, surface geometry, all dirty.
// Thread: GUI.
void UpdateRootGeometry(Object* view);
// Marks the rectangle (in the view's coordinates) dirty in the view's root; nothing for a
// view outside any root.
// Thread: GUI.
void InvalidateViewRect(Object* view, Rect const& rect);
// displayIfNeeded: the display pass of the view's root, now.
// Thread: GUI.
void DisplayViewIfNeeded(Object* view, Selector selector);
// The window's child-surface geometry of a view added directly into a host view.
// Thread: GUI.
PixelRect GetEmbeddedGeometry(Object* view);

// Tells the window's top-level surface (none for an embedding window) what the window is to
// the window manager: its title, a pop-up menu for a borderless window, a utility window for a
// panel, a modal dialog inside runModalForWindow:, its close box, whether its level keeps it
// above the others, its opacity.
// Thread: GUI.
void UpdateTopLevelStyle(Object* window);

// Whether standardWindowButton: of that kind (0 close, 1 miniaturise, 2 zoom) was hidden.
// Thread: GUI.
bool IsWindowButtonHidden(Object* window, std::int64_t kind);
// Whether the window manager's close box closes the window: a closable style with its close
// button shown.
// Thread: GUI.
bool HasCloseBox(Object* window);
// Moves the window's child windows by the offset, as their parent moved.
// Thread: GUI.
void MoveChildWindows(Object* window, double dx, double dy);
// Brings the window's shown child windows above it again.
// Thread: GUI.
void RaiseChildWindows(Object* window);
// What a deallocating window gives back: its buttons, its default button cell, its parent's
// and its children's links.
// Thread: GUI.
void ReleaseWindowParts(Object* window);

// What the input records told of a root: whether the pointer is in it and whether it holds
// the window system's keyboard focus.
struct RootInputState
{
    bool m_PointerInside = false;
    bool m_HasKeyboardFocus = false;
};

// The input state of a root view; null for a view that is no root.
// Thread: GUI.
RootInputState* GetRootInputState(Object* view);
// The root view that the pointer is in, as the input records told; nil for none.
// Thread: GUI.
Object* FindPointerRoot();
// Every root view, in the order they were made.
// Thread: GUI.
std::vector<Object*> GetRootViews();

// Turns one input record of the root view into NSEvent messages to its window's views and
// tracking-area owners; MakeRoot makes it the root surface's input listener. A key that comes
// to a window of one editor (its own or one it opened) while the pointer is in a window of
// another editor goes to the root under the pointer.
// Thread: GUI.
void DispatchInput(Object* receivingRoot, InputRecord const& record);

// Where every root's input goes first while a pop-up menu tracks: the filter answers whether it
// took the record, which then reaches no view (a release still ends its press's capture).
using InputFilter = std::function<bool(Object* rootView, InputRecord const& record)>;
// Sets the filter (empty for none) and answers the one it replaces, which a nested menu puts back.
// Thread: GUI.
InputFilter ExchangeInputFilter(InputFilter filter);
// Whether a pointer button's press is held: its view receives the drags and the release.
// Thread: GUI.
bool IsPointerButtonHeld();
// Ends, with no release, the presses whose view lies in the window or in no window any more
// (taken out while held): a window closed under a held button hears of no release, and the
// capture would keep its view for ever.
// Thread: GUI.
void EndPointerCapturesOf(Object* window);
// Forgets the last press when it was in the root view that goes (DropRoot): a root made later at
// the same address would otherwise count its first click as the second of a double click.
// Thread: GUI.
void ForgetLastPressIn(Object* rootView);
// Forgets the last press wherever it was: a menu that opens ends the click series, so that the
// next press starts a new one however quickly it follows (a right click after a menu's choice
// opens the next menu rather than being its second click).
// Thread: GUI.
void ForgetLastPress();

// The modifierFlags of a set of modifier keys.
// Thread: any.
std::uint64_t ToModifierFlags(ModifierSet modifiers);

// The common part of two rectangles of one coordinate space; false, leaving result alone, when
// they share no area.
// Thread: any.
bool IntersectRects(Rect const& first, Rect const& second, Rect& result);
// Sends the tracking-area owners of the root's views mouseEntered:, mouseMoved:, mouseExited:
// and cursorUpdate: for the pointer at the point (the root view's coordinates, a pixel), or
// mouseExited: only when the pointer left the root. moved: the pointer moved there (rather than
// entering the root, which the window system follows with a move): an area that the move
// enters hears of the move too, as AppKit tells the owners of each move within their areas.
// dragging: a button is held.
// Thread: GUI.
void TrackPointer(Object* rootView, EventFields const& event, Point const& inRoot, bool left, bool moved,
                  bool dragging);
// Releases the view's tracking areas as it deallocates.
// Thread: GUI.
void ReleaseTrackingAreas(CViewState& state);

// Adds NSView's tooltip messages to the view class being built.
void AddViewToolTipMethods(Class* view);
// Follows one input record of the root for the tooltips (after the root's input state followed
// it): a rest over a tooltip rectangle shows its text after kToolTipDelay, a press, a key or a
// wheel notch hides it. ignored: a modal run or a menu kept the record from the views.
// Thread: GUI.
void TrackToolTips(Object* rootView, InputRecord const& record, Point const& inRoot, bool ignored);
// A tooltip whose view was hidden or left its window, or whose rectangle or window went, hides:
// called after every such change.
// Thread: GUI.
void FollowToolTips();
// The view deallocates: a tooltip of it, or over it as a root, goes without a message to it.
// Thread: GUI.
void ForgetToolTipView(Object* view);

// Whether the window is an embedding window, one over a foreign host surface.
// Thread: GUI.
bool IsEmbeddingWindow(Object* window);

// Where the window's content is on the screen, in pixels from the first screen's top left.
// Thread: GUI.
PixelRect GetWindowScreenGeometry(Object* window);

// Moves the window, at its size, over the middle of the window it belongs to (its parent), else
// of the editor opened last (for what opens without a window of its own), kept on the first
// screen; into the middle of the first screen without either. A box or a file panel of an
// editor opens over it.
// Thread: GUI.
void PlaceOverEditor(Object* window);

// Posts the notification (one of NotificationCenter.h's names) with the object through the
// default center, synchronously.
// Thread: the posting one.
void PostAppKitNotification(Object* name, Object* object);
// An autoreleased NSArray of the objects, in order; nil without a pool.
// Thread: any, inside an autorelease pool.
Object* CreateAutoreleasedArray(std::vector<Object*> const& objects);

// Whether a runModalForWindow: or a session of BeginModalSession of the window goes on and
// nothing ended it yet.
// Thread: GUI.
bool IsWindowInModalRun(Object* window);
// The window at the bottom of those the window stands over (the owner it answers to
// "CWindowBase_GetOwningWindow" when it has that method, else its parent, else the owner its
// session was begun with, and theirs in turn): an editor's window for what an editor opened.
// Thread: GUI.
Object* FindBottomWindow(Object* window);
// Whether a modal run keeps input from the window: the innermost run over the window's bottom
// window (or over none) is another window's.
// Thread: GUI.
bool IsKeptFromInput(Object* window);

// NSApp's key window (not retained), nil for none.
// Thread: GUI.
Object* GetKeyWindow();
// Makes the window key when its canBecomeKeyWindow answers YES: the old key window is sent
// resignKeyWindow, then the new one becomeKeyWindow, each through the runtime. Answers
// whether the window is key afterwards.
// Thread: GUI.
bool SetKeyWindow(Object* window);
// Makes the key window none when it is this one (a window hidden or losing the focus), and
// sends it resignKeyWindow.
// Thread: GUI.
void ForgetKeyWindow(Object* window);
// The same, telling nothing: the window is going away.
// Thread: GUI.
void DropKeyWindow(Object* window);

// NSApp's windows: every initialised window until it deallocates, in the order they were made.
// Thread: GUI.
void RegisterWindow(Object* window);
// Thread: GUI.
void UnregisterWindow(Object* window);
// Thread: GUI.
std::vector<Object*> const& GetWindows();

// The surface of the view's root and the view's place in it (the root's pixels); null for a
// view outside any root or in a root without a surface.
// Thread: GUI.
IRootSurface* GetViewRootSurface(Object* view, PixelRect& place);

// The OpenGL contexts attached to views follow their views' frames, hidden states and roots:
// called after every change of those.
// Thread: GUI.
void FollowOpenGLViews();
// The view deallocates: the contexts attached to it drop their drawables and forget it.
// Thread: GUI.
void ForgetOpenGLView(Object* view);
// The root surface goes: the drawables made in it go first.
// Thread: GUI.
void ForgetOpenGLRoot(IRootSurface* surface);

// Whether the view is a VelaHostView.
// Thread: any.
bool IsHostView(Object* view);

// Builders of each file's classes, called once by GetAppKitClasses.
void BuildViewClasses(AppKitClasses& classes);
void BuildWindowClasses(AppKitClasses& classes);
// Adds NSWindow's standard buttons, levels and child windows to the window class being built,
// and builds NSPanel over it once registered.
void AddWindowPartMethods(Class* window);
void BuildPanelClasses(AppKitClasses& classes);
// Adds NSWindow's key messages (key window, default button, key-view loop, keyDown:).
void AddWindowKeyMethods(Class* window);
// Marks the view of the window's default button cell for drawing, when it has one.
// Thread: GUI.
void RedrawDefaultButton(Object* window);
// Builds NSAlert and its panel's classes over the window and view classes already built.
void BuildAlertClasses(AppKitClasses const& classes);
// Builds NSSavePanel and NSOpenPanel over the window, text field, button and scroll view classes.
void BuildFilePanelClasses(AppKitClasses const& classes);
void BuildDisplayClasses(AppKitClasses& classes);
void BuildEventClasses(AppKitClasses& classes);
void BuildTrackingAreaClasses(AppKitClasses& classes);
// Adds NSView's tracking-area messages to the view class being built.
void AddViewTrackingMethods(Class* view);
void BuildCursorClasses(AppKitClasses& classes);
void BuildColorClasses(AppKitClasses& classes);
void BuildScrollViewClasses(AppKitClasses& classes);
void BuildTabViewClasses(AppKitClasses& classes);
void BuildOpenGLClasses(AppKitClasses& classes);
// NSTextField and its cell (TextField.cpp).
void BuildTextFieldClasses(AppKitClasses& classes);
void BuildToolTipClasses(AppKitClasses& classes);

// Implementations of messages whose answer is fixed whatever the receiver (isFlipped,
// acceptsFirstResponder...); the "To" forms for messages with an event or sender argument
// (acceptsFirstMouse:, performKeyEquivalent:). Defined in View.cpp.
Bool AnswerYes(Object*, Selector);
Bool AnswerNo(Object*, Selector);
Bool AnswerYesTo(Object*, Selector, Object*);
Bool AnswerNoTo(Object*, Selector, Object*);
// A view class under the superclass, with a pointer-sized instance variable of that name for
// its owner's state, that draws top-down and takes the click that activates its window
// (isFlipped and acceptsFirstMouse: answer YES). The caller adds the rest and registers it.
Class* AllocateFlippedViewClass(Class* superclass, char const* name, char const* ownerVariable);
}
