/*
 * Connects a Cocoa view with its widget in both directions. Messages to the view land in the
 * static functions of CWidgetBaseMethods, which look the widget up, wrap the message in a native
 * event and pass it to a virtual handler; the default handlers here hand it on to the Cocoa
 * superclass. Mouse movement takes another way, through a tracker object that owns the tracking
 * area, and frame changes come as notifications that the view observes on itself. Invalidations
 * from other threads are collected under m_PendingLock and carried out by the thread invoker on
 * the view's thread.
 */
#include "Vela/GUI/MacOSX/CWidgetBase.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/NotificationCenter.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/CWidgetAdapter.h"
#include "Vela/GUI/MacOSX/CWidgetIterator.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXOwnerMethods.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "Vela/GUI/MacOSX/OSXViewUtils.h"
#include "Vela/GUI/MacOSX/OSXWidgetUtils.h"

#include <algorithm>

namespace Vela::GUI
{
namespace
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Bool;
using Platform::ObjC::Class;
using Platform::ObjC::Object;
using Platform::ObjC::Selector;

char const* const kTrackerMember = "m_GUIWidgetBaseDataMember";

// Entered and exited, moved, active in the active application, in the visible rectangle and
// during drags; no cursor updates.
std::uint64_t const kTrackingOptions =
    Platform::Cocoa::NSTrackingMouseEnteredAndExited | Platform::Cocoa::NSTrackingMouseMoved |
    Platform::Cocoa::NSTrackingActiveInActiveApp | Platform::Cocoa::NSTrackingInVisibleRect |
    Platform::Cocoa::NSTrackingEnabledDuringMouseDrag;
}

// The implementations of the Cocoa methods that the view and tracker classes carry.
struct CWidgetBaseMethods
{
    static CWidgetBase* Find(Object* view) { return OSXGUIUtils::GetWidgetFromView(view); }

    // Serves the button, drag, key, modifier and wheel messages alike; the selector kept in the
    // event tells them apart. The widget acts first and the native-event listeners hear of it
    // afterwards.
    static void OnEvent(Object* self, Selector selector, Object* event)
    {
        CWidgetBase* const widget = Find(self);
        if (widget == nullptr || OSXGUIUtils::CastToEvent(event) == nullptr)
            return;
        Private::COSXNativeNSEvent native(self, selector, event);
        widget->DispatchNativeEvent(native);
        widget->NotifyNativeEvent(native);
    }

    // The handler leaves its answer in the event. A view without a widget answers nil, so the
    // click goes to whatever else is under the point.
    static Object* HitTest(Object* self, Selector selector, Platform::ObjC::Point point)
    {
        CWidgetBase* const widget = Find(self);
        if (widget == nullptr)
            return nullptr;
        Private::COSXNativeHitTestEvent native(self, selector, point);
        widget->OnHitTest(native);
        return native.GetAnswer();
    }

    static Bool AcceptsFirstResponder(Object* self, Selector selector)
    {
        return OSXGUIUtils::AskOwner(Find(self), &CWidgetBase::OnAcceptsFirstResponder, self, selector,
                                     Platform::ObjC::kNo);
    }

    static Bool BecomeFirstResponder(Object* self, Selector selector)
    {
        return ChangeFocus(self, selector, &CWidgetBase::OnBecomeFirstResponder, true);
    }

    static Bool ResignFirstResponder(Object* self, Selector selector)
    {
        return ChangeFocus(self, selector, &CWidgetBase::OnResignFirstResponder, false);
    }

    // The handler may refuse the change; an accepted one that changes the focus fires the
    // focus event.
    static Bool ChangeFocus(Object* self, Selector selector,
                            void (CWidgetBase::*handler)(Private::COSXNativeBoolReturnEvent&), bool hasFocus)
    {
        CWidgetBase* const widget = Find(self);
        Bool const answer = OSXGUIUtils::AskOwner(widget, handler, self, selector, Platform::ObjC::kYes);
        // Comparing with m_HasFocus keeps the event to real changes: if the view accepts becoming
        // first responder twice in a row, the second call finds m_HasFocus true already and fires
        // nothing. A refusal leaves the flag as it was.
        if (widget != nullptr && answer != 0 && widget->m_HasFocus != hasFocus)
        {
            widget->m_HasFocus = hasFocus;
            widget->m_FocusEvent.Notify();
        }
        return answer;
    }

