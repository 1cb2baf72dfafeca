/*
 * Keeps the tree of views behind NSView and NSResponder: it maps coordinates between views, passes
 * events along the responder chain and supplies the Objective-C methods that query or change a
 * view. A view's data sits in its CViewState, where the subview list owns one reference to each
 * entry and the superview link owns none. Changing the tree links or unlinks the view first, then
 * has MoveSubtreeToWindow inform the views, and then brings surfaces and OpenGL windows into line.
 * Nothing is painted at that point; changes only mark rectangles as invalid. BuildViewClasses has
 * to run first, as the lookups read the class table it fills.
 */
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/NotificationCenter.h"

#include <algorithm>

namespace Platform::Cocoa
{
Point ViewMapping::Apply(Point const& point) const
{
    return {point.m_X + m_X, m_Y + m_YScale * point.m_Y};
}

// Multiplying by m_YScale undoes the mapping because the scale is 1 or -1, each its own
// reciprocal. With m_Y 100 and scale -1, y 70 goes back to -1 * (70 - 100) = 30.
Point ViewMapping::Invert(Point const& point) const
{
    return {point.m_X - m_X, m_YScale * (point.m_Y - m_Y)};
}

// Maps two opposite corners and keeps the smaller y, since a flip turns the high edge into the low
// one. With m_Y 100 and scale -1, a rectangle at y 10 of height 20 has corners at 90 and 70, so
// its origin becomes 70.
Rect ViewMapping::Apply(Rect const& rect) const
{
    Point const first = Apply(rect.m_Origin);
    Point const second =
        Apply(Point{rect.m_Origin.m_X + rect.m_Size.m_Width, rect.m_Origin.m_Y + rect.m_Size.m_Height});
    return {{first.m_X, std::min(first.m_Y, second.m_Y)}, rect.m_Size};
}

Rect ViewMapping::Invert(Rect const& rect) const
{
    Point const first = Invert(rect.m_Origin);
    Point const second =
        Invert(Point{rect.m_Origin.m_X + rect.m_Size.m_Width, rect.m_Origin.m_Y + rect.m_Size.m_Height});
    return {{first.m_X, std::min(first.m_Y, second.m_Y)}, rect.m_Size};
}

// Treats the point as the origin of a 1 by 1 pixel, so that a flip names the same pixel and not
// its far edge. With m_Y 100 and scale -1, row 0 becomes row 99, where Apply on the point would
// give 100.
Point ViewMapping::ApplyToPixel(Point const& point) const
{
    return Apply(Rect{point, {1.0, 1.0}}).m_Origin;
}

Point ViewMapping::InvertToPixel(Point const& point) const
{
    return Invert(Rect{point, {1.0, 1.0}}).m_Origin;
}

// Gives the one mapping that equals this one followed by outer, found by putting this y formula
// into outer's. {0, 100, -1} followed by {5, 20, 1} gives {5, 120, -1}, and two flips cancel out.
ViewMapping ViewMapping::Then(ViewMapping const& outer) const
{
    return {m_X + outer.m_X, outer.m_Y + outer.m_YScale * m_Y, outer.m_YScale * m_YScale};
}

bool IsInstanceOf(Object* object, Class* runtimeClass)
{
    return object != nullptr && Send<Bool>(object, GetSelectors().m_IsKindOfClass, runtimeClass) == kYes;
}

// The cast holds only for instances of the view class, so the class is tested first. The walks up
// the tree end on the null given for anything else.
CViewState* GetViewState(Object* view)
{
    return IsInstanceOf(view, GetAppKitClasses().m_View)
               ? static_cast<CViewState*>(Platform::ObjC::GetObjectState(view))
               : nullptr;
}

bool IsHostView(Object* view)
{
    return IsInstanceOf(view, GetAppKitClasses().m_HostView);
}

// Maps the view's bounds coordinates to its superview's. A view without a superview is measured
// against an unflipped space, the window's base coordinates with y upwards.
ViewMapping GetViewToSuperview(Object* view)
{
    CViewState const* const state = GetViewState(view);
    if (state == nullptr)
        return {};
    AppKitSelectors const& selectors = GetSelectors();
    bool const flipped = Send<Bool>(view, selectors.m_IsFlipped) == kYes;
    bool const superviewFlipped =
        state->m_Superview != nullptr && Send<Bool>(state->m_Superview, selectors.m_IsFlipped) == kYes;
    Rect const& frame = state->m_Frame;
    double const x = frame.m_Origin.m_X - state->m_BoundsOrigin.m_X;
    if (flipped == superviewFlipped)
        return {x, frame.m_Origin.m_Y - state->m_BoundsOrigin.m_Y, 1.0};
    // With opposite directions the view's y runs back from the frame's far edge: for a frame at y
    // 10 of height 50 and a zero bounds origin, y 0 maps to 60 and y 50 to 10.
    return {x, frame.m_Origin.m_Y + frame.m_Size.m_Height + state->m_BoundsOrigin.m_Y, -1.0};
}

ViewMapping GetViewToBase(Object* view)
{
    ViewMapping mapping;
    for (Object* current = view; current != nullptr;)
    {
        CViewState const* const state = GetViewState(current);
        if (state == nullptr)
            break;
        mapping = mapping.Then(GetViewToSuperview(current));
        current = state->m_Superview;
    }
    return mapping;
}

// Maps the root's coordinates to rows counted from the top. The frame's origin plays no part, only
// its height: an unflipped root of height 100 with a zero bounds origin maps y 100 to 0.
ViewMapping GetRootToPixels(Object* root)
{
    CViewState const* const state = GetViewState(root);
    if (state == nullptr)
        return {};
    double const x = -state->m_BoundsOrigin.m_X;
    if (Send<Bool>(root, GetSelectors().m_IsFlipped) == kYes)
        return {x, -state->m_BoundsOrigin.m_Y, 1.0};
    return {x, state->m_Frame.m_Size.m_Height + state->m_BoundsOrigin.m_Y, -1.0};
}

// Gives the view and then its subviews the new window, null for none, with a viewDidMoveToWindow
// after each change. A view that already has this window ends the walk, so its subtree gets no
// second message.
void MoveSubtreeToWindow(Object* view, Object* window)
{
    CViewState* const state = GetViewState(view);
    if (state == nullptr || state->m_Window == window)
        return;
    // The old window must not keep pointing to a view that has left it. The field is cleared
    // directly, without a resignFirstResponder.
    if (CWindowState* const left = GetWindowState(state->m_Window); left != nullptr && left->m_FirstResponder == view)
        left->m_FirstResponder = nullptr;
    // Stored before the message, so that a handler asking for its window gets the new one.
    state->m_Window = window;
    Send<void>(view, GetSelectors().m_ViewDidMoveToWindow);
    // A handler may change the subviews; the ones of before the move are visited, each kept alive.
    std::vector<Object*> const subviews = state->m_Subviews;
    for (Object* subview : subviews)
        Send<Object*>(subview, GetSelectors().m_Retain);
    for (Object* subview : subviews)
    {
        MoveSubtreeToWindow(subview, window);
        Send<void>(subview, GetSelectors().m_Release);
    }
}

Bool AnswerYes(Object*, Selector)
{
    return kYes;
}

Bool AnswerNo(Object*, Selector)
{
    return kNo;
}

Bool AnswerYesTo(Object*, Selector, Object*)
{
    return kYes;
}

Bool AnswerNoTo(Object*, Selector, Object*)
{
    return kNo;
}

// The class comes back unregistered, so the caller can still add to it and has to register it.
Class* AllocateFlippedViewClass(Class* superclass, char const* name, char const* ownerVariable)
{
    Class* const view = Platform::ObjC::AllocateClass(superclass, name);
    Platform::ObjC::AddInstanceVariable(view, ownerVariable, sizeof(void*), 3);
    Platform::ObjC::AddTypedMethods(view, {{"isFlipped", AnswerYes}, {"acceptsFirstMouse:", AnswerYesTo}});
    return view;
}

namespace
{
// Clears the window of a subtree whose top is going away with its superview, without messages.
void ForgetWindow(CViewState& state)
{
    state.m_Window = nullptr;
    for (Object* subview : state.m_Subviews)
    {
        if (CViewState* const child = GetViewState(subview))
            ForgetWindow(*child);
    }
}

bool IsAncestorOrSelf(Object* candidate, Object* view)
{
    for (Object* current = view; current != nullptr;)
    {
        if (current == candidate)
            return true;
        CViewState const* const state = GetViewState(current);
        current = state == nullptr ? nullptr : state->m_Superview;
    }
    return false;
}

Rect GetBoundsRect(CViewState const& state)
{
    return {state.m_BoundsOrigin, state.m_Frame.m_Size};
}

bool operator==(Rect const& first, Rect const& second)
{
    return first.m_Origin.m_X == second.m_Origin.m_X && first.m_Origin.m_Y == second.m_Origin.m_Y &&
           first.m_Size.m_Width == second.m_Size.m_Width && first.m_Size.m_Height == second.m_Size.m_Height;
}

// Responder: every event handler hands the event to the next responder.
Object* GetNoResponder(Object*, Selector)
{
    return nullptr;
}

// Passing on the selector that arrived lets this one function serve all the handlers it is
// registered for. The event climbs until a responder overrides the handler or nextResponder gives
// null, where it is dropped.
void PassToNextResponder(Object* self, Selector selector, Object* event)
{
    Object* const next = Send<Object*>(self, Platform::ObjC::RegisterSelector("nextResponder"));
    if (next != nullptr)
        Send<void>(next, selector, event);
}

void DoNothing(Object*, Selector) {}

void DoNothingWithRect(Object*, Selector, Rect) {}

std::unique_ptr<Platform::ObjC::IObjectState> MakeViewState()
{
    return std::make_unique<CViewState>();
}

CViewState& GetState(Object* self)
{
    return *static_cast<CViewState*>(Platform::ObjC::GetObjectState(self));
}

Object* InitWithFrame(Object* self, Selector, Rect frame)
{
    GetState(self).m_Frame = frame;
    return self;
}

// Sent as a message, so that a subclass that overrides only initWithFrame: is set up through init
// as well.
Object* InitView(Object* self, Selector)
{
    return Send<Object*>(self, Platform::ObjC::RegisterSelector("initWithFrame:"), Rect());
}

Rect GetFrame(Object* self, Selector)
{
    return GetState(self).m_Frame;
}

Rect GetBounds(Object* self, Selector)
{
    return GetBoundsRect(GetState(self));
}

// setFrameOrigin: and setFrameSize: arrive here too, by sending setFrame:. An equal frame returns
// early and causes neither a redraw nor a notification.
void SetFrame(Object* self, Selector, Rect frame)
{
    CViewState& state = GetState(self);
    if (state.m_Frame == frame)
        return;
    Object* const superview = state.m_Superview;
    // The area being left is marked while m_Frame still describes it, and the new area after the
    // change; otherwise the old picture would stay behind. A root draws to its own surface, so its
    // superview needs no redraw.
    if (state.m_Root == nullptr)
        InvalidateViewRect(superview, state.m_Frame);
    state.m_Frame = frame;
    if (state.m_Root != nullptr)
        UpdateRootGeometry(self);
    else
        InvalidateViewRect(superview, frame);
    // The subviews of a host view are roots with child surfaces of their own, which have to be
    // placed again when the host view's frame changes.
    if (IsHostView(self))
    {
        for (Object* subview : state.m_Subviews)
            UpdateRootGeometry(subview);
    }
    FollowOpenGLViews();
    if (state.m_PostsFrameChanges)
        PostAppKitNotification(NSViewFrameDidChangeNotification(), self);
}

void SetFrameOrigin(Object* self, Selector, Point origin)
{
    Send<void>(self, GetSelectors().m_SetFrame, Rect{origin, GetState(self).m_Frame.m_Size});
}

void SetFrameSize(Object* self, Selector, Size size)
{
    Send<void>(self, GetSelectors().m_SetFrame, Rect{GetState(self).m_Frame.m_Origin, size});
}

Bool GetPostsFrameChanges(Object* self, Selector)
{
    return GetState(self).m_PostsFrameChanges ? kYes : kNo;
}

void SetPostsFrameChanges(Object* self, Selector, Bool posts)
{
    GetState(self).m_PostsFrameChanges = posts != kNo;
}

Object* GetSuperview(Object* self, Selector)
{
    return GetState(self).m_Superview;
}

Object* GetSubviews(Object* self, Selector)
{
    return CreateAutoreleasedArray(GetState(self).m_Subviews);
}

Object* GetWindow(Object* self, Selector)
{
    return GetState(self).m_Window;
}

Object* GetViewNextResponder(Object* self, Selector)
{
    CViewState const& state = GetState(self);
    return state.m_Superview != nullptr ? state.m_Superview : state.m_Window;
}

// Takes the view out of its superview's list and its window; the caller holds a reference.
void Detach(Object* view)
{
    // Nothing is released here: the reference the old superview held is still owed, and the caller
    // has to give it back.
    CViewState& state = GetState(view);
    Object* const superview = state.m_Superview;
    if (superview == nullptr)
        return;
    if (state.m_Root != nullptr)
        DropRoot(view);
    else
        InvalidateViewRect(superview, state.m_Frame);
    std::vector<Object*>& siblings = GetState(superview).m_Subviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), view), siblings.end());
    // Cut before the window changes, so that viewDidMoveToWindow handlers already see a view
    // without a superview.
    state.m_Superview = nullptr;
    MoveSubtreeToWindow(view, nullptr);
    FollowOpenGLViews();
    FollowToolTips();
}

