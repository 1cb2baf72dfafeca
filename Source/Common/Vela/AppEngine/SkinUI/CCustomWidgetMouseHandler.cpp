/*
 * Routes each mouse event through one template, Dispatch, which tries the custom widget's handler
 * and falls back to the next target. The overrides differ only in the pair of member functions
 * they name, so both halves of a pair must stand for the same event.
 */
#include "Vela/AppEngine/SkinUI/CCustomWidgetMouseHandler.h"

#include "Vela/AppEngine/SkinUI/ICustomWidget.h"

namespace Vela::AppEngine
{
using GUI::IEvent;
using GUI::IMouseEvent;
using GUI::IMouseTarget;
using GUI::IMouseWheelEvent;
using Handler = ICustomWidgetMouseHandler;

CCustomWidgetMouseHandler::CCustomWidgetMouseHandler(IMouseTarget& next, ICustomWidget* widget)
    : CMouseTarget(&next)
    , m_Widget(widget)
{
}

// Event is deduced from both member pointers and the argument, so a pair with differing event
// types does not compile; a pair naming two different events of the same type does compile, and
// would misroute silently.
template <class Event>
void CCustomWidgetMouseHandler::Dispatch(bool (Handler::*custom)(Event const&),
                                         void (IMouseTarget::*fallback)(Event const&), Event const& event)
{
    Handler* const handler = m_Widget != nullptr ? m_Widget->GetMouseHandler() : nullptr;
    // True ends the event here: the next target does not see it, so a handler that takes an enter
    // or a press also keeps it from the light widget's own tracking.
    if (handler != nullptr && (handler->*custom)(event))
        return;
    // With no next target the event is dropped.
    if (IMouseTarget* const next = GetHandler())
        (next->*fallback)(event);
}

void CCustomWidgetMouseHandler::OnLeftButtonDown(IMouseEvent const& event)
{
    Dispatch(&Handler::OnLeftButtonDown, &IMouseTarget::OnLeftButtonDown, event);
}

void CCustomWidgetMouseHandler::OnLeftButtonUp(IMouseEvent const& event)
{
    Dispatch(&Handler::OnLeftButtonUp, &IMouseTarget::OnLeftButtonUp, event);
}

void CCustomWidgetMouseHandler::OnLeftClick(IMouseEvent const& event)
{
    Dispatch(&Handler::OnLeftClick, &IMouseTarget::OnLeftClick, event);
}

void CCustomWidgetMouseHandler::OnLeftDoubleClick(IMouseEvent const& event)
{
    Dispatch(&Handler::OnLeftDoubleClick, &IMouseTarget::OnLeftDoubleClick, event);
}

void CCustomWidgetMouseHandler::OnRightButtonDown(IMouseEvent const& event)
{
    Dispatch(&Handler::OnRightButtonDown, &IMouseTarget::OnRightButtonDown, event);
}

void CCustomWidgetMouseHandler::OnRightButtonUp(IMouseEvent const& event)
{
    Dispatch(&Handler::OnRightButtonUp, &IMouseTarget::OnRightButtonUp, event);
}

void CCustomWidgetMouseHandler::OnRightClick(IMouseEvent const& event)
{
    Dispatch(&Handler::OnRightClick, &IMouseTarget::OnRightClick, event);
}

void CCustomWidgetMouseHandler::OnRightDoubleClick(IMouseEvent const& event)
{
    Dispatch(&Handler::OnRightDoubleClick, &IMouseTarget::OnRightDoubleClick, event);
}

void CCustomWidgetMouseHandler::OnMouseEnter(IMouseEvent const& event)
{
    Dispatch(&Handler::OnMouseEnter, &IMouseTarget::OnMouseEnter, event);
}

void CCustomWidgetMouseHandler::OnMouseMove(IMouseEvent const& event)
{
    Dispatch(&Handler::OnMouseMove, &IMouseTarget::OnMouseMove, event);
}

void CCustomWidgetMouseHandler::OnMousePosition(IMouseEvent const& event)
{
    Dispatch(&Handler::OnMousePosition, &IMouseTarget::OnMousePosition, event);
}

// Leave carries a plain IEvent, so Dispatch is instantiated for that type here, as it is for
// IMouseWheelEvent in OnMouseWheel.
void CCustomWidgetMouseHandler::OnMouseLeave(IEvent const& event)
{
    Dispatch(&Handler::OnMouseLeave, &IMouseTarget::OnMouseLeave, event);
}

void CCustomWidgetMouseHandler::OnMouseDrag(IMouseEvent const& event)
{
    Dispatch(&Handler::OnMouseDrag, &IMouseTarget::OnMouseDrag, event);
}

void CCustomWidgetMouseHandler::OnMouseWheel(IMouseWheelEvent const& event)
{
    Dispatch(&Handler::OnMouseWheel, &IMouseTarget::OnMouseWheel, event);
}
}