    // Answers from the field without asking the superclass, so m_AcceptsKeyView must hold the
    // right value beforehand; an adapter fills it from the view's own answer.
    static Bool CanBecomeKeyView(Object* self, Selector)
    {
        CWidgetBase* const widget = Find(self);
        if (widget == nullptr)
            return Platform::ObjC::kYes;
        return widget->m_AcceptsKeyView ? Platform::ObjC::kYes : Platform::ObjC::kNo;
    }

    // The handler may delete the widget, as the adapter's does, so nothing here uses it after the
    // call.
    static void Dealloc(Object* self, Selector selector)
    {
        OSXGUIUtils::DeliverOrSendSuper(Find(self), &CWidgetBase::DetachNativeObject, self, selector);
    }

    static void OnHiddenChanged(Object* self, Selector)
    {
        CWidgetBase* const widget = Find(self);
        if (widget == nullptr)
            return;
        // Serves both viewDidHide and viewDidUnhide, so the state is read from the view. Cocoa
        // also sends these when an ancestor is hidden, while isHidden tells only the view's own
        // setting; in that case m_Shown stays and no event fires.
        bool const shown = SendNamed<Bool>(self, Selectors::kIsHidden) == 0;
        if (shown == widget->m_Shown)
            return;
        widget->m_Shown = shown;
        widget->m_ShowChangedEvent.Notify();
    }

    static void SetEnabled(Object* self, Selector selector, bool enabled)
    {
        CWidgetBase* const widget = Find(self);
        if (widget == nullptr)
            return;
        Private::COSXNativeEnableEvent native(self, selector, enabled ? Platform::ObjC::kYes : Platform::ObjC::kNo);
        // The superclass takes the new state before the handler runs. The handler is called for
        // each message, even one that repeats the current state; only the event below is kept to
        // real changes.
        widget->CallSuperImplementation(&native);
        widget->OnEnableChanged(native);
        if (enabled == widget->m_Enabled)
            return;
        widget->m_Enabled = enabled;
        widget->m_EnableChangedEvent.Notify();
    }

    static void OnFrameChanged(Object* self, Selector, Object*)
    {
        if (CWidgetBase* const widget = Find(self))
            widget->OnFrameChanged();
    }

    // Cocoa sends this when the view enters a window and also when it leaves one, so listeners of
    // the event may find the view without a window.
    static void ViewDidMoveToWindow(Object* self, Selector selector)
    {
        CWidgetBase* const widget = Find(self);
        if (widget == nullptr)
            return;
        Private::COSXNativeEvent native(self, selector);
        widget->CallSuperImplementation(&native);
        widget->m_WindowChangedEvent.Notify();
    }

    static void SetShouldNotMoveWhileResize(Object* self, Selector, Bool flag)
    {
        if (CWidgetBase* const widget = Find(self))
            widget->m_ShouldNotMoveWhileResize = flag != 0;
    }

    // Asked by the parent's OnFrameChanged for each subview: yes leaves the subview where it is
    // when the parent's height changes, no lets the parent shift it. Without a widget the answer
    // is yes.
    static Bool ShouldNotMoveWhileResize(Object* self, Selector)
    {
        CWidgetBase* const widget = Find(self);
        return widget == nullptr || widget->m_ShouldNotMoveWhileResize ? Platform::ObjC::kYes : Platform::ObjC::kNo;
    }