void RemoveFromSuperview(Object* self, Selector)
{
    // Without a superview there is no reference to give back, and the release below would take one
    // that belongs to somebody else.
    if (GetState(self).m_Superview == nullptr)
        return;
    Detach(self);
    Send<void>(self, GetSelectors().m_Release);
}

// The end of the list is the front, as HitTest asks the last entry first. A view that already has
// a superview, even this one, is moved and never listed twice.
void AddSubviewPositioned(Object* self, Selector, Object* subview, std::int64_t ordering, Object* relative)
{
    CViewState* const child = GetViewState(subview);
    // A view never goes into itself or into one of its own subviews: the tree would be a cycle.
    if (child == nullptr || IsAncestorOrSelf(subview, self))
        return;
    // The old superview's reference becomes the new one's.
    bool const moved = child->m_Superview != nullptr;
    // Retaining first keeps the view alive through Detach. A moved view gains one reference and
    // loses one, while a new view keeps the gain, so in both cases the tree holds exactly one.
    Send<Object*>(subview, GetSelectors().m_Retain);
    Detach(subview);
    if (moved)
        Send<void>(subview, GetSelectors().m_Release);
    CViewState& state = GetState(self);
    // Searched only after Detach, because taking the subview out of this same list would
    // invalidate a position found earlier.
    auto const found = std::find(state.m_Subviews.begin(), state.m_Subviews.end(), relative);
    // With A, B, C in the list, below B gives A, X, B, C and above B gives A, B, X, C. If the
    // relative view is null or not in the list, below puts X first and above puts it last.
    auto place = ordering == NSWindowBelow ? state.m_Subviews.begin() : state.m_Subviews.end();
    if (relative != nullptr && found != state.m_Subviews.end())
        place = ordering == NSWindowBelow ? found : found + 1;
    state.m_Subviews.insert(place, subview);
    child->m_Superview = self;
    CWindowState* const window = GetWindowState(state.m_Window);
    MoveSubtreeToWindow(subview, state.m_Window);
    // In a window embedded into a host, each direct subview of the host view becomes a root with
    // its own child surface. Deeper views and ordinary windows skip this step.
    if (IsHostView(self) && window != nullptr && window->m_HostSurface != nullptr && GetUsableWindowSystem() != nullptr)
    {
        MakeRoot(subview, window->m_HostSurface->CreateChildSurface(GetEmbeddedGeometry(subview)));
        if (IRootSurface* const surface = GetRootSurface(subview))
            surface->SetVisible(!child->m_Hidden);
    }
    InvalidateViewRect(subview, GetBoundsRect(*child));
    FollowOpenGLViews();
}

