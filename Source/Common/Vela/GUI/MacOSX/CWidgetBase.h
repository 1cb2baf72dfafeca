#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/TCommand.h"
#include "Vela/GUI/CWidgetRoot.h"
#include "Vela/GUI/MacOSX/COSXNativeEvents.h"
#include "Vela/GUI/MacOSX/COSXThreadInvoker.h"
#include "Vela/GUI/MacOSX/COSXTimerProvider.h"
#include "Vela/System/CCriticalSection.h"

#include <atomic>
#include <vector>

namespace Vela::GUI
{
// The Cocoa side of every widget with an NSView: the framework's own views (CWidget and its
// kinds) and the foreign views that adapters take over (CWidgetAdapter). It builds the view's
// run-time class, whose methods route the view's messages back into the widget; it watches the
// view's frame (keeping child views at their distance from the top edge) and the mouse through
// a tracking area; it invalidates, and redraws at once when asked; and it owns one thread
// invoker and one timer provider bound to the thread that created or adopted the view. The
// view belongs to its superview: removing it deallocates it, and its dealloc detaches it from
// the widget.
// Thread: GUI, where Cocoa's messages arrive; Invalidate and InvalidateRect any (see there).
class CWidgetBase : public CWidgetRoot
{
public:
    // Touches no Cocoa: the first view the widget gets makes Cocoa usable in the host, and the
    // first tracking area builds its owner.
    CWidgetBase();
    // Clears the view's back pointer before the view leaves its superview, so that its
    // dealloc no longer reaches the widget.
    ~CWidgetBase() override;

    bool HasFocus() const override { return m_HasFocus; }
    // Clamped to 0..1, not a number as 0, and applied to the view first.
    void SetAlpha(float alpha) override;
    // On the GUI thread: marks the view, and with deferred redraw posts one redraw. From
    // another thread: gathers the rectangle and posts one invalidation through the invoker,
    // which marks the view on the GUI thread; no view is touched.
    // Thread: any. Takes the pending-invalidation lock.
    void InvalidateRect(Vela::Core::C2DRectangle const& rect) override;
    // As InvalidateRect, for the whole view.
    // Thread: any. Takes the pending-invalidation lock.
    void Invalidate() override;
    // The view's canBecomeKeyView.
    bool AcceptsFocus() const override;
    void SetAcceptsFocus(bool acceptsFocus) override { m_AcceptsKeyView = acceptsFocus; }
    void SetDeferredRedraw(bool deferredRedraw) override { m_DeferredRedraw = deferredRedraw; }
    // Removes the view from its superview; also forgets a view that somebody else keeps alive.
    void Destroy() override;
    // The view's Cocoa superclass handles the message.
    void WindowProc(INativeEvent* event) override { CallSuperImplementation(event); }
    // A foreign superview answers as its adapter.
    IWidget* GetParent() override;
    // Foreign subviews come as adapters.
    std::unique_ptr<Vela::Containers::I2WaysIterator<IWidget>> CreateChildIterator() override;
    Vela::System::ITimerProvider& GetTimerProvider() override { return m_TimerProvider; }
    // Thread: any.
    Vela::System::IThreadInvoker& GetThreadInvoker() override { return m_ThreadInvoker; }

    // The view class of this kind of widget under the Cocoa superclass, built by the first
    // widget of its kind with its BuildRuntimeClass and registered; the widget's native
    // superclass becomes the Cocoa one. Null when no class can be made. Makes Cocoa usable in
    // the host first.
    static Platform::ObjC::Class* GetRuntimeClass(CWidgetBase& widget, Platform::ObjC::Class* superclass,
                                                  char const* baseName);

    // Whether the caller runs on the thread that created or adopted the view.
    // Thread: any.
    bool IsGUIThread() const;

protected:
    // A new class of that name under the Cocoa superclass with the widget base's methods;
    // derived widgets add theirs after calling it (a method added twice keeps the first).
    virtual Platform::ObjC::Class* BuildRuntimeClass(Platform::ObjC::Class* superclass, char const* name);
    // Observes the view's frame and the mouse over it.
    void InstallObservers();
    void RemoveObservers();
    // The view is being deallocated: the event is its dealloc message, passed on to the
    // superclass here.
    virtual void DetachNativeView(INativeEvent& event);
    // Lets the view's Cocoa superclass handle the message; nothing without a view.
    void CallSuperImplementation(INativeEvent* event);
    // Mouse, key and wheel messages.
    virtual void DispatchNativeEvent(IEvent const& event);
    // Mouse moved, entered and exited over the view, and cursor updates.
    virtual void OnTrackingEvent(IEvent const&) {}
    // Cancels what the invoker has pending.
    virtual void OnViewDetached(IEvent const& event);
    virtual void OnViewFrameChanged() {}
    virtual void OnHitTest(Private::COSXNativeHitTestEvent& event);
    virtual void OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnResignFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnEnableChanged(Private::COSXNativeBoolEvent&) {}

    // Binds the invoker and the timer provider to the calling thread and its run loop.
    void BindToCurrentThread();
    // Every native-event listener sees the event once, after the widget handled it.
    void NotifyNativeEvent(IEvent const& event);
    // Re-reads the frame, keeps the children at their distance from the top edge and fires the
    // frame and moved events.
    void OnFrameChanged();
    // Whether the view is the one hit at the NSEvent's point, among its top-most ancestor's
    // views: not when a child or another view lies over it there.
    bool IsViewHitByEvent(Platform::ObjC::Object* nsEvent) const;

    Platform::ObjC::Class* m_NativeSuperclass = nullptr;
    Vela::GUI::COSXTimerProvider m_TimerProvider;
    Vela::GUI::COSXThreadInvoker m_ThreadInvoker;
    Platform::ObjC::Object* m_TrackingArea = nullptr;
    Platform::ObjC::Object* m_Tracker = nullptr;
    bool m_HasFocus = false;
    bool m_Observing = false;
    Vela::Core::C2DSize m_LastSize;
    Vela::Core::C2DPoint m_LastPosition;
    bool m_AcceptsKeyView = false;
    bool m_ShouldNotMoveWhileResize = false;
    // Read and written on the GUI thread and by the invoker's posting callers.
    std::atomic<bool> m_RedrawPending{false};
    bool m_DeferredRedraw = false;
    Vela::Core::TCommand<CWidgetBase> m_RedrawCommand{&CWidgetBase::Redraw, this};

private:
    // What other threads asked to invalidate, marked by one posted command.
    struct CPendingInvalidation
    {
        bool m_Posted = false;
        bool m_Whole = false;
        std::vector<Vela::Core::C2DRectangle> m_Rects;
    };

    void Redraw();
    // Thread: GUI.
    void RequestRedraw();
    // Thread: any. Takes the pending-invalidation lock.
    void QueueInvalidation(Vela::Core::C2DRectangle const* rect);
    // Thread: GUI. Takes the pending-invalidation lock.
    void RunPendingInvalidation();
    // Thread: GUI. Takes the pending-invalidation lock.
    void DropPendingInvalidation();
    void OnTrackingAreaEvent(Private::COSXNativeNSEvent& event);
    void ReleaseTrackingArea();

    Vela::System::CCriticalSection m_PendingLock;
    CPendingInvalidation m_Pending;
    Vela::Core::TCommand<CWidgetBase> m_InvalidateCommand{&CWidgetBase::RunPendingInvalidation, this};

    // The Cocoa methods of the view and tracker classes reach the widget's internals.
    friend struct CWidgetBaseMethods;
};
}
