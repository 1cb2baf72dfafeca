#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TArgEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TOwnership.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Core/TValue.h"
#include "Vela/GUI/CKeyboardRelay.h"
#include "Vela/GUI/CKeyboardTarget.h"
#include "Vela/GUI/CMouseRelay.h"
#include "Vela/GUI/CMouseTarget.h"
#include "Vela/GUI/ICursor.h"
#include "Vela/GUI/IKeyEvent.h"
#include "Vela/GUI/IKeyboardTarget.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/GUI/IMouseEvent.h"
#include "Vela/GUI/IMouseTarget.h"
#include "Vela/GUI/IMouseWheelEvent.h"
#include "Vela/Graphics/I2DGraphics.h"
#include "Vela/Graphics/IBitmap.h"

#include <list>
#include <memory>

namespace Vela::GUI
{
// The whole behaviour of a window-less widget: tree links, position, visibility, opacity,
// state, invalidation that shrinks on its way up to the host, drawing of the widget and its
// children, and the light mouse and keyboard targets that the host feeds. A concrete widget
// supplies its drawer: it builds it and calls ConnectDrawer at the end of its constructor, and
// calls DisconnectDrawer first in its destructor, before the drawer goes. The widget owns the
// children added as owned. A widget that is destroyed leaves its parent's list and makes its
// input manager forget it, so that no routed event and no invalidation reaches it afterwards.
// Thread: GUI; no lock is taken.
class CLightWidget : public ILightWidget
{
public:
    // What the host draws: the widget's drawer, then its shown children, each translated to
    // its position and clipped to its part of the region; a translucent or caching widget goes
    // through an off-screen layer of its drawer's size. Owned by its widget.
    // Thread: GUI.
    class CRecursiveGraphics : public Vela::Graphics::I2DGraphics
    {
    public:
        // Follows the owner's invalidations, which mark the layer stale.
        explicit CRecursiveGraphics(CLightWidget& owner);

        // Nothing when the owner is hidden; a null region draws the whole widget.
        void Draw(Vela::Graphics::IDrawSurface& surface, Vela::Graphics::ISimple2DRegion const* region) override;
        // The owner's drawer, then each child's recursive graphics, first to last, shown or not.
        bool HitTest(Vela::Core::C2DPoint point) override;
        ~CRecursiveGraphics() override;
        Vela::Core::TIArgEventProvider<Vela::Core::C2DRectangle const&>& GetRedrawEvent() override;
        // The owner's drawer's answer.
        bool IsTransparent() override;
        // The size is the owner's drawer's.
        void SetSize(Vela::Core::C2DSize size) override;
        Vela::Core::C2DSize GetSize() const override;
        Vela::Core::IEventProvider& GetSizeChangedEvent() override;

        // Turning caching off deletes the layer.
        void SetLayerCaching(bool layerCaching);
        bool IsLayerCaching() const { return m_LayerCaching; }

        CRecursiveGraphics(CRecursiveGraphics const&) = delete;
        CRecursiveGraphics& operator=(CRecursiveGraphics const&) = delete;

    private:
        void OnOwnerInvalidated(Vela::Core::C2DRectangle const& rectangle);
        // Draws into the layer when it is stale or not cached, then the layer's part under the
        // region onto the surface.
        void DrawThroughLayer(Vela::Graphics::IDrawSurface& surface, Vela::Graphics::ISimple2DRegion const* region,
                              Vela::Graphics::ISimple2DRegion const& drawRegion, int opacity);
        // The drawer below, then the shown children with their parts of the region.
        void DrawContent(Vela::Graphics::IDrawSurface& surface, Vela::Graphics::ISimple2DRegion const& region);

        CLightWidget& m_Owner;
        Vela::Core::TArgEventProvider<Vela::Core::C2DRectangle const&> m_RedrawEvent;
        Vela::Core::TArgCommand<CRecursiveGraphics, Vela::Core::C2DRectangle const&> m_OwnerInvalidatedCommand;
        Vela::Core::TArgSubscription<Vela::Core::C2DRectangle const&> m_OwnerInvalidatedSubscription;
        bool m_LayerCaching = false;
        std::unique_ptr<Vela::Graphics::IBitmap> m_Layer;
        bool m_LayerDirty = true;
    };