// Calls the function and not the selector, so an override of addSubview:positioned:relativeTo: is
// not asked for a plain addSubview:.
void AddSubview(Object* self, Selector, Object* subview)
{
    AddSubviewPositioned(self, nullptr, subview, NSWindowAbove, nullptr);
}

// Goes through the window's base coordinates, which a null view stands for. The pixel mappings
// keep the point on its pixel: for a flipped view filling a base of height 100, base row 99 is the
// view's row 0.
Point ConvertPointFromView(Object* self, Selector, Point point, Object* view)
{
    Point const base = view == nullptr ? point : GetViewToBase(view).ApplyToPixel(point);
    return GetViewToBase(self).InvertToPixel(base);
}

Point ConvertPointToView(Object* self, Selector, Point point, Object* view)
{
    Point const base = GetViewToBase(self).ApplyToPixel(point);
    return view == nullptr ? base : GetViewToBase(view).InvertToPixel(base);
}

Bool IsHidden(Object* self, Selector)
{
    return GetState(self).m_Hidden ? kYes : kNo;
}

// An unchanged state returns at once, so viewDidHide and viewDidUnhide follow real changes only.
// They go to this view, not to its subviews.
void SetHidden(Object* self, Selector, Bool hidden)
{
    CViewState& state = GetState(self);
    if (state.m_Hidden == (hidden != kNo))
        return;
    state.m_Hidden = hidden != kNo;
    // An embedded root's surface hides with it; a window's content leaves its window shown.
    if (IRootSurface* const surface = state.m_Superview != nullptr ? GetRootSurface(self) : nullptr)
        surface->SetVisible(!state.m_Hidden);
    // For an ordinary view the superview is redrawn, since it has to fill the area that hiding
    // uncovers; a root has just itself to redraw.
    InvalidateViewRect(state.m_Root != nullptr ? self : state.m_Superview,
                       state.m_Root != nullptr ? GetBoundsRect(state) : state.m_Frame);
    FollowOpenGLViews();
    FollowToolTips();
    Send<void>(self, state.m_Hidden ? GetSelectors().m_ViewDidHide : GetSelectors().m_ViewDidUnhide);
}

