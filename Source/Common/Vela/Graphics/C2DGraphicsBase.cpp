/*
 * Holds a drawer's size and raises two separate events, one for a changed size and one for an area
 * to draw again. Redraw requests all pass through InvalidateRect.
 */
#include "Vela/Graphics/C2DGraphicsBase.h"

#include "Vela/Graphics/ISimple2DRegion.h"

#include <algorithm>

namespace Vela::Graphics
{
Core::TIArgEventProvider<Core::C2DRectangle const&>& C2DGraphicsBase::GetRedrawEvent()
{
    return m_RedrawEvent;
}

void C2DGraphicsBase::SetSize(Core::C2DSize size)
{
    if (size == m_Size)
        return;
    // Stored before the notification, so a listener that calls GetSize gets the new size.
    m_Size = Core::C2DSize(std::max(size.GetWidth(), 0), std::max(size.GetHeight(), 0));
    m_SizeChangedEvent.Notify();
}

Core::C2DSize C2DGraphicsBase::GetSize() const
{
    return m_Size;
}

Core::IEventProvider& C2DGraphicsBase::GetSizeChangedEvent()
{
    return m_SizeChangedEvent;
}

Core::C2DRectangle C2DGraphicsBase::GetDrawArea(ISimple2DRegion const* region) const
{
    return region != nullptr ? region->GetBounds() : Core::C2DRectangle(Core::C2DPoint(), m_Size);
}

void C2DGraphicsBase::Invalidate()
{
    InvalidateRect(Core::C2DRectangle(Core::C2DPoint(), m_Size));
}

void C2DGraphicsBase::InvalidateRect(Core::C2DRectangle const& rectangle)
{
    m_RedrawEvent.Notify(rectangle);
}
}