    // What the widget's mouse and keyboard targets share: each call the relay names goes to the
    // widget's forwarder of its kind, then the widget's event-received event fires. Relay:
    // CMouseRelay or CKeyboardRelay; Target: the interface it relays.
    // Thread: GUI.
    template <class Relay, class Target>
    class TForwardingTarget : public Relay
    {
    protected:
        TForwardingTarget(CLightWidget& owner, Target& forwarder)
            : m_Owner(owner)
            , m_Forwarder(forwarder)
        {
        }

        template <class Event>
        void Forward(void (Target::*handler)(Event const&), Event const& event)
        {
            (m_Forwarder.*handler)(event);
            m_Owner.m_EventReceivedEvent.Notify(event);
        }

        CLightWidget& m_Owner;

    private:
        Target& m_Forwarder;
    };

    // The widget's mouse target: it records the mouse over the widget, keeps the state, takes
    // the focus on a press, and forwards every call to the widget's mouse forwarder.
    // Thread: GUI.
    class CLightMouseTarget : public TForwardingTarget<CMouseRelay, IMouseTarget>
    {
    public:
        explicit CLightMouseTarget(CLightWidget& owner);

        void OnLeftButtonDown(IMouseEvent const& event) override;
        void OnRightButtonDown(IMouseEvent const& event) override;
        // Takes the focus when focus-on-hover is set and the host's window is the key window.
        void OnMouseEnter(IMouseEvent const& event) override;
        void OnMousePosition(IMouseEvent const& event) override;
        void OnMouseLeave(IEvent const& event) override;

    protected:
        void Relay(THandler<IMouseEvent> handler, IMouseEvent const& event) override { Forward(handler, event); }
        void Relay(THandler<IMouseWheelEvent> handler, IMouseWheelEvent const& event) override
        {
            Forward(handler, event);
        }
        void Relay(THandler<IEvent> handler, IEvent const& event) override { Forward(handler, event); }

    private:
        friend class CLightWidget;

        void SetMouseOver(bool mouseOver);

        bool m_MouseOver = false;
        bool m_FocusOnHover = false;
    };

    // The widget's keyboard target: it keeps the state and fires the focus event on focus
    // changes, and forwards every call to the widget's keyboard forwarder.
    // Thread: GUI.
    class CLightKeyboardTarget : public TForwardingTarget<CKeyboardRelay, IKeyboardTarget>
    {
    public:
        explicit CLightKeyboardTarget(CLightWidget& owner);

        // The forwarder's answer: false without an attached handler.
        bool WantsKey(IKeyEvent const& event) override;
        void OnFocusGained(IEvent const& event) override;
        void OnFocusLost(IEvent const& event) override;

    protected:
        void Relay(THandler<IKeyEvent> handler, IKeyEvent const& event) override { Forward(handler, event); }
        void Relay(THandler<IEvent> handler, IEvent const& event) override { Forward(handler, event); }
    };

    // Shown, enabled, opaque, at (0, 0), in the normal state, with the normal system cursor;
    // no parent and no host, so invisible until it joins a hosted tree.
    CLightWidget();