Bool IsHiddenOrHasHiddenAncestor(Object* self, Selector)
{
    for (Object* current = self; current != nullptr;)
    {
        CViewState const* const state = GetViewState(current);
        if (state == nullptr)
            break;
        if (state->m_Hidden)
            return kYes;
        current = state->m_Superview;
    }
    return kNo;
}

double GetAlphaValue(Object* self, Selector)
{
    return GetState(self).m_Alpha;
}

// The value is clamped before the comparison, so setting 1.5 on a view whose alpha is 1 causes no
// redraw.
void SetAlphaValue(Object* self, Selector, double alpha)
{
    CViewState& state = GetState(self);
    double const clamped = std::clamp(alpha, 0.0, 1.0);
    if (!(clamped == state.m_Alpha))
    {
        state.m_Alpha = clamped;
        InvalidateViewRect(self, GetBoundsRect(state));
    }
}

// Passing no is ignored: it does not take back a redraw already asked for.
void SetNeedsDisplay(Object* self, Selector, Bool needed)
{
    if (needed != kNo)
        InvalidateViewRect(self, GetBoundsRect(GetState(self)));
}

void SetNeedsDisplayInRect(Object* self, Selector, Rect rect)
{
    InvalidateViewRect(self, rect);
}

// Hands out a pointer into the list itself, so the caller may read it only as long as that list
// exists. Either output may be null if it is not wanted; with no list the answers are null and 0.
void GetRectsBeingDrawn(Object* self, Selector, void* rects, void* count)
{
    std::vector<Rect> const* const drawn = GetState(self).m_RectsBeingDrawn;
    if (rects != nullptr)
        *static_cast<Rect const**>(rects) = drawn == nullptr || drawn->empty() ? nullptr : drawn->data();
    if (count != nullptr)
        *static_cast<std::int64_t*>(count) = drawn == nullptr ? 0 : static_cast<std::int64_t>(drawn->size());
}