    static void OnTrackerEvent(Object* self, Selector selector, Object* event)
    {
        void* member = nullptr;
        Platform::ObjC::GetInstanceVariable(self, kTrackerMember, member);
        auto* const widget = static_cast<CWidgetBase*>(member);
        // The back pointer is null once the widget is destroyed, and the view is null between two
        // views; a tracking message that comes late is dropped in both cases.
        if (widget == nullptr || widget->m_NativeView == nullptr)
            return;
        // The view is given as the receiver, not the tracker, since the tracker is no view and
        // handlers work on the event's view.
        Private::COSXNativeNSEvent native(widget->m_NativeView, selector, event);
        widget->OnTrackingAreaEvent(native);
    }

    // Builds the class on the first call; later calls find it by its name. All widgets' trackers
    // share it.
    static Class* GetTrackerClass()
    {
        Vela::Core::CCharString name;
        name.Attach(OSXGUIUtils::GetUniqueClassName("CWidgetBase_ObjCAreaTrackerClass"));
        if (Class* const found = OSXGUIUtils::FindRuntimeClass(name.GetString()))
            return found;
        Class* const built = OSXGUIUtils::AllocateRuntimeClass(name.GetString(), nullptr);
        for (CCocoaSelector const& selector :
             {Selectors::kMouseMoved, Selectors::kMouseEntered, Selectors::kMouseExited, Selectors::kCursorUpdate})
            OSXGUIUtils::AddObjCMethod(built, OSXGUIUtils::GetSelector(selector), OnTrackerEvent);
        // Must stand between allocation and registration, as the Objective-C runtime takes no new
        // instance variables for a registered class. The alignment is given as a power of two: 3
        // means 8 bytes, that of a pointer.
        Platform::ObjC::AddInstanceVariable(built, kTrackerMember, sizeof(void*), 3);
        OSXGUIUtils::RegisterRuntimeClass(built);
        return built;
    }
};

// Cocoa is made usable, and the tracker built, once the widget gets a view: a plug-in makes
// its editor's widgets with each instance, and a host that scans plug-ins never opens one.
CWidgetBase::CWidgetBase(Platform::Locks::ELock executionRank)
    : TOSXObjectBase(executionRank)
{
}

CWidgetBase::~CWidgetBase()
{
    // Before the view goes: a widget destroyed off its thread (a host that closes the effect on
    // another thread) lets an invalidation or redraw that its thread runs now end first, takes
    // no more, and drops the rest unrun.
    m_ThreadInvoker.Stop();
    ReleaseOnDestruction();
    // The area names the tracker as its owner, so it goes before the tracker does.
    ReleaseTrackingArea();
    if (m_Tracker != nullptr)
    {
        // Cleared before the release: should anything else still hold the tracker, its messages
        // find no widget.
        Platform::ObjC::SetInstanceVariable(m_Tracker, kTrackerMember, nullptr);
        SendNamed<void>(m_Tracker, Selectors::kRelease);
    }
}

void CWidgetBase::SetAlpha(float alpha)
{
    // Not greater than 0, not a number included, is 0.
    float const clamped = alpha > 0.0f ? std::min(alpha, 1.0f) : 0.0f;
    // The clamped value goes to both the view and the stored state, so the two agree: 1.5 becomes
    // 1 and -0.2 becomes 0 in each.
    SendNamed<void>(OSXGUIUtils::CastToView(m_NativeView), Selectors::kSetAlphaValue, double(clamped));
    CWidgetRoot::SetAlpha(clamped);
}

// On the view's thread the rectangle is marked at once. Elsewhere, and also while no thread is
// bound, it is copied into the pending set, which is dropped again if the invoker cannot take the
// command.
void CWidgetBase::InvalidateRect(Vela::Core::C2DRectangle const& rect)
{
    if (!IsGUIThread())
    {
        QueueInvalidation(&rect);
        return;
    }
    OSXGUIUtils::InvalidateViewRect(m_NativeView, rect);
    RequestRedraw();
}

