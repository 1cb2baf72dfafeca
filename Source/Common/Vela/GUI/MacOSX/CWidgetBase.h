#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/TCommand.h"
#include "Vela/GUI/CWidgetRoot.h"
#include "Vela/GUI/MacOSX/COSXNativeEvents.h"
#include "Vela/GUI/MacOSX/TOSXObjectBase.h"
#include "Vela/System/CCriticalSection.h"

#include <atomic>
#include <vector>

namespace Vela::GUI
{
// The Cocoa side of every widget with an NSView: the framework's own views (CWidget and its
// kinds) and the foreign views that adapters take over (CWidgetAdapter). The view's run-time
// class routes its mouse, key, focus, frame and visibility messages back into the widget; the
// widget watches the view's frame (keeping child views at their distance from the top edge)
// and the mouse through a tracking area, and invalidates, and redraws at once when asked. The
// view belongs to its superview: removing it deallocates it, and its dealloc detaches it from
// the widget.
// Thread: GUI, where Cocoa's messages arrive; Invalidate and InvalidateRect any (see there).
class CWidgetBase : public TOSXObjectBase<CWidgetRoot>
{
public:
    // Touches no Cocoa: the first view the widget gets makes Cocoa usable in the host, and the
    // first tracking area builds its owner.
    explicit CWidgetBase(Platform::Locks::ELock executionRank = Platform::Locks::ELock::ViewInvokerExecution);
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
    // A foreign superview answers as its adapter.
    IWidget* GetParent() override;
    // Foreign subviews come as adapters.
    std::unique_ptr<Vela::Containers::I2WaysIterator<IWidget>> CreateChildIterator() override;

    // Whether the caller runs on the thread that created or adopted the view.
    // Thread: any.
    bool IsGUIThread() const;

protected:
    // Adds the widget base's methods.
    Platform::ObjC::Class* BuildRuntimeClass(Platform::ObjC::Class* superclass, char const* name) override;
    // Observes the view's frame and the mouse over it.
    void InstallObservers();
    void RemoveObservers() override;
    // Mouse, key and wheel messages.
    virtual void DispatchNativeEvent(IEvent const& event);
    // Mouse moved, entered and exited over the view, and cursor updates.
    virtual void OnTrackingEvent(IEvent const&) {}
    // Also lets the timers wait for the next view and drops the pending redraw and
    // invalidations.
    void OnDetached(IEvent const& event) override;
    virtual void OnViewFrameChanged() {}
    virtual void OnHitTest(Private::COSXNativeHitTestEvent& event);
    virtual void OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnResignFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    virtual void OnEnableChanged(Private::COSXNativeBoolEvent&) {}

    // Re-reads the frame, keeps the children at their distance from the top edge and fires the
    // frame and moved events.
    void OnFrameChanged();
    // Whether the view is the one hit at the NSEvent's point, among its top-most ancestor's
    // views: not when a child or another view lies over it there.
    bool IsViewHitByEvent(Platform::ObjC::Object* nsEvent) const;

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
    Platform::ObjC::Object* GetNativeObject() const override { return m_NativeView; }
    void ReleaseNativeObject(Platform::ObjC::Object* view) override;
    void UnlinkNativeObject() override;
    void ForgetNativeObject() override
    {
        m_NativeView = nullptr;
        m_ShouldNotMoveWhileResize = false;
    }

    Vela::System::CCriticalSection m_PendingLock{Platform::Locks::ELock::GUITables};
    CPendingInvalidation m_Pending;
    Vela::Core::TCommand<CWidgetBase> m_InvalidateCommand{&CWidgetBase::RunPendingInvalidation, this};

    // The Cocoa methods of the view and tracker classes reach the widget's internals.
    friend struct CWidgetBaseMethods;
};
}