// Takes the point in the superview's coordinates, like the frame. The answer is the frontmost
// subview's hit, this view if no subview takes the point, or null if the view is hidden or missed.
Object* HitTest(Object* self, Selector, Point point)
{
    CViewState const& state = GetState(self);
    if (state.m_Hidden)
        return nullptr;
    Rect const& frame = state.m_Frame;
    // The low edges belong to the view and the high edges do not: x 10 with width 20 covers 10 up
    // to but not including 30, so neighbours sharing an edge never both match.
    if (point.m_X < frame.m_Origin.m_X || point.m_X >= frame.m_Origin.m_X + frame.m_Size.m_Width ||
        point.m_Y < frame.m_Origin.m_Y || point.m_Y >= frame.m_Origin.m_Y + frame.m_Size.m_Height)
        return nullptr;
    Point const inside = GetViewToSuperview(self).InvertToPixel(point);
    // A copy, because an overridden hitTest: may change the list during the walk.
    std::vector<Object*> const subviews = state.m_Subviews;
    for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview)
    {
        if (Object* const hit = Send<Object*>(*subview, GetSelectors().m_HitTest, inside))
            return hit;
    }
    return self;
}

Bool CanBecomeKeyView(Object* self, Selector)
{
    AppKitSelectors const& selectors = GetSelectors();
    return Send<Bool>(self, selectors.m_AcceptsFirstResponder) == kYes &&
                   Send<Bool>(self, selectors.m_IsHiddenOrHasHiddenAncestor) == kNo
               ? kYes
               : kNo;
}