void CWidgetBase::Invalidate()
{
    if (!IsGUIThread())
    {
        QueueInvalidation(nullptr);
        return;
    }
    OSXGUIUtils::InvalidateView(m_NativeView);
    RequestRedraw();
}

bool CWidgetBase::AcceptsFocus() const
{
    return SendNamed<Bool>(OSXGUIUtils::CastToView(m_NativeView), Selectors::kCanBecomeKeyView) != 0;
}

// Can have a side effect: a superview that has no widget yet gets a new adapter, which switches
// that view's class. Null without a view or a superview.
IWidget* CWidgetBase::GetParent()
{
    if (m_NativeView == nullptr)
        return nullptr;
    return CWidgetAdapter::GetWidgetForView(OSXGUIUtils::GetParentView(m_NativeView));
}

std::unique_ptr<Vela::Containers::I2WaysIterator<IWidget>> CWidgetBase::CreateChildIterator()
{
    return std::make_unique<CWidgetIterator>(*this);
}

bool CWidgetBase::IsGUIThread() const
{
    Object* const thread = m_ThreadInvoker.GetThread();
    return thread != nullptr && thread == Platform::Cocoa::GetCurrentThread();
}

// The methods go onto the subclass made by the object base, where they override those of the Cocoa
// class; CallSuperImplementation still reaches the overridden ones. Mouse-moved, entered and
// exited are not among them, as the tracker receives those.
Class* CWidgetBase::BuildRuntimeClass(Class* superclass, char const* name)
{
    using Methods = CWidgetBaseMethods;
    Class* const built = TOSXObjectBase::BuildRuntimeClass(superclass, name);
    auto const add = [built](CCocoaSelector const& selector, auto implementation)
    { OSXGUIUtils::AddObjCMethod(built, OSXGUIUtils::GetSelector(selector), implementation); };
    for (CCocoaSelector const& selector :
         {Selectors::kMouseDown, Selectors::kMouseDragged, Selectors::kMouseUp, Selectors::kRightMouseDown,
          Selectors::kRightMouseDragged, Selectors::kRightMouseUp, Selectors::kOtherMouseDown,
          Selectors::kOtherMouseDragged, Selectors::kOtherMouseUp})
        add(selector, Methods::OnEvent);
    add(Selectors::kHitTest, Methods::HitTest);
    add(Selectors::kAcceptsFirstResponder, Methods::AcceptsFirstResponder);
    add(Selectors::kBecomeFirstResponder, Methods::BecomeFirstResponder);
    add(Selectors::kResignFirstResponder, Methods::ResignFirstResponder);
    add(Selectors::kCanBecomeKeyView, Methods::CanBecomeKeyView);
    for (CCocoaSelector const& selector :
         {Selectors::kKeyDown, Selectors::kKeyUp, Selectors::kFlagsChanged, Selectors::kScrollWheel})
        add(selector, Methods::OnEvent);
    add(Selectors::kDealloc, Methods::Dealloc);
    add(Selectors::kViewDidHide, Methods::OnHiddenChanged);
    add(Selectors::kViewDidUnhide, Methods::OnHiddenChanged);
    add(Selectors::kSetEnabled, Methods::SetEnabled);
    add(Selectors::kCWidgetBaseOnFrameChanged, Methods::OnFrameChanged);
    add(Selectors::kViewDidMoveToWindow, Methods::ViewDidMoveToWindow);
    add(Selectors::kHwaExtSetShouldNotMoveWhileResize, Methods::SetShouldNotMoveWhileResize);
    add(Selectors::kHwaExtShouldNotMoveWhileResize, Methods::ShouldNotMoveWhileResize);
    return built;
}

