#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/Core/TOwnership.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/GUI/CKeyboardRelay.h"
#include "Vela/GUI/CWidgetEventsTarget.h"
#include "Vela/GUI/IInputManager.h"
#include "Vela/GUI/IKeyboardTarget.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/GUI/IMouseTarget.h"
#include "Vela/GUI/MacOSX/COSXNativeEvents.h"
#include "Vela/GUI/MacOSX/CWidget.h"

namespace Vela::GUI
{
// The native widget that shows one tree of light widgets and the only road by which input
// reaches them: it draws the root's recursive graphics through a kept off-screen buffer, finds
// the light widget under the pointer, hands it the event in its own coordinates, and keeps the
// keyboard focus, the mouse capture and the widget under the pointer. It follows the root's
// size and enable state and the root follows its own. It owns the root only when told so; a
// widget that leaves the tree, or is destroyed, is forgotten as holder without a call to it.
// Thread: GUI, where the view's messages arrive; no lock is taken.
class CLightWidgetAdapter : public CWidget, public CWidgetEventsTarget
{
public:
    // Focus and capture of the host's tree; focus changes reach the light keyboard targets.
    // Thread: GUI.
    class CInputManager : public IInputManager
    {
    public:
        explicit CInputManager(CLightWidgetAdapter& host);

        // The old holder loses the focus; the new one gains it at once when the host's view
        // already has the native focus (again when it held it already), otherwise the view is
        // asked for the native focus, whose arrival brings the gain.
        ILightWidget* SetFocus(ILightWidget* widget) override;
        ILightWidget* GetFocus() const override { return m_Focus; }
        // No event is sent.
        ILightWidget* SetCapture(ILightWidget* widget) override;
        ILightWidget* GetCapture() const override { return m_Capture; }
        bool IsCapture(ILightWidget const* widget) const override { return widget == m_Capture; }
        // Also forgets the hover widget and a widget that is being delivered to.
        void ForgetSubtree(ILightWidget const& top) override;

        CInputManager(CInputManager const&) = delete;
        CInputManager& operator=(CInputManager const&) = delete;

    private:
        CLightWidgetAdapter& m_Host;
        ILightWidget* m_Focus = nullptr;
        ILightWidget* m_Capture = nullptr;
        Private::CDummyEvent const m_NoMessage;
    };

    // The mouse router: every mouse call of the view, in host coordinates, goes to the capture
    // holder, the widget under the pointer, the hover widget or the focus holder, translated
    // into the receiver's coordinates for that one call.
    // Thread: GUI.
    class CMouseTarget : public IMouseTarget
    {
    public:
        CMouseTarget(ILightWidget& root, CInputManager& inputManager);

        // The receiver becomes the capture, also none.
        void OnLeftButtonDown(IMouseEvent const& event) override;
        // A release at the capture holder brings it the click too, wherever the pointer is; the
        // capture ends when no button remains down.
        void OnLeftButtonUp(IMouseEvent const& event) override;
        // Ignored: the release makes the click.
        void OnLeftClick(IMouseEvent const&) override {}
        void OnLeftDoubleClick(IMouseEvent const& event) override;
        void OnRightButtonDown(IMouseEvent const& event) override;
        void OnRightButtonUp(IMouseEvent const& event) override;
        void OnRightClick(IMouseEvent const&) override {}
        void OnRightDoubleClick(IMouseEvent const& event) override;
        void OnMouseEnter(IMouseEvent const& event) override;
        // A new widget under the pointer gets an enter; its moves begin with the next event.
        void OnMouseMove(IMouseEvent const& event) override;
        void OnMousePosition(IMouseEvent const& event) override;
        // The hover widget receives the host's event as it is.
        void OnMouseLeave(IEvent const& event) override;
        // Only the capture holder drags; it gets enter and leave at its edge.
        void OnMouseDrag(IMouseEvent const& event) override;
        // To the focus holder, in host coordinates.
        void OnMouseWheel(IMouseWheelEvent const& event) override;

        ILightWidget* GetHover() const { return m_Hover; }

        CMouseTarget(CMouseTarget const&) = delete;
        CMouseTarget& operator=(CMouseTarget const&) = delete;

    private:
        friend class CInputManager;
        friend class CLightWidgetAdapter;

        using CHandler = void (IMouseTarget::*)(IMouseEvent const&);