// A key equivalent goes to the shown subviews, back to front, until one takes it.
Bool PerformKeyEquivalent(Object* self, Selector selector, Object* event)
{
    // Copied, since a handler may add or remove subviews. The message reaches this same method in
    // a subview that does not override it, so the search goes down one branch after another.
    std::vector<Object*> const subviews = GetState(self).m_Subviews;
    for (Object* subview : subviews)
    {
        CViewState const* const state = GetViewState(subview);
        if (state == nullptr || state->m_Hidden)
            continue;
        CRetainScope const keep(subview);
        if (Send<Bool>(subview, selector, event) == kYes)
            return kYes;
    }
    return kNo;
}

void DeallocView(Object* self, Selector selector)
{
    CViewState& state = GetState(self);
    ForgetOpenGLView(self);
    ForgetToolTipView(self);
    DropRoot(self);
    ReleaseTrackingAreas(state);
    // Taken out of the state first, so that nothing called below finds the subviews through a view
    // that is going away.
    std::vector<Object*> const subviews = std::move(state.m_Subviews);
    state.m_Subviews.clear();
    for (Object* subview : subviews)
    {
        if (CViewState* const child = GetViewState(subview))
        {
            DropRoot(subview);
            // A subview that somebody else retains outlives this view, and would otherwise be left
            // with a pointer to freed memory.
            child->m_Superview = nullptr;
            ForgetWindow(*child);
        }
        Send<void>(subview, GetSelectors().m_Release);
    }
    // Subviews that live on elsewhere have left the root: their OpenGL windows and tooltips with it.
    FollowOpenGLViews();
    FollowToolTips();
    // The superclass is named outright and not derived from self, which may belong to a subclass:
    // a lookup starting there could arrive at this method again.
    Platform::ObjC::SendSuper<void>(self, GetAppKitClasses().m_Responder, selector);
}
}