void CWidgetBase::InstallObservers()
{
    if (m_NativeView == nullptr)
        return;
    // The view is both the observer and the observed object, so it hears of its own frame only.
    // The selector exists only in the run-time class, which the view must therefore have by now.
    SendNamed<void>(Platform::Cocoa::GetDefaultCenter(), Selectors::kAddObserverSelectorNameObject, m_NativeView,
                    OSXGUIUtils::GetSelector(Selectors::kCWidgetBaseOnFrameChanged),
                    Platform::Cocoa::NSViewFrameDidChangeNotification(), m_NativeView);
    // Without this the view posts no frame notifications and OnFrameChanged would not run.
    SendNamed<void>(m_NativeView, Selectors::kSetPostsFrameChangedNotifications, Platform::ObjC::kYes);
    ReleaseTrackingArea();
    // The tracker outlives a single view: it is made for the first one and used again for the
    // next, while the tracking area is made anew each time.
    if (m_Tracker == nullptr)
    {
        m_Tracker = Platform::ObjC::CreateInstance(CWidgetBaseMethods::GetTrackerClass());
        Platform::ObjC::SetInstanceVariable(m_Tracker, kTrackerMember, this);
    }
    Object* const area = Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSTrackingArea"));
    // With the visible-rectangle option AppKit follows the view's visible part by itself, so the
    // area need not be replaced when the view is resized.
    m_TrackingArea = SendNamed<Object*>(area, Selectors::kInitWithRectOptionsOwnerUserInfo,
                                        SendNamed<Platform::ObjC::Rect>(m_NativeView, Selectors::kBounds),
                                        kTrackingOptions, m_Tracker, static_cast<Object*>(nullptr));
    SendNamed<void>(m_NativeView, Selectors::kAddTrackingArea, m_TrackingArea);
    m_Observing = true;
}

// To be called while m_NativeView is still set; once the pointer is cleared, the registration and
// the tracking area could no longer be taken from the view. A second call does nothing more.
void CWidgetBase::RemoveObservers()
{
    if (m_Observing && m_NativeView != nullptr)
    {
        SendNamed<void>(Platform::Cocoa::GetDefaultCenter(), Selectors::kRemoveObserverNameObject, m_NativeView,
                        Platform::Cocoa::NSViewFrameDidChangeNotification(), m_NativeView);
        SendNamed<void>(m_NativeView, Selectors::kRemoveTrackingArea, m_TrackingArea);
    }
    ReleaseTrackingArea();
    m_Observing = false;
}

// Lets go of the widget's own reference only; the view's reference ends with removeTrackingArea:
// in RemoveObservers. Fine without an area, as Objective-C ignores a message to nil.
void CWidgetBase::ReleaseTrackingArea()
{
    SendNamed<void>(m_TrackingArea, Selectors::kRelease);
    m_TrackingArea = nullptr;
}

void CWidgetBase::ReleaseNativeObject(Object* view)
{
    // Where the superview holds the only reference, taking the view out also deallocates it.
    OSXGUIUtils::RemoveViewFromSuperview(view);
}

void CWidgetBase::UnlinkNativeObject()
{
    // Messages that reach the view from now on find no widget.
    OSXGUIUtils::SetViewWidget(m_NativeView, nullptr);
}

void CWidgetBase::DispatchNativeEvent(IEvent const& event)
{
    CallSuperImplementation(event.GetNativeEvent());
}

void CWidgetBase::OnDetached(IEvent const& event)
{
    TOSXObjectBase::OnDetached(event);
    // The timers wait for the next view, which a host may open on another thread.
    m_TimerProvider.UnbindFromCurrentThread();
    // A flag left set would keep RequestRedraw from posting for the next view. The pending
    // rectangles belong to the old view, and their posted mark would block later posts in the same
    // way.
    m_RedrawPending = false;
    DropPendingInvalidation();
}

// This and the three responder handlers below let the Cocoa class decide; its answer goes back
// through the event. A derived widget overrides them to decide for itself.
void CWidgetBase::OnHitTest(Private::COSXNativeHitTestEvent& event)
{
    CallSuperImplementation(&event);
}

void CWidgetBase::OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    CallSuperImplementation(&event);
}

void CWidgetBase::OnBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    CallSuperImplementation(&event);
}

void CWidgetBase::OnResignFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    CallSuperImplementation(&event);
}

