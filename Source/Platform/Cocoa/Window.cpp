/*
 * Implements NSWindow on top of the window system's surfaces, in two forms. A top-level window
 * gives its content view a surface of its own, while an embedding window holds a host surface and
 * lets each subview of its content view be a root on a child surface. Frames have a bottom-left
 * origin with y upwards and surfaces count rows from the top, so geometry is converted on each
 * crossing. The frame setters and the listeners all end in SetWindowFrame, which updates the
 * content and posts the notifications. Setters of title, level and alpha store their value and
 * have UpdateTopLevelStyle send the whole style again.
 */
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/MenuTracking.h"
#include "Platform/Cocoa/NotificationCenter.h"

#include <algorithm>
#include <cmath>

namespace Platform::Cocoa
{
CWindowState::~CWindowState() = default;

// Gives null for null and for objects that are no window, so a view's window link can be passed
// without a test.
CWindowState* GetWindowState(Object* window)
{
    return IsInstanceOf(window, GetAppKitClasses().m_Window)
               ? static_cast<CWindowState*>(Platform::ObjC::GetObjectState(window))
               : nullptr;
}

// Adding 0.5 and taking the floor rounds halves upwards on both sides of zero, where a plain cast
// would cut towards zero. On a screen 1000 high, a frame at y 200 with height 300 has its top row
// at 500.
PixelRect GetWindowScreenGeometry(Object* window)
{
    CWindowState const* const state = GetWindowState(window);
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    if (state == nullptr)
        return {};
    // A window whose top row is screen row t and whose height is h has y = S - t - h.
    double const screenHeight = windowSystem == nullptr ? 0.0 : windowSystem->GetScreenHeight();
    Rect const& frame = state->m_Frame;
    return {static_cast<int>(std::floor(frame.m_Origin.m_X + 0.5)),
            static_cast<int>(std::floor(screenHeight - frame.m_Origin.m_Y - frame.m_Size.m_Height + 0.5)),
            static_cast<int>(std::floor(frame.m_Size.m_Width + 0.5)),
            static_cast<int>(std::floor(frame.m_Size.m_Height + 0.5))};
}

// Prefers the window's parent, then the last embedding window in the list. With neither,
// PlaceOverWindow gets null and centers the window on the screen.
void PlaceOverEditor(Object* window)
{
    Object* under = Send<Object*>(window, RegisterSelector("parentWindow"));
    if (under == nullptr)
    {
        std::vector<Object*> const& windows = GetWindows();
        auto const editor = std::find_if(windows.rbegin(), windows.rend(), IsEmbeddingWindow);
        under = editor != windows.rend() ? *editor : nullptr;
    }
    PlaceOverWindow(window, under);
}

void PlaceOverWindow(Object* window, Object* under)
{
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    if (under == nullptr || windowSystem == nullptr)
    {
        Send<void>(window, RegisterSelector("center"));
        return;
    }
    // An editor's window asks its host's window where it is: hosts move theirs without a word.
    PixelPoint const overOrigin = GetContentScreenOrigin(under);
    PixelRect over = GetWindowScreenGeometry(under);
    over.m_X = overOrigin.m_X;
    over.m_Y = overOrigin.m_Y;
    PixelRect const size = GetWindowScreenGeometry(window);
    // Floors a real quotient, as integer division would round a negative one the other way: 800
    // and 300 give 250, while 300 and 801 give -251 and not -250.
    auto const middle = [](int outer, int inner) { return int(std::floor((outer - inner) / 2.0)); };
    PixelPoint const topLeft =
        KeepOnScreen({over.m_X + middle(over.m_Width, size.m_Width), over.m_Y + middle(over.m_Height, size.m_Height)},
                     size.m_Width, size.m_Height);
    // Rows from the top become a y from the bottom here, and the setter then subtracts the
    // window's height to find the frame's origin.
    Send<void>(window, RegisterSelector("setFrameTopLeftPoint:"),
               Point{double(topLeft.m_X), double(windowSystem->GetScreenHeight() - topLeft.m_Y)});
}

namespace
{
CWindowState& GetState(Object* self)
{
    return *static_cast<CWindowState*>(Platform::ObjC::GetObjectState(self));
}

std::unique_ptr<Platform::ObjC::IObjectState> MakeWindowState()
{
    return std::make_unique<CWindowState>();
}

void FollowWindowSystem(Object* window, PixelRect const& geometry);

// Takes over the caller's reference to the view (nil for none) as the window's content view.
void ReplaceContentView(Object* window, Object* view)
{
    // The one place where a content view comes or goes: init, setContentView: and dealloc all pass
    // through it. The old view loses its surfaces and its window before its reference is released.
    CWindowState& state = GetState(window);
    Object* const old = state.m_ContentView;
    // Cleared first, so that code run by the messages below does not find a view that is on its
    // way out.
    state.m_ContentView = nullptr;
    if (old != nullptr)
    {
        DropRoot(old);
        // Views embedded into a host give back their host's child surfaces with the window.
        if (CViewState const* const oldState = GetViewState(old))
        {
            for (Object* embedded : oldState->m_Subviews)
                DropRoot(embedded);
        }
        MoveSubtreeToWindow(old, nullptr);
        Send<void>(old, GetSelectors().m_Release);
    }
    if (view == nullptr)
        return;
    // The view may still sit in another view's list, which would then keep a second claim on it.
    // The caller's reference keeps it alive through the removal.
    Send<void>(view, Platform::ObjC::RegisterSelector("removeFromSuperview"));
    state.m_ContentView = view;
    Send<void>(view, GetSelectors().m_SetFrame, Rect{{}, state.m_Frame.m_Size});
    MoveSubtreeToWindow(view, window);
    // The content view of an embedding window gets no surface; its subviews receive theirs as they
    // are added.
    if (state.m_HostSurface != nullptr)
        return;
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    MakeRoot(view,
             windowSystem == nullptr ? nullptr : windowSystem->CreateTopLevelSurface(GetWindowScreenGeometry(window)));
    if (IRootSurface* const surface = GetRootSurface(view))
    {
        UpdateTopLevelStyle(window);
        // The surface goes before its window: the window outlives the listener.
        surface->SetCloseListener(
            [window]
            { Send<void>(window, Platform::ObjC::RegisterSelector("performClose:"), static_cast<Object*>(nullptr)); });
        surface->SetGeometryListener([window](PixelRect const& geometry) { FollowWindowSystem(window, geometry); });
        // Content put into a window that is already shown has to appear at once, as no later call
        // would show its new surface.
        if (state.m_Visible)
            surface->SetVisible(true);
    }
}

// Each real change posts its notification once; child windows move along with the origin.
void SetWindowFrame(Object* self, Rect const& frame)
{
    CWindowState& state = GetState(self);
    Rect const old = state.m_Frame;
    // Stored before any message or notification, so that whoever reads the frame in a handler gets
    // the new one. The old frame is kept aside for the comparisons below.
    state.m_Frame = frame;
    Object* const content = state.m_ContentView;
    Send<void>(content, GetSelectors().m_SetFrame, Rect{{}, frame.m_Size});
    // A move alone leaves the content's frame as it was; its surface moves all the same.
    UpdateRootGeometry(content);
    if (frame.m_Size.m_Width != old.m_Size.m_Width || frame.m_Size.m_Height != old.m_Size.m_Height)
        PostAppKitNotification(NSWindowDidResizeNotification(), self);
    if (frame.m_Origin.m_X != old.m_Origin.m_X || frame.m_Origin.m_Y != old.m_Origin.m_Y)
    {
        PostAppKitNotification(NSWindowDidMoveNotification(), self);
        // Children move by the difference, not to the same place: from (100, 100) to (110, 95)
        // shifts each by 10 and -5.
        MoveChildWindows(self, frame.m_Origin.m_X - old.m_Origin.m_X, frame.m_Origin.m_Y - old.m_Origin.m_Y);
    }
}

// A window manager or the user moved or resized the window's surface: the frame follows.
void FollowWindowSystem(Object* window, PixelRect const& geometry)
{
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    double const screenHeight = windowSystem == nullptr ? 0.0 : windowSystem->GetScreenHeight();
    // An observer of the notifications may release the window, which has to last until
    // SetWindowFrame is done.
    CRetainScope const keep(window);
    SetWindowFrame(window, {{double(geometry.m_X), screenHeight - geometry.m_Y - geometry.m_Height},
                            {double(geometry.m_Width), double(geometry.m_Height)}});
}

Object* InitWithContentRect(Object* self, Selector, Rect contentRect, std::int64_t styleMask, std::int64_t,
                            Platform::ObjC::Bool)
{
    CWindowState& state = GetState(self);
    state.m_Frame = contentRect;
    state.m_StyleMask = styleMask;
    // Has to exist before ReplaceContentView, which reads the title through UpdateTopLevelStyle.
    // The window owns this string.
    state.m_Title = CreateString("");
    RegisterWindow(self);
    // The host surface is already set for an embedding window, as CreateEmbeddingWindow stores it
    // before sending init. It decides here whether added subviews become roots of their own.
    Class* const contentClass =
        state.m_HostSurface != nullptr ? GetAppKitClasses().m_HostView : GetAppKitClasses().m_View;
    Object* const content =
        Send<Object*>(Platform::ObjC::CreateInstance(contentClass), Platform::ObjC::RegisterSelector("initWithFrame:"),
                      Rect{{}, contentRect.m_Size});
    // Hands over the reference from the creation, so no release follows.
    ReplaceContentView(self, content);
    return self;
}

void DeallocWindow(Object* self, Selector selector)
{
    CWindowState& state = GetState(self);
    // The listener holds a bare pointer to this window and must not fire during or after the
    // teardown.
    if (state.m_HostSurface != nullptr)
        state.m_HostSurface->SetResizeListener({});
    DropKeyWindow(self);
    UnregisterWindow(self);
    ReleaseWindowParts(self);
    // Goes before the host surface is reset, because the embedded roots still hold child surfaces
    // that were created from it.
    ReplaceContentView(self, nullptr);
    Send<void>(state.m_Title, GetSelectors().m_Release);
    state.m_Title = nullptr;
    state.m_HostSurface.reset();
    Platform::ObjC::SendSuper<void>(self, GetAppKitClasses().m_Responder, selector);
}

Rect GetContentRectForFrameRect(Object*, Selector, Rect frame)
{
    // The window manager decorates outside the frame: the content is the whole frame.
    return frame;
}

Rect GetFrame(Object* self, Selector)
{
    return GetState(self).m_Frame;
}

void SetFrameDisplay(Object* self, Selector, Rect frame, Platform::ObjC::Bool)
{
    SetWindowFrame(self, frame);
}

// Keeps the frame's origin, its bottom-left corner.
void SetContentSize(Object* self, Selector, Size size)
{
    // With the origin at the bottom left, a new height moves the top edge: going from 300 to 400
    // raises it by 100.
    SetWindowFrame(self, {GetState(self).m_Frame.m_Origin, size});
}

void SetFrameOrigin(Object* self, Selector, Point origin)
{
    SetWindowFrame(self, {origin, GetState(self).m_Frame.m_Size});
}

// The origin lies one height below the given point: a top at y 800 with height 300 gives an origin
// at y 500.
void SetFrameTopLeftPoint(Object* self, Selector, Point point)
{
    Size const size = GetState(self).m_Frame.m_Size;
    SetWindowFrame(self, {{point.m_X, point.m_Y - size.m_Height}, size});
}

void Center(Object* self, Selector)
{
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    if (windowSystem == nullptr)
        return;
    Size const size = GetState(self).m_Frame.m_Size;
    double const screenHeight = windowSystem->GetScreenHeight();
    double const left = std::floor((windowSystem->GetScreenWidth() - size.m_Width) / 2.0);
    // Rounded as a row from the top and then converted, so that the top edge falls on a whole row.
    // With a screen of 1080 and a height of 301, the top is 389 and the origin's y is 1080 - 389 -
    // 301 = 390.
    double const top = std::floor((screenHeight - size.m_Height) / 2.0);
    SetWindowFrame(self, {{left, screenHeight - top - size.m_Height}, size});
}

Object* GetContentView(Object* self, Selector)
{
    return GetState(self).m_ContentView;
}

void SetContentView(Object* self, Selector, Object* view)
{
    // Setting the current view again would tear down its surface for nothing, and an object that
    // is no view cannot be content; both calls are ignored.
    if (view == GetState(self).m_ContentView || (view != nullptr && GetViewState(view) == nullptr))
        return;
    // ReplaceContentView takes over a reference, so the window's own is made here.
    Send<Object*>(view, GetSelectors().m_Retain);
    ReplaceContentView(self, view);
}

// Showing brings a shown window to the front again, its child windows above it.
void ShowWindow(Object* self, bool visible)
{
    CWindowState& state = GetState(self);
    // Hiding a hidden window does nothing, but showing a shown one goes on, as it still has to
    // come to the front.
    if (!visible && !state.m_Visible)
        return;
    state.m_Visible = visible;
    if (IRootSurface* const surface = GetRootSurface(state.m_ContentView))
        surface->SetVisible(visible);
    if (visible)
        RaiseChildWindows(self);
    else
        ForgetKeyWindow(self);
    FollowToolTips();
}

void OrderFront(Object* self, Selector, Object*)
{
    ShowWindow(self, true);
}

void OrderOut(Object* self, Selector, Object*)
{
    ShowWindow(self, false);
}

// A top-level window becomes key and asks for the keyboard focus. An embedding window's key
// state follows its roots' input state alone, so that nothing but a click takes the host's keys.
void MakeKey(Object* self)
{
    CWindowState const& state = GetState(self);
    // If SetKeyWindow answers no, the window does not ask for the keyboard focus either.
    if (state.m_HostSurface != nullptr || !SetKeyWindow(self))
        return;
    if (IRootSurface* const surface = GetRootSurface(state.m_ContentView))
        surface->RequestKeyboardFocus();
}

void MakeKeyWindow(Object* self, Selector)
{
    MakeKey(self);
}

void MakeKeyAndOrderFront(Object* self, Selector, Object*)
{
    // Shown first, so that the keyboard focus is asked for on a surface that has already been made
    // visible.
    ShowWindow(self, true);
    MakeKey(self);
}

// An embedding window is key while the pointer is in one of its roots or one of them holds the
// keyboard focus, unless a modal run keeps input from it.
bool IsEmbeddingWindowKey(Object* window)
{
    if (IsKeptFromInput(window))
        return false;
    CViewState const* const content = GetViewState(GetState(window).m_ContentView);
    if (content == nullptr)
        return false;
    for (Object* embedded : content->m_Subviews)
    {
        // A subview without input state, one that is no root, is passed over.
        RootInputState const* const input = GetRootInputState(embedded);
        if (input != nullptr && (input->m_PointerInside || input->m_HasKeyboardFocus))
            return true;
    }
    return false;
}

Bool IsKeyWindow(Object* self, Selector)
{
    // Embedding windows are judged by their roots, since MakeKey never records them as the key
    // window; the others are compared with the one that is recorded.
    bool const key = GetState(self).m_HostSurface != nullptr ? IsEmbeddingWindowKey(self) : GetKeyWindow() == self;
    return key ? kYes : kNo;
}

Bool IsVisible(Object* self, Selector)
{
    return GetState(self).m_Visible ? kYes : kNo;
}

double GetAlphaValue(Object* self, Selector)
{
    return GetState(self).m_Alpha;
}

void SetAlphaValue(Object* self, Selector, double alpha)
{
    // A value that is not finite counts as opaque, even negative infinity. Finite ones are
    // clamped: 1.7 becomes 1 and -0.2 becomes 0.
    GetState(self).m_Alpha = std::isfinite(alpha) ? std::fmin(std::fmax(alpha, 0.0), 1.0) : 1.0;
    UpdateTopLevelStyle(self);
}

Object* GetTitle(Object* self, Selector)
{
    return GetState(self).m_Title;
}

void SetTitle(Object* self, Selector, Object* title)
{
    CWindowState& state = GetState(self);
    Object* const text = title != nullptr ? title : CreateString("");
    // Retained before the old title is released, because both may be the same string and the
    // release could free it. A null title is replaced by an empty string that the window already
    // owns, so it needs no retain.
    if (title != nullptr)
        Send<Object*>(title, GetSelectors().m_Retain);
    Send<void>(state.m_Title, GetSelectors().m_Release);
    state.m_Title = text;
    UpdateTopLevelStyle(self);
}

std::int64_t GetLevel(Object* self, Selector)
{
    return GetState(self).m_Level;
}

void SetLevel(Object* self, Selector, std::int64_t level)
{
    GetState(self).m_Level = level;
    UpdateTopLevelStyle(self);
}

std::int64_t GetStyleMask(Object* self, Selector)
{
    return GetState(self).m_StyleMask;
}

Object* GetFirstResponder(Object* self, Selector)
{
    // Null in the state stands for the window itself, and MakeFirstResponder stores it that way.
    Object* const responder = GetState(self).m_FirstResponder;
    return responder != nullptr ? responder : self;
}

Bool MakeFirstResponder(Object* self, Selector, Object* responder)
{
    // A responder's resignation may close the window (a panel that goes when its field loses
    // the keys): it lives to the end of the call.
    CRetainScope const keep(self);
    CWindowState& state = GetState(self);
    Object* const old = state.m_FirstResponder;
    Object* const wanted = responder == self ? nullptr : responder;
    if (wanted == old)
        return kYes;
    AppKitSelectors const& selectors = GetSelectors();
    // The old responder is asked first. If it refuses, the new one is never asked and nothing
    // changes.
    if (old != nullptr && Send<Bool>(old, selectors.m_ResignFirstResponder) == kNo)
        return kNo;
    if (wanted != nullptr && Send<Bool>(wanted, selectors.m_BecomeFirstResponder) == kNo)
        return kNo;
    // Recorded only after both have agreed, so firstResponder still gives the old one while they
    // are being asked.
    state.m_FirstResponder = wanted;
    // A focused push button takes the default look from the default button, and gives it back
    // as the focus leaves: the buttons that gain and lose the focus redraw themselves.
    RedrawDefaultButton(self);
    return kYes;
}

// Where the window's bottom-left corner lies on the screen. An embedding window is moved with
// its host's window without hearing of it (the window manager tells the host): its host window
// is asked where it is now.
Point GetScreenOrigin(Object* self)
{
    CWindowState const& state = GetState(self);
    if (state.m_HostSurface == nullptr)
        return state.m_Frame.m_Origin;
    PixelRect const host = state.m_HostSurface->GetGeometry();
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    double const screenHeight = windowSystem == nullptr ? 0.0 : windowSystem->GetScreenHeight();
    // The host gives its top row, so the height is taken off as well: on a screen 1000 high, a
    // host at row 200 and a window 300 high give y 500.
    return {double(host.m_X), screenHeight - host.m_Y - state.m_Frame.m_Size.m_Height};
}

// Both spaces have y upwards, so the conversion is a plain shift by the window's corner.
Point ConvertBaseToScreen(Object* self, Selector, Point point)
{
    Point const origin = GetScreenOrigin(self);
    return {point.m_X + origin.m_X, point.m_Y + origin.m_Y};
}

Point ConvertScreenToBase(Object* self, Selector, Point point)
{
    Point const origin = GetScreenOrigin(self);
    return {point.m_X - origin.m_X, point.m_Y - origin.m_Y};
}

Bool IsReleasedWhenClosed(Object* self, Selector)
{
    return GetState(self).m_ReleasedWhenClosed ? kYes : kNo;
}

void SetReleasedWhenClosed(Object* self, Selector, Bool released)
{
    GetState(self).m_ReleasedWhenClosed = released != kNo;
}

void Close(Object* self, Selector)
{
    // Observers, and the release of the creator's reference below, could otherwise free the window
    // halfway through. The matching release is the last step.
    Send<Object*>(self, GetSelectors().m_Retain);
    // Posted while the window is still shown and its pointer captures still stand, so observers
    // meet it as it was.
    PostAppKitNotification(NSWindowWillCloseNotification(), self);
    ShowWindow(self, false);
    EndPointerCapturesOf(self);
    CWindowState& state = GetState(self);
    // close gives back the creator's reference once: a second close of a window that somebody
    // still retains would otherwise release a reference that is not the window's own.
    if (state.m_ReleasedWhenClosed && !state.m_ReleasedByClose)
    {
        state.m_ReleasedByClose = true;
        Send<void>(self, GetSelectors().m_Release);
    }
    Send<void>(self, GetSelectors().m_Release);
}

// A window-manager close box: windows without one stay; the window's windowShouldClose:
// (through the runtime, so that run-time subclasses decide) may keep it open.
void PerformClose(Object* self, Selector, Object*)
{
    if (!HasCloseBox(self))
        return;
    CRetainScope const keep(self);
    if (Send<Bool>(self, Platform::ObjC::RegisterSelector("windowShouldClose:"), self) == kNo)
        return;
    // Sent as a message, so that a subclass with its own close takes part.
    Send<void>(self, Platform::ObjC::RegisterSelector("close"));
}

Bool ShouldClose(Object*, Selector, Object*)
{
    return kYes;
}

// Called when the host's surface changes its size; it requires m_HostSurface to be set. The host's
// geometry becomes the window's frame, with top rows turned into a y from the bottom.
void FollowHostSurface(Object* window)
{
    CWindowState& state = GetState(window);
    PixelRect const geometry = state.m_HostSurface->GetGeometry();
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    double const screenHeight = windowSystem == nullptr ? 0.0 : windowSystem->GetScreenHeight();
    SetWindowFrame(window, {{double(geometry.m_X), screenHeight - geometry.m_Y - geometry.m_Height},
                            {double(geometry.m_Width), double(geometry.m_Height)}});
}
}

void UpdateTopLevelStyle(Object* window)
{
    // Does nothing for an embedding window or one without a surface. The whole style is built anew
    // on each call, so the setters need not know which part has changed.
    CWindowState* const state = GetWindowState(window);
    IRootSurface* const surface =
        state == nullptr || state->m_HostSurface != nullptr ? nullptr : GetRootSurface(state->m_ContentView);
    if (surface == nullptr)
        return;
    TopLevelStyle style;
    // The first match wins, so the order matters: a borderless tooltip is a ToolTip and not a
    // PopUpMenu, and a modal panel with another style mask is a Utility. The latter still reports
    // that it is modal through m_Modal below.
    style.m_Kind = state->m_ToolTip                                    ? TopLevelKind::ToolTip
                   : state->m_StyleMask == NSWindowStyleMaskBorderless ? TopLevelKind::PopUpMenu
                   : IsInstanceOf(window, GetAppKitClasses().m_Panel)  ? TopLevelKind::Utility
                   : state->m_Modal                                    ? TopLevelKind::Dialog
                                                                       : TopLevelKind::Normal;
    char const* const title = Send<char const*>(state->m_Title, Platform::ObjC::RegisterSelector("UTF8String"));
    style.m_Title = title != nullptr ? title : "";
    style.m_Modal = state->m_Modal;
    style.m_Closable = HasCloseBox(window);
    style.m_Above = state->m_Level >= kCGScreenSaverWindowLevel;
    style.m_Opacity = state->m_Alpha;
    // A window that stands above an embedding one passes on the host's handle, taken from the
    // bottom window of its chain.
    if (CWindowState const* const bottom = GetWindowState(FindBottomWindow(window)))
        style.m_Editor = bottom->m_HostHandle;
    surface->SetTopLevelStyle(style);
}

bool IsEmbeddingWindow(Object* window)
{
    CWindowState const* const state = GetWindowState(window);
    return state != nullptr && state->m_HostSurface != nullptr;
}

// Gives null if there is no usable window system or the host's surface cannot be opened. Otherwise
// the caller receives the new window with its creation reference.
Object* CreateEmbeddingWindow(std::uintptr_t hostHandle)
{
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    std::unique_ptr<IHostSurface> host = windowSystem == nullptr ? nullptr : windowSystem->OpenHostSurface(hostHandle);
    if (host == nullptr)
        return nullptr;
    Object* const window = Platform::ObjC::CreateInstance(GetAppKitClasses().m_Window);
    if (window == nullptr)
        return nullptr;
    CWindowState& state = GetState(window);
    // Set before init is sent, since init reads the host surface to choose the host view as
    // content and to leave out a top-level surface. The state already exists at this point, as it
    // comes with the instance.
    state.m_HostSurface = std::move(host);
    state.m_HostHandle = hostHandle;
    // Counts as shown from the start, without an orderFront:.
    state.m_Visible = true;
    PixelRect const geometry = state.m_HostSurface->GetGeometry();
    double const screenHeight = windowSystem->GetScreenHeight();
    Send<Object*>(window, Platform::ObjC::RegisterSelector("initWithContentRect:styleMask:backing:defer:"),
                  Rect{{double(geometry.m_X), screenHeight - geometry.m_Y - geometry.m_Height},
                       {double(geometry.m_Width), double(geometry.m_Height)}},
                  NSWindowStyleMaskBorderless, NSBackingStoreBuffered, kNo);
    // The listener captures the window without retaining it, which is why dealloc has to clear it.
    state.m_HostSurface->SetResizeListener([window] { FollowHostSurface(window); });
    return window;
}

// Needs the responder class from BuildViewClasses, which therefore runs earlier.
void BuildWindowClasses(AppKitClasses& classes)
{
    Class* const window = Platform::ObjC::AllocateClass(classes.m_Responder, "NSWindow");
    classes.m_Window = window;
    Platform::ObjC::SetInstanceStateMaker(window, MakeWindowState);
    Platform::ObjC::AddTypedMethods(window, {{"initWithContentRect:styleMask:backing:defer:", InitWithContentRect},
                                             {"dealloc", DeallocWindow},
                                             {"contentRectForFrameRect:", GetContentRectForFrameRect},
                                             {"frame", GetFrame},
                                             {"setFrame:display:", SetFrameDisplay},
                                             {"setFrameOrigin:", SetFrameOrigin},
                                             {"setFrameTopLeftPoint:", SetFrameTopLeftPoint},
                                             {"center", Center},
                                             {"contentView", GetContentView},
                                             {"setContentView:", SetContentView},
                                             {"orderFront:", OrderFront},
                                             {"orderOut:", OrderOut},
                                             {"makeKeyAndOrderFront:", MakeKeyAndOrderFront},
                                             {"makeKeyWindow", MakeKeyWindow},
                                             {"isKeyWindow", IsKeyWindow},
                                             {"isVisible", IsVisible},
                                             {"alphaValue", GetAlphaValue},
                                             {"setAlphaValue:", SetAlphaValue},
                                             {"title", GetTitle},
                                             {"setTitle:", SetTitle},
                                             {"level", GetLevel},
                                             {"setLevel:", SetLevel},
                                             {"styleMask", GetStyleMask},
                                             {"firstResponder", GetFirstResponder},
                                             {"makeFirstResponder:", MakeFirstResponder},
                                             {"convertBaseToScreen:", ConvertBaseToScreen},
                                             {"convertScreenToBase:", ConvertScreenToBase},
                                             {"isReleasedWhenClosed", IsReleasedWhenClosed},
                                             {"setReleasedWhenClosed:", SetReleasedWhenClosed},
                                             {"close", Close},
                                             {"performClose:", PerformClose},
                                             {"windowShouldClose:", ShouldClose},
                                             {"setContentSize:", SetContentSize}});
    // The remaining methods are added before RegisterClass, which completes the class.
    AddWindowPartMethods(window);
    AddWindowKeyMethods(window);
    Platform::ObjC::RegisterClass(window);
}
}