    bool IsEnabled() const override { return m_Enabled; }
    Vela::Core::IEventProvider& GetEnableChangedEventProvider() override { return m_EnableChangedEvent; }
    // Leaves the parent's list and the input manager; deletes the owned children and clears
    // the parent link of the others.
    ~CLightWidget() override;
    // Recomputes the state; no redraw.
    void SetEnabled(bool enabled) override;
    // The host's; null without one.
    Platform::ObjC::Object* GetOwningWindow() const override;
    void Show(bool show) override;
    bool IsShown() const override { return m_Shown; }
    // The own flag and a visible host; the parents' flags are not asked.
    bool IsVisible() const override;
    Vela::Core::IEventProvider& GetShowChangedEvent() override { return m_ShowChangedEvent; }
    // Repaints the old and the new area while visible; true when the position changed.
    bool SetPosition(Vela::Core::C2DPoint const& position) override;
    void Move(Vela::Core::C2DVector const& offset) override;
    Vela::Core::C2DPoint GetPosition() const override { return m_Position; }
    // To the end of the parent's list, keeping its owned flag and its focus; nothing on a root.
    void BringToFront() override;
    // The drawer is transparent or the alpha is below 1.
    bool IsTransparent() const override;
    // Through the input manager; nothing without one.
    void SetFocus(bool focus) override;
    bool HasFocus() const override;
    Vela::Core::IEventProvider& GetFocusEvent() override { return m_FocusEvent; }
    // Stored unclamped; drawing clamps the opacity.
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return m_Alpha; }
    Vela::Core::IEventProvider& GetAlphaChangedEvent() override { return m_AlphaChangedEvent; }
    Vela::Core::TArgEventProvider<IEvent const&>& GetEventReceivedEvent() override { return m_EventReceivedEvent; }
    // Turned on while the mouse is over the widget, takes the focus at once.
    void SetFocusOnHover(bool focusOnHover) override;
    bool GetFocusOnHover() const override { return m_LightMouseTarget.m_FocusOnHover; }
    bool IsMouseOver() const override { return m_LightMouseTarget.m_MouseOver; }
    // The drawer's test; the children are not asked.
    bool HitTest(Vela::Core::C2DPoint const& point) const override;
    Vela::Core::TArgEventProvider<Vela::Core::C2DPoint const&>& GetMousePositionEvent() override
    {
        return m_MousePositionEvent;
    }
    Vela::Core::IEventProvider& GetHoverEvent() override { return m_HoverEvent; }
    void SetBehaviorFlag(bool behavior) override { m_Behavior = behavior; }
    bool GetBehaviorFlag() const override { return m_Behavior; }
    // Climbs to the host translated into each parent, clipped to it and cut by the opaque
    // siblings above; then the invalidated events fire. Nothing for an empty rectangle or an
    // invisible widget.
    void InvalidateRect(Vela::Core::C2DRectangle const& rect) override;
    void Invalidate() override;
    void SetCursor(ICursor* cursor) override;
    ICursor* GetCursor() const override { return m_Cursor.get(); }
    // The position in host coordinates.
    Vela::Core::C2DPoint GetPositionInWindow() const override;
    Vela::Core::IEventProvider& GetMovedEvent() override { return m_MovedEvent; }

    void OnMoved() override;
    IWidget* GetHostWidget() const override;
    IInputManager* GetInputManager() const override;
    void SetHost(IWidget* host, IInputManager* inputManager) override;
    ILightWidget* GetParent() const override { return m_Parent; }
    void SetParent(ILightWidget* parent, bool owned) override;
    void AddChild(ILightWidget* child, bool owned) override;
    bool RemoveChild(ILightWidget* child) override;
    // Repaints each child's area; deletes the owned children and clears the others' parent.
    void RemoveAllChildren() override;
    std::unique_ptr<Vela::Containers::I2WaysIterator<ILightWidget>> CreateChildIterator() override;
    Vela::Graphics::I2DGraphics* GetDrawer() override = 0;
    Vela::Graphics::I2DGraphics const* GetDrawer() const override;
    Vela::Graphics::I2DGraphics& GetRecursiveGraphics() override { return m_RecursiveGraphics; }
    IKeyboardTarget& GetKeyboardTarget() override { return m_LightKeyboardTarget; }
    IMouseTarget& GetMouseTarget() override { return m_LightMouseTarget; }
    Vela::Core::TIConstValue<EWidgetState>& GetState() override { return m_State; }
    void SetLayerCaching(bool layerCaching) override { m_RecursiveGraphics.SetLayerCaching(layerCaching); }
    bool IsLayerCaching() const override { return m_RecursiveGraphics.IsLayerCaching(); }
    // The origin converted through the host's view; without a host, the position in the tree.
    Vela::Core::C2DPoint GetScreenPosition() const override;
    Vela::Core::IEventProvider& GetInvalidatedEvent() override { return m_InvalidatedEvent; }
    Vela::Core::TArgEventProvider<Vela::Core::C2DRectangle const&>& GetInvalidatedRectEvent() override
    {
        return m_InvalidatedRectEvent;
    }