void CWidgetBase::OnFrameChanged()
{
    Vela::Core::C2DSize const size = GetSize();
    Vela::Core::C2DPoint const position = GetPosition();
    // Heights 0 and 1 count alike here. Growing from 100 to 120 gives 119 - 99 = 20, shrinking
    // back gives -20, and growing from 0 to 100 gives 99. Needs the old m_LastSize, so it comes
    // before the update below.
    int const delta = std::max(size.GetHeight() - 1, 0) - std::max(m_LastSize.GetHeight() - 1, 0);
    if (delta != 0 && SendNamed<Bool>(m_NativeView, Selectors::kIsFlipped) == 0)
    {
        // Subviews keep their distance from the top edge, which moved in Cocoa's coordinates.
        OSXGUIUtils::CAutoreleasePool const pool;
        Object* const subviews = SendNamed<Object*>(m_NativeView, Selectors::kSubviews);
        std::int64_t const count = SendNamed<std::int64_t>(subviews, Selectors::kCount);
        for (std::int64_t index = 0; index < count; ++index)
        {
            Object* const subview = SendNamed<Object*>(subviews, Selectors::kObjectAtIndex, index);
            // A subview that has the method decides for itself. For others the presence of a
            // widget decides: plain Cocoa subviews stay and are left to Cocoa's own layout,
            // widgets' views are shifted.
            bool const stays = OSXGUIUtils::RespondsTo(subview, Selectors::kHwaExtShouldNotMoveWhileResize)
                                   ? SendNamed<Bool>(subview, Selectors::kHwaExtShouldNotMoveWhileResize) != 0
                                   : OSXGUIUtils::GetWidgetFromView(subview) == nullptr;
            if (stays)
                continue;
            Platform::ObjC::Point origin = SendNamed<Platform::ObjC::Rect>(subview, Selectors::kFrame).m_Origin;
            // The origin of an unflipped view is at the bottom, so the top edge rises with the
            // height: at delta 20 a subview at y 30 goes to 50.
            origin.m_Y += delta;
            SendNamed<void>(subview, Selectors::kSetFrameOrigin, origin);
        }
    }
    bool const sizeChanged = size != m_LastSize;
    bool const moved = position != m_LastPosition;
    // Stored before the hook and the events, so that a listener that changes the frame again is
    // compared with this state and not with the old one.
    m_LastSize = size;
    m_LastPosition = position;
    OnViewFrameChanged();
    if (sizeChanged)
        m_FrameChangedEvent.Notify();
    if (moved)
        m_MovedEvent.Notify();
    Private::CDummyEvent const frameChanged;
    NotifyNativeEvent(frameChanged);
}

// Climbs to the topmost ancestor and lets it run a hit test over the whole view tree. Only this
// very view counts as hit: a child, a covering sibling or a part that a widget's hit test lets
// through gives false, as does a view without a superview.
bool CWidgetBase::IsViewHitByEvent(Object* nsEvent) const
{
    Object* ancestor = nullptr;
    for (Object* view = SendNamed<Object*>(m_NativeView, Selectors::kSuperview); view != nullptr;
         view = SendNamed<Object*>(view, Selectors::kSuperview))
        ancestor = view;
    // hitTest: takes a point of the superview, of the window for the topmost view: the event's
    // location as it is (in the view's own coordinates a flipped host view would mirror it).
    Platform::ObjC::Point const point = SendNamed<Platform::ObjC::Point>(nsEvent, Selectors::kLocationInWindow);
    return m_NativeView != nullptr && SendNamed<Object*>(ancestor, Selectors::kHitTest, point) == m_NativeView;
}