        // The capture holder, else the widget under the pointer.
        ILightWidget* GetCaptureOrFound(IMouseEvent const& event) const;
        void RouteButtonDown(IMouseEvent const& event, CHandler down);
        void RouteButtonUp(IMouseEvent const& event, CHandler up, CHandler click);
        // Each answers whether the target is still in the tree afterwards.
        template <class Event>
        bool Call(ILightWidget& target, void (IMouseTarget::*handler)(Event const&), Event const& event);
        // With the event translated into the target's coordinates.
        bool Deliver(ILightWidget& target, CHandler handler, IMouseEvent const& event);
        bool DeliverLeave(ILightWidget& target, IMouseEvent const& event);
        // The target's hit test of the event's position in its coordinates.
        static bool Hits(ILightWidget& target, IMouseEvent const& event);
        void Forget(ILightWidget const& top);

        ILightWidget& m_Root;
        ILightWidget* m_Hover = nullptr;
        CInputManager& m_InputManager;
        // The widget being delivered to; cleared when it leaves the tree meanwhile.
        ILightWidget* m_Delivering = nullptr;
    };

    // The keyboard router: keys to the focus holder; the view's focus changes to the manager.
    // Thread: GUI.
    class CKeyboardTarget : public CKeyboardRelay
    {
    public:
        explicit CKeyboardTarget(CInputManager& inputManager);

        // The focus holder's answer; false without one, leaving the key to the view.
        bool WantsKey(IKeyEvent const& event) override;
        // The focus holder loses the focus.
        void OnFocusLost(IEvent const& event) override;

    protected:
        void Relay(THandler<IKeyEvent> handler, IKeyEvent const& event) override { PassOn(handler, event); }
        void Relay(THandler<IEvent> handler, IEvent const& event) override { PassOn(handler, event); }

    private:
        IKeyboardTarget* GetFocusTarget() const;
        template <class Event>
        void PassOn(THandler<Event> handler, Event const& event)
        {
            if (IKeyboardTarget* const target = GetFocusTarget())
                (target->*handler)(event);
        }

        CInputManager& m_InputManager;
    };

    // Makes the root the top of the hosted tree, draws through a kept buffer, and takes the
    // root's size and enable state. With owned the host deletes the root when it goes.
    CLightWidgetAdapter(ILightWidget& root, bool owned);
    // An owned root is deleted; one that is not is let go of its host first.
    ~CLightWidgetAdapter() override;

    // The root's, and the host's own for hit tests.
    void SetBehaviorFlag(bool behavior) override;
    // Goes to the root; the host keeps none.
    void SetCursor(ICursor* cursor) override;
    // The cursor of the light widget under the pointer; null without one.
    ICursor* GetCursor() const override;
    // A widget under the pointer, while the behaviour flag is on.
    bool HitTestPoint(Vela::Core::C2DPoint const& point) override;
    // The root's recursive graphics.
    Vela::Graphics::I2DGraphics* GetGraphics() const override;
    IWidgetEventsTarget& GetEventsTarget() override { return *this; }
    IMouseTarget& GetMouseTarget() override { return m_MouseRouter; }
    IKeyboardTarget& GetKeyboardTarget() override { return m_KeyboardRouter; }
    ILightWidget* GetRootLightWidget() const { return m_Root.GetPointer(); }
    IInputManager& GetInputManager() { return m_InputManager; }

    // The root's drawer takes the view's new size.
    void OnSize(ISizeEvent const& event) override;
    // The root takes the view's enable state.
    void OnEnable(IEnableEvent const& event) override;
    // The view goes: the focus holder loses the focus and the hover is forgotten.
    void OnNotify(IEvent const& event) override;

    // Empties the root: the focus holder loses the focus, the hover is forgotten; a capture
    // stays only when its holder is still in the tree (the root).
    void RemoveAllLightWidgets();

    // The light widget that receives pointer input at the point (in the widget's coordinates):
    // the topmost visible child whose area holds it that answers, else the widget itself
    // when enabled, answering the mouse and hit by its drawer; null for none.
    static ILightWidget* FindWidgetAt(ILightWidget& widget, Vela::Core::C2DPoint const& point);

protected:
    bool DoCreateInWidget(IWidget& parent) override { return CreatePlainViewInWidget(parent); }

private:
    void FollowRootSize();
    void FollowRootEnable();

    Vela::Core::TOwnership<ILightWidget> m_Root;
    CInputManager m_InputManager{*this};
    CMouseTarget m_MouseRouter;
    CKeyboardTarget m_KeyboardRouter{m_InputManager};
    Vela::Core::TCommand<CLightWidgetAdapter> m_SizeFollower{&CLightWidgetAdapter::FollowRootSize, this};
    Vela::Core::TCommand<CLightWidgetAdapter> m_EnableFollower{&CLightWidgetAdapter::FollowRootEnable, this};
    // Ended first in the destructor, so that an owned root going no longer reaches the host.
    Vela::Core::CSubscription m_SizeSubscription;
    Vela::Core::CSubscription m_EnableSubscription;
};
}