    // The drawer's size. Once the drawer is disconnected, the size it had then.
    void SetSize(Vela::Core::C2DSize size) override;
    Vela::Core::C2DSize GetSize() const override;
    // Fired by no operation here: the drawer's size event tells size changes.
    Vela::Core::IEventProvider& GetSizeChangedEvent() override { return m_SizeChangedEvent; }
    // A derived widget attaches its handlers to the forwarders.
    virtual CKeyboardTarget& GetKeyboardForwarder() { return m_KeyboardForwarder; }
    virtual CMouseTarget& GetMouseForwarder() { return m_MouseForwarder; }

    CLightWidget(CLightWidget const&) = delete;
    CLightWidget& operator=(CLightWidget const&) = delete;

protected:
    // Follows the drawer's redraw and size events and records its size.
    void ConnectDrawer();
    void DisconnectDrawer();
    // Repaints the old area, then the new one.
    void OnDrawerSizeChanged();
    // Fired by SetPosition and Move, before the moved event.
    Vela::Core::IEventProvider& GetPositionChangedEvent() { return m_PositionChangedEvent; }

private:
    using CChildRecord = Vela::Core::TOwnership<ILightWidget>;
    using CChildren = std::list<CChildRecord>;
    class CChildIterator;

    // The siblings from the top down that a redraw's area is cut by, at most.
    static constexpr int kMostSiblingsOccluding = 64;

    // The drawer for the queries that the drawer interface offers only writable.
    Vela::Graphics::I2DGraphics& GetWritableDrawer() const;
    void UpdateState();
    // Cuts from the area, in the parent's coordinates, what the siblings drawn above this
    // widget hide; nothing when this widget lies below the bound's siblings.
    void OccludeBySiblingsAbove(Vela::Core::C2DRectangle& area) const;

    CChildren m_Children;
    bool m_Shown = true;
    bool m_Enabled = true;
    bool m_Behavior = true;
    Vela::Core::C2DPoint m_Position;
    float m_Alpha = 1.0f;
    Vela::Core::TValue<EWidgetState, Vela::Core::CEventProvider> m_State{kNormal};
    std::unique_ptr<ICursor> m_Cursor;
    ILightWidget* m_Parent = nullptr;
    IWidget* m_Host = nullptr;
    IInputManager* m_InputManager = nullptr;
    Vela::Core::CEventProvider m_ShowChangedEvent;
    Vela::Core::CEventProvider m_EnableChangedEvent;
    Vela::Core::CEventProvider m_PositionChangedEvent;
    Vela::Core::CEventProvider m_InvalidatedEvent;
    Vela::Core::TArgEventProvider<Vela::Core::C2DRectangle const&> m_InvalidatedRectEvent;
    Vela::Core::CEventProvider m_SizeChangedEvent;
    Vela::Core::CEventProvider m_HoverEvent;
    Vela::Core::CEventProvider m_FocusEvent;
    Vela::Core::CEventProvider m_AlphaChangedEvent;
    Vela::Core::CEventProvider m_MovedEvent;
    Vela::Core::TArgEventProvider<Vela::Core::C2DPoint const&> m_MousePositionEvent;
    Vela::Core::TArgEventProvider<IEvent const&> m_EventReceivedEvent;
    CKeyboardTarget m_KeyboardForwarder{nullptr};
    CMouseTarget m_MouseForwarder{nullptr};
    CLightMouseTarget m_LightMouseTarget{*this};
    CLightKeyboardTarget m_LightKeyboardTarget{*this};
    CRecursiveGraphics m_RecursiveGraphics{*this};
    Vela::Core::TArgCommand<IWidgetBase, Vela::Core::C2DRectangle const&> m_RedrawCommand{&IWidgetBase::InvalidateRect,
                                                                                          this};
    Vela::Core::TCommand<CLightWidget> m_DrawerResizeCommand{&CLightWidget::OnDrawerSizeChanged, this};
    // From ConnectDrawer to DisconnectDrawer.
    Vela::Core::TArgSubscription<Vela::Core::C2DRectangle const&> m_DrawerRedrawSubscription;
    Vela::Core::CSubscription m_DrawerResizeSubscription;
    Vela::Core::C2DSize m_LastDrawerSize;
    // Set by DisconnectDrawer: the drawer may be gone, its last size stands for it.
    bool m_DrawerDisconnected = false;
    // Set while BringToFront takes the widget out and puts it back: it stays in the tree.
    bool m_MovingToFront = false;
};
}
