/*
 * Shifts a mouse event's position by an offset, worked out anew on each read, so a later SetOffset
 * counts at once.
 */
#include "Vela/GUI/CTranslatedMouseEvent.h"

namespace Vela::GUI::Private
{
CTranslatedMouseEvent::CTranslatedMouseEvent(IMouseEvent const& event, Vela::Core::C2DVector const& offset)
    : m_Offset(offset)
    , m_Event(event)
{
}

Vela::Core::C2DPoint CTranslatedMouseEvent::GetPosition() const
{
    Vela::Core::C2DPoint position = m_Event.GetPosition();
    position += m_Offset;
    return position;
}
}
