/*
 * Ties an NSWindow to its framework window in both directions. Cocoa's messages and notifications
 * arrive at the static methods added to the run-time class; these find the framework window
 * through the NSWindow's back pointer and call its members, which renew the kept state and fire
 * the framework's events. InstallObservers makes the NSWindow listen to its own notifications, and
 * SetOwnerWindow to its owner's closing. The link ends at the NSWindow's dealloc, through
 * DetachNativeObject, or earlier from this side, when the back pointer is cleared.
 */
#include "Vela/GUI/MacOSX/CWindowBase.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/NotificationCenter.h"
#include "Vela/GUI/IWidget.h"
#include "Vela/GUI/MacOSX/CWidgetAdapter.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXOwnerMethods.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "Vela/GUI/MacOSX/OSXWindowUtils.h"

#include <cstdint>

namespace Vela::GUI
{
namespace
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Bool;
using Platform::ObjC::Class;
using Platform::ObjC::Object;
using Platform::ObjC::Selector;
}

// The implementations of the Cocoa methods that the window classes carry. Each tolerates an
// NSWindow whose framework window let go of it: it answers a fixed value or calls only the
// superclass.
struct CWindowBaseMethods
{
    static CWindowBase* Find(Object* window) { return OSXGUIUtils::GetWindowFromNSWindow(window); }

    static void KeyDown(Object* self, Selector selector, Object* event)
    {
        OSXGUIUtils::DeliverToOwner<Private::COSXNativeNSEvent>(Find(self), &CWindowBase::OnNativeKeyDown, self,
                                                                selector, event);
    }

    static Bool AcceptsFirstResponder(Object* self, Selector selector)
    {
        return OSXGUIUtils::AskOwner(Find(self), &CWindowBase::OnAcceptsFirstResponder, self, selector,
                                     Platform::ObjC::kNo);
    }

    static Bool CanBecomeKeyWindow(Object* self, Selector selector)
    {
        return OSXGUIUtils::AskOwner(Find(self), &CWindowBase::OnCanBecomeKeyWindow, self, selector,
                                     Platform::ObjC::kNo);
    }

    // becomeKeyWindow and resignKeyWindow: Cocoa's part first, then the focus event.
    static void KeyWindowChanged(Object* self, Selector selector)
    {
        if (self == nullptr)
            return;
        Private::COSXNativeEvent native(self, selector);
        native.CallSuper(OSXGUIUtils::GetReceiverSuperclass(self));
        // Looked up after the superclass call, so a framework window that let go during it is not
        // touched.
        if (CWindowBase* const window = Find(self))
            window->m_FocusEvent.Notify();
    }

    static Bool WindowShouldClose(Object* self, Selector selector, Object* sender)
    {
        CWindowBase* const window = Find(self);
        if (window == nullptr)
            return Platform::ObjC::kYes;
        Private::COSXNativeShouldCloseEvent native(self, selector, sender);
        window->CallSuperImplementation(&native);
        // Cocoa asks this for the close button and performClose, not for a plain close, so the
        // flag tells a user's close from one made in code; DetachNativeObject turns it into
        // m_UserClosedEvent.
        window->m_CloseRequested = true;
        return native.GetAnswer();
    }

    static void OnWillClose(Object* self, Selector, Object*)
    {
        CWindowBase* const window = Find(self);
        if (window == nullptr)
            return;
        // The modal run ends first, then the owner is let go, so that the owner's later closing no
        // longer reaches this window.
        window->OnWillClose();
        window->SetOwnerWindow(nullptr, false);
    }

    static void OnParentWillClose(Object* self, Selector, Object*)
    {
        if (CWindowBase* const window = Find(self))
            window->Destroy();
    }

    static void Dealloc(Object* self, Selector selector)
    {
        OSXGUIUtils::DeliverOrSendSuper(Find(self), &CWindowBase::DetachNativeObject, self, selector);
    }

    static void OnResized(Object* self, Selector, Object*)
    {
        if (CWindowBase* const window = Find(self))
            window->OnResized();
    }

    static void OnMoved(Object* self, Selector, Object*)
    {
        if (CWindowBase* const window = Find(self))
            window->OnMoved();
    }

    static Object* GetOwningWindow(Object* self, Selector)
    {
        CWindowBase* const window = Find(self);
        return window != nullptr ? window->GetOwnerWindow() : nullptr;
    }
};

CWindowBase::CWindowBase()
{
    OSXGUIUtils::LoadApplication();
}

CWindowBase::~CWindowBase()
{
    // Has to run in this destructor: virtual hooks such as ReleaseNativeObject and
    // UnlinkNativeObject still resolve to this class here, but no longer in the base class's
    // destructor.
    ReleaseOnDestruction();
    // A content widget given before any NSWindow existed is followed too; it may outlive the
    // window, and an owned one is deleted after this.
    StopFollowingContent();
    m_ThreadInvoker.CancelAll();
}

