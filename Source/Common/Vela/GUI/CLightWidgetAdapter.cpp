/*
 * Hosts a tree of window-less widgets inside one ordinary widget: draws the root through its
 * recursive graphics and keeps size and enabled state in step with the root in both directions.
 * Mouse calls arrive in host coordinates and go, mostly translated, to the capture holder or the
 * topmost widget under the pointer; keys go to the focused widget. Focus, capture and hover are
 * unowned pointers into the tree, so a subtree that leaves must pass through ForgetSubtree first.
 * Handlers may change the tree, so a step that uses the target after a delivery first checks the
 * delivery's result.
 */
#include "Vela/GUI/CLightWidgetAdapter.h"

#include "Vela/Core/C2DRectangle.h"
#include "Vela/GUI/CTranslatedMouseEvent.h"
#include "Vela/GUI/IEnableEvent.h"
#include "Vela/GUI/IKeyEvent.h"
#include "Vela/GUI/IMouseEvent.h"
#include "Vela/GUI/IMouseWheelEvent.h"
#include "Vela/GUI/ISizeEvent.h"
#include "Vela/Graphics/I2DGraphics.h"

#include <utility>

namespace Vela::GUI
{
using Vela::Core::C2DPoint;
using Vela::Core::C2DVector;

namespace
{
// Whether the widget is top or lies below it.
bool IsInSubtree(ILightWidget const* widget, ILightWidget const& top)
{
    // Climbs from the widget, so the parent links up to top must still stand when this is asked. A
    // null widget lies in no subtree.
    for (; widget != nullptr; widget = widget->GetParent())
        if (widget == &top)
            return true;
    return false;
}

// What turns a position in host coordinates into the widget's.
C2DVector GetOffsetInto(ILightWidget const& widget)
{
    // A widget at (30, 40) in the host gives (-30, -40), which turns a host position of (35, 42)
    // into (5, 2).
    C2DPoint const position = widget.GetPositionInWindow();
    return {-position.GetX(), -position.GetY()};
}
}

CLightWidgetAdapter::CLightWidgetAdapter(ILightWidget& root, bool owned)
    : CWidgetEventsTarget(m_DefaultEventsTarget)
    , m_Root(&root, owned)
    , m_MouseRouter(root, m_InputManager)
{
    SetDrawBufferMode(2);
    root.SetHost(this, &m_InputManager);
    m_EnableSubscription.Subscribe(&root.GetEnableChangedEventProvider(), &m_EnableFollower);
    // The drawer's event is the one to follow: a CLightWidget's own size event is fired by none of
    // its operations.
    m_SizeSubscription.Subscribe(&root.GetDrawer()->GetSizeChangedEvent(), &m_SizeFollower);
    // The subscriptions tell later changes; the size and enabled state the root has now are copied
    // by hand.
    SetSize(root.GetDrawer()->GetSize());
    SetEnabled(root.IsEnabled());
}

CLightWidgetAdapter::~CLightWidgetAdapter()
{
    ILightWidget& root = *m_Root.GetPointer();
    // Both followers go first, so that nothing the root does while it is detached or deleted calls
    // back into a host under destruction.
    m_EnableSubscription.Reset();
    m_SizeSubscription.Reset();
    // A root that outlives the host must not reach it; an owned one goes without repainting it.
    root.SetHost(nullptr, nullptr);
    m_Root.Set(nullptr, false);
}

void CLightWidgetAdapter::SetBehaviorFlag(bool behavior)
{
    // Both flags are needed. The root's flag keeps just the root itself from being found, while
    // its children still answer; the host's flag makes HitTestPoint refuse the whole tree.
    m_Root.GetPointer()->SetBehaviorFlag(behavior);
    CWidget::SetBehaviorFlag(behavior);
}

void CLightWidgetAdapter::SetCursor(ICursor* cursor)
{
    m_Root.GetPointer()->SetCursor(cursor);
}

ICursor* CLightWidgetAdapter::GetCursor() const
{
    // The hovered widget's own cursor, with no fallback to its parents: SetCursor stores on the
    // root, so its cursor shows here while the root itself is hovered.
    ILightWidget const* const hover = m_MouseRouter.GetHover();
    return hover != nullptr ? hover->GetCursor() : nullptr;
}

bool CLightWidgetAdapter::HitTestPoint(C2DPoint const& point)
{
    return GetBehaviorFlag() && FindWidgetAt(*m_Root.GetPointer(), point) != nullptr;
}

Vela::Graphics::I2DGraphics* CLightWidgetAdapter::GetGraphics() const
{
    return &m_Root.GetPointer()->GetRecursiveGraphics();
}

void CLightWidgetAdapter::OnSize(ISizeEvent const& event)
{
    // The root is resized before the base handler runs, which therefore meets a tree that already
    // has the new size.
    m_Root.GetPointer()->GetDrawer()->SetSize(event.GetSize());
    CWidgetEventsTarget::OnSize(event);
}

void CLightWidgetAdapter::OnEnable(IEnableEvent const& event)
{
    m_Root.GetPointer()->SetEnabled(event.IsEnabled());
    CWidgetEventsTarget::OnEnable(event);
}

void CLightWidgetAdapter::OnNotify(IEvent const& event)
{
    m_InputManager.SetFocus(nullptr);
    m_MouseRouter.m_Hover = nullptr;
    CWidgetEventsTarget::OnNotify(event);
}

void CLightWidgetAdapter::RemoveAllLightWidgets()
{
    // Done while the children still exist, so that the focus holder gets its OnFocusLost;
    // ForgetSubtree would drop it without a call.
    m_InputManager.SetFocus(nullptr);
    m_MouseRouter.m_Hover = nullptr;
    // The children that go make the input manager forget them, a captured one included.
    m_Root.GetPointer()->RemoveAllChildren();
}

ILightWidget* CLightWidgetAdapter::FindWidgetAt(ILightWidget& widget, C2DPoint const& point)
{
    if (!widget.IsVisible())
        return nullptr;
    std::unique_ptr<Vela::Containers::I2WaysIterator<ILightWidget>> const children = widget.CreateChildIterator();
    // From last to first, because later children are drawn over earlier ones. The point is in this
    // widget's coordinates: (30, 25) becomes (20, 5) in a child at (10, 20). A child is entered
    // just when the point lies in its area, so descendants that stick out of it are not found
    // there.
    for (children->Last(); !children->IsEnd(); children->Previous())
    {
        ILightWidget& child = children->Get();
        if (!child.IsVisible())
            continue;
        C2DPoint const position = child.GetPosition();
        // The child's area from its first row and column to its last, as its drawer's hit test
        // counts it: a button takes the mouse on the whole of its picture, edges included.
        if (!Vela::Core::IsInside(point, {position, child.GetSize()}))
            continue;
        C2DPoint inChild = point;
        inChild += C2DVector(-position.GetX(), -position.GetY());
        if (ILightWidget* const found = FindWidgetAt(child, inChild))
            return found;
    }
    // The widget lies beneath its children, so it is asked last. Being disabled or having the flag
    // off excludes the widget itself but not its children, which were searched above.
    if (widget.IsEnabled() && widget.GetBehaviorFlag() && widget.HitTest(point))
        return &widget;
    return nullptr;
}

void CLightWidgetAdapter::FollowRootSize()
{
    SetSize(m_Root.GetPointer()->GetDrawer()->GetSize());
}

void CLightWidgetAdapter::FollowRootEnable()
{
    SetEnabled(m_Root.GetPointer()->IsEnabled());
}

CLightWidgetAdapter::CInputManager::CInputManager(CLightWidgetAdapter& host)
    : m_Host(host)
{
}

ILightWidget* CLightWidgetAdapter::CInputManager::SetFocus(ILightWidget* widget)
{
    // The new holder is recorded before the old one is told, so that a handler that moves the
    // focus again, or removes the new holder, shows up as a changed m_Focus below.
    ILightWidget* const previous = std::exchange(m_Focus, widget);
    if (previous != nullptr && previous != widget)
    {
        previous->GetKeyboardTarget().OnFocusLost(m_NoMessage);
        // The loser's handler moved the focus on, or took the new holder out of the tree.
        if (m_Focus != widget)
            return previous;
    }
    // The host holds the keyboard focus just when a light widget should. If it lacks it, it is
    // asked to take it and no OnFocusGained is sent from here; if it already has it, the new
    // holder is told directly. Naming the current holder again sends no loss.
    bool const has = m_Host.HasFocus();
    bool const want = widget != nullptr;
    if (has != want)
        m_Host.SetFocus(want);
    else if (want)
        widget->GetKeyboardTarget().OnFocusGained(m_NoMessage);
    return previous;
}

ILightWidget* CLightWidgetAdapter::CInputManager::SetCapture(ILightWidget* widget)
{
    return std::exchange(m_Capture, widget);
}

void CLightWidgetAdapter::CInputManager::ForgetSubtree(ILightWidget const& top)
{
    // The pointers are cleared without OnFocusLost or OnMouseLeave, since the subtree may be in
    // the middle of its destruction.
    if (IsInSubtree(m_Focus, top))
        m_Focus = nullptr;
    if (IsInSubtree(m_Capture, top))
        m_Capture = nullptr;
    m_Host.m_MouseRouter.Forget(top);
}

CLightWidgetAdapter::CMouseTarget::CMouseTarget(ILightWidget& root, CInputManager& inputManager)
    : m_Root(root)
    , m_InputManager(inputManager)
{
}

void CLightWidgetAdapter::CMouseTarget::OnLeftButtonDown(IMouseEvent const& event)
{
    RouteButtonDown(event, &IMouseTarget::OnLeftButtonDown);
}

void CLightWidgetAdapter::CMouseTarget::OnLeftButtonUp(IMouseEvent const& event)
{
    RouteButtonUp(event, &IMouseTarget::OnLeftButtonUp, &IMouseTarget::OnLeftClick);
}

void CLightWidgetAdapter::CMouseTarget::OnLeftDoubleClick(IMouseEvent const& event)
{
    if (ILightWidget* const target = GetCaptureOrFound(event))
        Deliver(*target, &IMouseTarget::OnLeftDoubleClick, event);
}

void CLightWidgetAdapter::CMouseTarget::OnRightButtonDown(IMouseEvent const& event)
{
    RouteButtonDown(event, &IMouseTarget::OnRightButtonDown);
}

void CLightWidgetAdapter::CMouseTarget::OnRightButtonUp(IMouseEvent const& event)
{
    RouteButtonUp(event, &IMouseTarget::OnRightButtonUp, &IMouseTarget::OnRightClick);
}

void CLightWidgetAdapter::CMouseTarget::OnRightDoubleClick(IMouseEvent const& event)
{
    if (ILightWidget* const target = GetCaptureOrFound(event))
        Deliver(*target, &IMouseTarget::OnRightDoubleClick, event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseEnter(IMouseEvent const& event)
{
    m_Hover = nullptr;
    ILightWidget* const target = FindWidgetAt(m_Root, event.GetPosition());
    // The hover is recorded after the handler returns, and not at all if the handler took the
    // target out of the tree.
    if (target != nullptr && Deliver(*target, &IMouseTarget::OnMouseEnter, event))
        m_Hover = target;
}

void CLightWidgetAdapter::CMouseTarget::OnMouseMove(IMouseEvent const& event)
{
    // With the hover on A and the pointer now over B, without a capture, A gets OnMouseLeave and B
    // gets OnMouseEnter in place of this move; the next move over B arrives as OnMouseMove.
    ILightWidget* target = GetCaptureOrFound(event);
    if (target != nullptr && m_InputManager.IsCapture(target) && target->IsMouseOver() && !Hits(*target, event))
    {
        m_Hover = nullptr;
        if (!DeliverLeave(*target, event))
            return;
    }
    if (m_Hover != nullptr)
    {
        if (m_Hover == target)
        {
            Deliver(*target, &IMouseTarget::OnMouseMove, event);
            return;
        }
        // The widget left gets no position: it may lie anywhere in the tree.
        ILightWidget* const left = std::exchange(m_Hover, nullptr);
        Private::CEvent const leave(event.GetNativeEvent());
        Call<IEvent>(*left, &IMouseTarget::OnMouseLeave, leave);
        // Its handler may have changed the tree: the target is found again.
        target = GetCaptureOrFound(event);
    }
    if (target == nullptr)
        return;
    // A capture holder follows the pointer outside its area too, but does not become the hover
    // there.
    if (m_InputManager.IsCapture(target) && !Hits(*target, event))
    {
        Deliver(*target, &IMouseTarget::OnMouseMove, event);
        return;
    }
    if (Deliver(*target, &IMouseTarget::OnMouseEnter, event))
        m_Hover = target;
}

void CLightWidgetAdapter::CMouseTarget::OnMousePosition(IMouseEvent const& event)
{
    if (ILightWidget* const target = FindWidgetAt(m_Root, event.GetPosition()))
        Deliver(*target, &IMouseTarget::OnMousePosition, event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseLeave(IEvent const& event)
{
    // Cleared before the call, so that the handler already finds no hover.
    if (ILightWidget* const hover = std::exchange(m_Hover, nullptr))
        hover->GetMouseTarget().OnMouseLeave(event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseDrag(IMouseEvent const& event)
{
    ILightWidget* const target = m_InputManager.GetCapture();
    if (target == nullptr)
        return;
    // A pointer dragged back onto the capture holder gives it an enter before the drag.
    if (m_Hover == nullptr && Hits(*target, event))
    {
        if (!Deliver(*target, &IMouseTarget::OnMouseEnter, event))
            return;
        m_Hover = target;
    }
    if (!Deliver(*target, &IMouseTarget::OnMouseDrag, event))
        return;
    // Asked after the drag handler, which may have moved the widget: the hit test uses its
    // position as it is now.
    if (m_Hover != nullptr && target->IsMouseOver() && !Hits(*target, event))
    {
        m_Hover = nullptr;
        DeliverLeave(*target, event);
    }
}

void CLightWidgetAdapter::CMouseTarget::OnMouseWheel(IMouseWheelEvent const& event)
{
    // The wheel goes to the focused widget, wherever the pointer is, and the event is passed on
    // untranslated.
    if (ILightWidget* const focus = m_InputManager.GetFocus())
        focus->GetMouseTarget().OnMouseWheel(event);
}

ILightWidget* CLightWidgetAdapter::CMouseTarget::GetCaptureOrFound(IMouseEvent const& event) const
{
    ILightWidget* const capture = m_InputManager.GetCapture();
    return capture != nullptr ? capture : FindWidgetAt(m_Root, event.GetPosition());
}

void CLightWidgetAdapter::CMouseTarget::RouteButtonDown(IMouseEvent const& event, CHandler down)
{
    ILightWidget* const target = GetCaptureOrFound(event);
    // Set before the delivery: if the handler removes the target, ForgetSubtree clears the
    // capture, whereas setting it afterwards could leave a pointer to a destroyed widget. A second
    // button pressed meanwhile goes to the same holder.
    m_InputManager.SetCapture(target);
    if (target != nullptr)
        Deliver(*target, down, event);
}

void CLightWidgetAdapter::CMouseTarget::RouteButtonUp(IMouseEvent const& event, CHandler up, CHandler click)
{
    if (ILightWidget* const target = GetCaptureOrFound(event))
    {
        // Read before the up handler, which may change the capture. A release without a prior
        // capture gives no click.
        bool const captured = m_InputManager.IsCapture(target);
        if (Deliver(*target, up, event) && captured)
            Deliver(*target, click, event);
    }
    // The capture lasts until the last button is up: left down, right down, left up keeps it, and
    // right up then releases it.
    if (!event.IsAnyButtonDown())
        m_InputManager.SetCapture(nullptr);
}

// Runs the handler and tells whether the target is still in the tree. Forget clears m_Delivering
// when the target's subtree leaves, so afterwards the address is compared and the target, perhaps
// destroyed, is not touched. The outer target is put back for a handler that led to a nested call.
template <class Event>
bool CLightWidgetAdapter::CMouseTarget::Call(ILightWidget& target, void (IMouseTarget::*handler)(Event const&),
                                             Event const& event)
{
    ILightWidget* const outer = std::exchange(m_Delivering, &target);
    (target.GetMouseTarget().*handler)(event);
    bool const stays = m_Delivering == &target;
    m_Delivering = outer;
    return stays;
}

bool CLightWidgetAdapter::CMouseTarget::Deliver(ILightWidget& target, CHandler handler, IMouseEvent const& event)
{
    Private::CTranslatedMouseEvent const translated(event, GetOffsetInto(target));
    return Call<IMouseEvent>(target, handler, translated);
}

bool CLightWidgetAdapter::CMouseTarget::DeliverLeave(ILightWidget& target, IMouseEvent const& event)
{
    Private::CTranslatedMouseEvent const translated(event, GetOffsetInto(target));
    return Call<IEvent>(target, &IMouseTarget::OnMouseLeave, translated);
}

bool CLightWidgetAdapter::CMouseTarget::Hits(ILightWidget& target, IMouseEvent const& event)
{
    // Tests the target alone, ignoring whatever covers it: for a target at (10, 20), a host
    // position of (60, 25) is tested as (50, 5).
    C2DPoint position = event.GetPosition();
    position += GetOffsetInto(target);
    return target.HitTest(position);
}

void CLightWidgetAdapter::CMouseTarget::Forget(ILightWidget const& top)
{
    if (IsInSubtree(m_Hover, top))
        m_Hover = nullptr;
    if (IsInSubtree(m_Delivering, top))
        m_Delivering = nullptr;
}

CLightWidgetAdapter::CKeyboardTarget::CKeyboardTarget(CInputManager& inputManager)
    : m_InputManager(inputManager)
{
}

bool CLightWidgetAdapter::CKeyboardTarget::WantsKey(IKeyEvent const& event)
{
    IKeyboardTarget* const target = GetFocusTarget();
    return target != nullptr && target->WantsKey(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnFocusLost(IEvent const&)
{
    // The holder is told through SetFocus and not remembered, so a host that regains the focus
    // does not hand it back by itself.
    m_InputManager.SetFocus(nullptr);
}

IKeyboardTarget* CLightWidgetAdapter::CKeyboardTarget::GetFocusTarget() const
{
    // Looked up at each call, so a widget that lost the focus or was forgotten gets no further
    // keys.
    ILightWidget* const focus = m_InputManager.GetFocus();
    return focus != nullptr ? &focus->GetKeyboardTarget() : nullptr;
}
}