void CWidgetBase::OnTrackingAreaEvent(Private::COSXNativeNSEvent& event)
{
    Object* const nsEvent = event.GetNSEvent();
    std::int64_t const type = SendNamed<std::int64_t>(nsEvent, Selectors::kType);
    bool const movedOrEntered =
        type == Platform::Cocoa::NSEventTypeMouseMoved || type == Platform::Cocoa::NSEventTypeMouseEntered;
    // Exited is not hit-tested below, since the mouse is no longer over the view by then.
    if (!movedOrEntered && type != Platform::Cocoa::NSEventTypeMouseExited &&
        type != Platform::Cocoa::NSEventTypeCursorUpdate)
        return;
    if (movedOrEntered && !IsViewHitByEvent(nsEvent))
    {
        // Over a child or another view: the mouse has left this one.
        if (type == Platform::Cocoa::NSEventTypeMouseMoved && m_MouseOver)
        {
            OnTrackingEvent(event);
            if (m_MouseOver)
            {
                m_MouseOver = false;
                m_HoverEvent.Notify();
            }
        }
        return;
    }
    if (movedOrEntered)
    {
        ICursor* const cursor = GetCursor();
        Object* nativeCursor = cursor != nullptr ? cursor->GetNativeCursor() : nullptr;
        if (nativeCursor == nullptr)
            nativeCursor = Platform::Cocoa::GetSystemCursor(Platform::Cocoa::CursorShape::Arrow);
        // Set on each move, as another view may have changed the cursor meanwhile; a widget
        // without a cursor gets the arrow.
        SendNamed<void>(nativeCursor, Selectors::kSet);
    }
    OnTrackingEvent(event);
    NotifyNativeEvent(event);
}

void CWidgetBase::Redraw()
{
    // Cleared before drawing, so an invalidation made while the view draws can post another
    // redraw.
    m_RedrawPending = false;
    SendNamed<void>(m_NativeView, Selectors::kDisplayIfNeeded);
}

void CWidgetBase::RequestRedraw()
{
    // Many invalidations lead to one posted redraw. The flag takes the result of Post, so after a
    // failed post the next request tries again. Without deferred redraw the view is only marked
    // and Cocoa draws it in its own time. The flag has no lock, as the callers here run on the
    // view's thread.
    if (!m_RedrawPending && m_DeferredRedraw)
        m_RedrawPending = m_ThreadInvoker.Post(&m_RedrawCommand, false);
}

void CWidgetBase::QueueInvalidation(Vela::Core::C2DRectangle const* rect)
{
    bool post = false;
    {
        Vela::Core::CAutoLock const lock(&m_PendingLock);
        if (rect != nullptr)
            m_Pending.m_Rects.push_back(*rect);
        else
            m_Pending.m_Whole = true;
        // Only the first caller since the last run posts: three rectangles queued before the
        // command runs make one command that marks all three.
        post = !m_Pending.m_Posted;
        m_Pending.m_Posted = true;
    }
    // Without a bound thread there is no view to mark.
    if (post && !m_ThreadInvoker.Post(&m_InvalidateCommand, false))
    {
        Vela::Core::CAutoLock const lock(&m_PendingLock);
        m_Pending = CPendingInvalidation();
    }
}

void CWidgetBase::RunPendingInvalidation()
{
    CPendingInvalidation pending;
    {
        Vela::Core::CAutoLock const lock(&m_PendingLock);
        // The swap leaves an empty set without the posted mark, so an invalidation arriving from
        // here on posts its own command. The marking below then runs without the lock and does not
        // hold up other threads.
        std::swap(pending, m_Pending);
    }
    // A whole invalidation covers the rectangles collected with it, so they are skipped.
    if (pending.m_Whole)
        OSXGUIUtils::InvalidateView(m_NativeView);
    else
        for (Vela::Core::C2DRectangle const& rect : pending.m_Rects)
            OSXGUIUtils::InvalidateViewRect(m_NativeView, rect);
    RequestRedraw();
}

// Does not recall a command already posted; if that still runs, it finds an empty set and marks
// nothing.
void CWidgetBase::DropPendingInvalidation()
{
    Vela::Core::CAutoLock const lock(&m_PendingLock);
    m_Pending = CPendingInvalidation();
}
}