IWidget* CWindowBase::GetContentWidget()
{
    if (m_NativeWindow == nullptr)
        return nullptr;
    // Asks the NSWindow, not m_ContentWidget, so a foreign content view comes back as an adapter,
    // and a widget set before the NSWindow exists is not reported.
    return CWidgetAdapter::GetWidgetForView(SendNamed<Object*>(m_NativeWindow, Selectors::kContentView));
}

void CWindowBase::SetContentWidget(IWidget* widget, bool owned)
{
    // Before the holder changes, since replacing an owned widget may delete it while the
    // subscriptions still point at its events.
    StopFollowingContent();
    m_ContentWidget.Set(widget, owned);
    if (widget == nullptr)
        return;
    Object* const view = OSXGUIUtils::CastToView(widget->GetNativeView());
    if (m_NativeWindow != nullptr && view != nullptr)
    {
        // Read before the view goes in, because setContentView stretches the view to the window: a
        // 300 by 200 view put into a 500 by 400 content area would then report 500 by 400, and the
        // window would not shrink to fit it.
        Platform::ObjC::Rect const frame = SendNamed<Platform::ObjC::Rect>(view, Selectors::kFrame);
        Vela::Core::C2DPoint const position = OSXGUIUtils::GetWindowPosition(m_NativeWindow);
        SendNamed<void>(m_NativeWindow, Selectors::kSetContentView, view);
        SendNamed<void>(m_NativeWindow, Selectors::kSetContentSize, frame.m_Size);
        // Cocoa keeps the bottom-left corner; the framework's windows keep their top edge.
        OSXGUIUtils::SetWindowPosition(m_NativeWindow, position);
    }
    m_ContentSizeSubscription.Subscribe(&widget->GetSizeChangedEvent(), &m_FollowContentSizeCommand);
    m_ContentDeletingSubscription.Subscribe(&widget->GetDeletingEvent(), &m_ContentDeletingCommand);
}

void CWindowBase::SetOwnerWindow(Object* owner, bool asChild)
{
    // Named by both notification and owner, so the window's observation of its own closing, under
    // the same notification, stays in place.
    if (m_ObservedOwner != nullptr && m_NativeWindow != nullptr)
        SendNamed<void>(Platform::Cocoa::GetDefaultCenter(), Selectors::kRemoveObserverNameObject, m_NativeWindow,
                        Platform::Cocoa::NSWindowWillCloseNotification(), m_ObservedOwner);
    if (Object* const parent = SendNamed<Object*>(m_NativeWindow, Selectors::kParentWindow))
        SendNamed<void>(parent, Selectors::kRemoveChildWindow, m_NativeWindow);
    m_ObservedOwner = nullptr;
    Object* const ownerWindow = OSXGUIUtils::CastToWindow(owner);
    // Without an NSWindow the owner is not remembered, so CreateNativeWindow sets it once the
    // NSWindow exists; a null owner only undoes the earlier link.
    if (ownerWindow == nullptr || m_NativeWindow == nullptr)
        return;
    // Cocoa moves a child window with its parent and keeps it above; otherwise the window stays
    // independent and follows only the owner's closing.
    if (asChild)
    {
        SendNamed<void>(ownerWindow, Selectors::kAddChildWindowOrdered, m_NativeWindow, Platform::Cocoa::NSWindowAbove);
    }
    else
    {
        m_ObservedOwner = ownerWindow;
        SendNamed<void>(Platform::Cocoa::GetDefaultCenter(), Selectors::kAddObserverSelectorNameObject, m_NativeWindow,
                        OSXGUIUtils::GetSelector(Selectors::kCWindowBaseOnParentWillClose),
                        Platform::Cocoa::NSWindowWillCloseNotification(), ownerWindow);
    }
    // An owned window on a lower level would be covered by its owner: with the owner at 3, a
    // window at 0 is raised to 3 and one at 8 stays there.
    auto const ownerLevel = SendNamed<std::int64_t>(ownerWindow, Selectors::kLevel);
    if (static_cast<std::uint64_t>(SendNamed<std::int64_t>(m_NativeWindow, Selectors::kLevel)) <
        static_cast<std::uint64_t>(ownerLevel))
        SendNamed<void>(m_NativeWindow, Selectors::kSetLevel, ownerLevel);
}

Object* CWindowBase::GetOwnerWindow() const
{
    // SetOwnerWindow sets up one kind of ownership at a time: an observed owner is kept here,
    // while a child window's owner is asked from Cocoa.
    if (m_ObservedOwner != nullptr)
        return m_ObservedOwner;
    return SendNamed<Object*>(m_NativeWindow, Selectors::kParentWindow);
}

