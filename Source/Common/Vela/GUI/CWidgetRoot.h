#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/GUI/ICursor.h"
#include "Vela/GUI/IWidget.h"
#include "Vela/GUI/IWindowProc.h"
#include "Vela/GUI/TObjectRoot.h"

#include <memory>

namespace Vela::GUI
{
// The portable root of every native widget: it keeps the widget's state before and after its
// NSView exists (flags, cached position and size, opacity, cursor, events) and forwards the
// geometric and visual requests to the view once it does. The Cocoa side (CWidgetBase) creates
// and adopts the view, fills in the pure operations (among them the parent and the children,
// which it finds through the views' back pointers and its adapters of foreign views) and fires
// the native events. The view is its superview's; the root only forgets it.
// Thread: GUI for every call; other threads reach a widget through GetThreadInvoker.
class CWidgetRoot : public TObjectRoot<IWidget>, public IWindowProc
{
public:
    CWidgetRoot() = default;
    // Fires the deleting event first, while listeners can still ask the widget.
    ~CWidgetRoot() override;

    void SetEnabled(bool enabled) override;
    Platform::ObjC::Object* GetOwningWindow() const override;
    void Show(bool show) override;
    // True without a view.
    bool IsVisible() const override;
    // Without a view the position is stored and the answer is false.
    bool SetPosition(Vela::Core::C2DPoint const& position) override;
    void Move(Vela::Core::C2DVector const& offset) override;
    // Read from the view, and cached, when there is one.
    Vela::Core::C2DPoint GetPosition() const override;
    void BringToFront() override;
    bool IsTransparent() const override;
    // False leaves the focus where it is.
    void SetFocus(bool focus) override;
    bool HasFocus() const override;
    // Clamped to 0..1; redraws and fires on a change.
    void SetAlpha(float alpha) override;

    void SetFocusOnHover(bool focusOnHover) override { m_FocusOnHover = focusOnHover; }
    bool GetFocusOnHover() const override { return m_FocusOnHover; }
    bool IsMouseOver() const override { return m_MouseOver; }
    bool HitTest(Vela::Core::C2DPoint const& point) const override;
    Vela::Core::TArgEventProvider<Vela::Core::C2DPoint const&>& GetMousePositionEvent() override
    {
        return m_MousePositionEvent;
    }
    Vela::Core::IEventProvider& GetHoverEvent() override { return m_HoverEvent; }
    void SetBehaviorFlag(bool behavior) override { m_Behavior = behavior; }
    bool GetBehaviorFlag() const override { return m_Behavior; }
    // The whole client rectangle, when the widget has a view and is visible.
    void Invalidate() override;
    void SetCursor(ICursor* cursor) override;
    ICursor* GetCursor() const override { return m_Cursor.get(); }
    Vela::Core::C2DPoint GetPositionInWindow() const override { return GetPositionInParentView(); }
    Vela::Core::IEventProvider& GetMovedEvent() override { return m_MovedEvent; }

    Platform::ObjC::Object* GetNativeView() const override { return m_NativeView; }
    // Keeps the view's position in its parent.
    void SetParent(IWidget& parent) override;
    void PlaceAbove(IWidget& sibling) override;
    // Without a view, the screen position.
    Vela::Core::C2DPoint GetPositionInParentView() const override;
    // Without a view, the cached position.
    Vela::Core::C2DPoint GetScreenPosition() const override;
    Vela::Core::IEventProvider& GetWindowChangedEvent() override { return m_WindowChangedEvent; }

    // Removes the view from its superview and forgets it.
    void Destroy() override;
    bool IsCreated() const override { return m_NativeView != nullptr; }
    // Stored, then applied to a view of another size, its top-left corner kept. The frame
    // event comes from the view's frame change, not from here.
    void SetSize(Vela::Core::C2DSize size) override;
    // Read from the view, and cached, when there is one.
    Vela::Core::C2DSize GetSize() const override;
    Vela::Core::IEventProvider& GetSizeChangedEvent() override { return m_FrameChangedEvent; }
    Vela::Core::IEventProvider& GetFrameChangedEvent() { return m_FrameChangedEvent; }
    Vela::Core::C2DSize GetNativeSize() const override;
    Vela::Core::C2DRectangle GetClientRect() const override;
    Vela::Core::IEventProvider& GetDeletingEvent() override { return m_DeletingEvent; }

    CWidgetRoot(CWidgetRoot const&) = delete;
    CWidgetRoot& operator=(CWidgetRoot const&) = delete;

protected:
    // The state the Cocoa side reads and writes as the view's messages arrive.
    Platform::ObjC::Object* m_NativeView = nullptr;
    std::unique_ptr<ICursor> m_Cursor;
    Vela::Core::CEventProvider m_HoverEvent;
    bool m_MouseOver = false;
    Vela::Core::CEventProvider m_FrameChangedEvent;
    Vela::Core::TArgEventProvider<Vela::Core::C2DPoint const&> m_MousePositionEvent;
    Vela::Core::CEventProvider m_MovedEvent;
    Vela::Core::CEventProvider m_WindowChangedEvent;
    bool m_Behavior = true;
    bool m_FocusOnHover = false;
};
}