// Works from the base class upwards, as each class is allocated from its superclass. It has to run
// before BuildWindowClasses, which takes m_Responder from the same table.
void BuildViewClasses(AppKitClasses& classes)
{
    classes.m_Responder = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "NSResponder");
    Platform::ObjC::AddTypedMethods(classes.m_Responder, {{"nextResponder", GetNoResponder},
                                                          {"acceptsFirstResponder", AnswerNo},
                                                          {"becomeFirstResponder", AnswerYes},
                                                          {"resignFirstResponder", AnswerYes},
                                                          {"performKeyEquivalent:", AnswerNoTo}});
    for (char const* const handler :
         {"mouseDown:", "mouseUp:", "mouseDragged:", "mouseMoved:", "mouseEntered:", "mouseExited:", "rightMouseDown:",
          "rightMouseUp:", "rightMouseDragged:", "otherMouseDown:", "otherMouseUp:", "otherMouseDragged:",
          "scrollWheel:", "keyDown:", "keyUp:", "flagsChanged:"})
        Platform::ObjC::AddTypedMethod(classes.m_Responder, Platform::ObjC::RegisterSelector(handler),
                                       PassToNextResponder);
    Platform::ObjC::RegisterClass(classes.m_Responder);

    Class* const view = Platform::ObjC::AllocateClass(classes.m_Responder, "NSView");
    classes.m_View = view;
    Platform::ObjC::SetInstanceStateMaker(view, MakeViewState);
    // lockFocus does nothing: the display pass sets up each view's drawing itself, and views that
    // draw otherwise (OpenGL views) prepare in it, sent before every drawRect:.
    Platform::ObjC::AddTypedMethods(view, {{"init", InitView},
                                           {"initWithFrame:", InitWithFrame},
                                           {"dealloc", DeallocView},
                                           {"frame", GetFrame},
                                           {"setFrame:", SetFrame},
                                           {"setFrameOrigin:", SetFrameOrigin},
                                           {"setFrameSize:", SetFrameSize},
                                           {"bounds", GetBounds},
                                           {"isFlipped", AnswerNo},
                                           {"isOpaque", AnswerNo},
                                           {"superview", GetSuperview},
                                           {"subviews", GetSubviews},
                                           {"window", GetWindow},
                                           {"nextResponder", GetViewNextResponder},
                                           {"addSubview:", AddSubview},
                                           {"addSubview:positioned:relativeTo:", AddSubviewPositioned},
                                           {"removeFromSuperview", RemoveFromSuperview},
                                           {"convertPoint:fromView:", ConvertPointFromView},
                                           {"convertPoint:toView:", ConvertPointToView},
                                           {"isHidden", IsHidden},
                                           {"setHidden:", SetHidden},
                                           {"isHiddenOrHasHiddenAncestor", IsHiddenOrHasHiddenAncestor},
                                           {"alphaValue", GetAlphaValue},
                                           {"setAlphaValue:", SetAlphaValue},
                                           {"setNeedsDisplay:", SetNeedsDisplay},
                                           {"setNeedsDisplayInRect:", SetNeedsDisplayInRect},
                                           {"getRectsBeingDrawn:count:", GetRectsBeingDrawn},
                                           {"displayIfNeeded", DisplayViewIfNeeded},
                                           {"drawRect:", DoNothingWithRect},
                                           {"lockFocus", DoNothing},
                                           {"unlockFocus", DoNothing},
                                           {"hitTest:", HitTest},
                                           {"postsFrameChangedNotifications", GetPostsFrameChanges},
                                           {"setPostsFrameChangedNotifications:", SetPostsFrameChanges},
                                           {"viewDidMoveToWindow", DoNothing},
                                           {"viewDidHide", DoNothing},
                                           {"viewDidUnhide", DoNothing},
                                           {"canBecomeKeyView", CanBecomeKeyView},
                                           {"acceptsFirstMouse:", AnswerNoTo},
                                           {"performKeyEquivalent:", PerformKeyEquivalent}});
    AddViewTrackingMethods(view);
    AddViewToolTipMethods(view);
    Platform::ObjC::RegisterClass(view);

    // Differs from a plain view in its flipped y and, through IsHostView, in giving each direct
    // subview a surface of its own.
    classes.m_HostView = Platform::ObjC::AllocateClass(view, "VelaHostView");
    Platform::ObjC::AddTypedMethods(classes.m_HostView, {{"isFlipped", AnswerYes}});
    Platform::ObjC::RegisterClass(classes.m_HostView);
}
}