Class* CWindowBase::BuildRuntimeClass(Class* superclass, char const* name)
{
    using Methods = CWindowBaseMethods;
    Class* const built = TOSXObjectBase::BuildRuntimeClass(superclass, name);
    auto const add = [built](CCocoaSelector const& selector, auto implementation)
    { OSXGUIUtils::AddObjCMethod(built, OSXGUIUtils::GetSelector(selector), implementation); };
    add(Selectors::kKeyDown, Methods::KeyDown);
    add(Selectors::kAcceptsFirstResponder, Methods::AcceptsFirstResponder);
    add(Selectors::kCanBecomeKeyWindow, Methods::CanBecomeKeyWindow);
    add(Selectors::kBecomeKeyWindow, Methods::KeyWindowChanged);
    add(Selectors::kResignKeyWindow, Methods::KeyWindowChanged);
    add(Selectors::kWindowShouldClose, Methods::WindowShouldClose);
    add(Selectors::kCWindowBaseOnWillClose, Methods::OnWillClose);
    add(Selectors::kCWindowBaseOnParentWillClose, Methods::OnParentWillClose);
    add(Selectors::kDealloc, Methods::Dealloc);
    add(Selectors::kCWindowBaseOnResized, Methods::OnResized);
    add(Selectors::kCWindowBaseOnMoved, Methods::OnMoved);
    add(Selectors::kCWindowBaseGetOwningWindow, Methods::GetOwningWindow);
    return built;
}

void CWindowBase::InstallObservers()
{
    // Observer and observed object are both m_NativeWindow, so it must exist by now, and other
    // windows' notifications are filtered out.
    Object* const center = Platform::Cocoa::GetDefaultCenter();
    SendNamed<void>(center, Selectors::kAddObserverSelectorNameObject, m_NativeWindow,
                    OSXGUIUtils::GetSelector(Selectors::kCWindowBaseOnResized),
                    Platform::Cocoa::NSWindowDidResizeNotification(), m_NativeWindow);
    SendNamed<void>(center, Selectors::kAddObserverSelectorNameObject, m_NativeWindow,
                    OSXGUIUtils::GetSelector(Selectors::kCWindowBaseOnMoved),
                    Platform::Cocoa::NSWindowDidMoveNotification(), m_NativeWindow);
    SendNamed<void>(center, Selectors::kAddObserverSelectorNameObject, m_NativeWindow,
                    OSXGUIUtils::GetSelector(Selectors::kCWindowBaseOnWillClose),
                    Platform::Cocoa::NSWindowWillCloseNotification(), m_NativeWindow);
}

void CWindowBase::RemoveObservers()
{
    if (m_NativeWindow != nullptr)
    {
        Object* const center = Platform::Cocoa::GetDefaultCenter();
        for (Object* const name :
             {Platform::Cocoa::NSWindowDidResizeNotification(), Platform::Cocoa::NSWindowDidMoveNotification(),
              Platform::Cocoa::NSWindowWillCloseNotification()})
            SendNamed<void>(center, Selectors::kRemoveObserverNameObject, m_NativeWindow, name, m_NativeWindow);
    }
    StopFollowingContent();
    // Has to come while m_NativeWindow is still set, since SetOwnerWindow needs it to take the
    // observer off the owner.
    SetOwnerWindow(nullptr, false);
}

void CWindowBase::DetachNativeObject(INativeEvent& event)
{
    // The event fires before the base class detaches, and the flag is cleared first so that one
    // close is reported once.
    if (m_CloseRequested)
    {
        m_CloseRequested = false;
        m_UserClosedEvent.Notify();
    }
    TOSXObjectBase::DetachNativeObject(event);
    // A plain pointer that does not keep the owner alive, so it must not outlast the link.
    m_ObservedOwner = nullptr;
}

void CWindowBase::OnNativeKeyDown(Private::COSXNativeNSEvent& event)
{
    if (OSXGUIUtils::CastToEvent(event.GetNSEvent()) != nullptr)
        OnKeyDown(event);
}

void CWindowBase::ReleaseNativeObject(Object* window)
{
    OSXGUIUtils::CloseWindow(window);
}

void CWindowBase::UnlinkNativeObject()
{
    // From now on Find answers null, so messages that Cocoa still sends no longer reach this
    // object.
    OSXGUIUtils::SetNSWindowWindow(m_NativeWindow, nullptr);
}

void CWindowBase::StopFollowingContent()
{
    m_ContentSizeSubscription.Reset();
    m_ContentDeletingSubscription.Reset();
}

void CWindowBase::OnContentDeleting()
{
    StopFollowingContent();
    // Owned or not, the widget is going: the holder lets go of it without deleting it.
    m_ContentWidget.Set(m_ContentWidget.GetPointer(), false);
    // The call above only gave up the ownership; clearing an owned pointer directly would delete a
    // widget already being destroyed.
    m_ContentWidget.Set(nullptr, false);
}

void CWindowBase::OnResized()
{
    // Size and position are renewed before the events fire, so listeners read the new values; the
    // position too, since dragging the top or left edge moves the top-left corner.
    m_Size = OSXGUIUtils::GetWindowSize(m_NativeWindow);
    GetPosition();
    m_WindowFrameEvent.Notify();
    m_SizeChangedEvent.Notify();
    Private::CDummyEvent const resized;
    NotifyNativeEvent(resized);
}

void CWindowBase::OnMoved()
{
    GetPosition();
    m_WindowFrameEvent.Notify();
    Private::CDummyEvent const moved;
    NotifyNativeEvent(moved);
}
}
