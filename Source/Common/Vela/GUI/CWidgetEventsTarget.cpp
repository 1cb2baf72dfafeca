/*
 * Hands each event unchanged to the target given at construction, so that a subclass overrides
 * just the calls it handles and leaves the others to these bodies. The target is held by reference
 * and has to outlive this object.
 */
#include "Vela/GUI/CWidgetEventsTarget.h"

namespace Vela::GUI
{
CWidgetEventsTarget::CWidgetEventsTarget(IWidgetEventsTarget& target)
    : m_Target(target)
{
}

void CWidgetEventsTarget::OnSize(ISizeEvent const& event)
{
    m_Target.OnSize(event);
}

void CWidgetEventsTarget::OnMove(IPositionEvent const& event)
{
    m_Target.OnMove(event);
}

void CWidgetEventsTarget::OnEnable(IEnableEvent const& event)
{
    m_Target.OnEnable(event);
}

void CWidgetEventsTarget::OnOpen(IWindowCreateEvent const& event)
{
    m_Target.OnOpen(event);
}

bool CWidgetEventsTarget::OnQuery(IEvent const& event)
{
    return m_Target.OnQuery(event);
}

void CWidgetEventsTarget::OnNotify(IEvent const& event)
{
    m_Target.OnNotify(event);
}

void CWidgetEventsTarget::OnNativeEvent(IEvent const& event)
{
    m_Target.OnNativeEvent(event);
}
}
