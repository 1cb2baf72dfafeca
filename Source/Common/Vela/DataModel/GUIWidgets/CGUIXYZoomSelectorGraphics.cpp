/*
 * Keeps the selection as a position of its own plus the size held by the frame's drawer, which
 * itself draws from (0, 0). Drawing shifts the surface by that position, and the frame's redraw
 * requests are shifted the same way before they are passed on.
 */
#include "Vela/DataModel/GUIWidgets/CGUIXYZoomSelectorGraphics.h"

#include "Vela/Graphics/IDrawSurface.h"

namespace Vela::DataModel::GUIWidgets
{
CGUIXYZoomSelectorGraphics::CGUIXYZoomSelectorGraphics()
{
    m_RectangleRedrawSubscription.Subscribe(&m_RectangleGraphics.GetRedrawEvent(), &m_RectangleRedrawCommand);
}

Core::C2DRectangle CGUIXYZoomSelectorGraphics::GetRectangle() const
{
    return {m_SelectionPosition, m_RectangleGraphics.GetSize()};
}

void CGUIXYZoomSelectorGraphics::SetRectangle(Core::C2DRectangle const& rectangle)
{
    // Taken before the changes below, since GetRectangle reads the very members they write.
    Core::C2DRectangle const old = GetRectangle();
    bool const moved = rectangle.GetPosition() != m_SelectionPosition;
    if (moved)
        m_SelectionPosition = rectangle.GetPosition();
    bool const resized = rectangle.GetSize() != m_RectangleGraphics.GetSize();
    if (resized)
        m_RectangleGraphics.SetSize(rectangle.GetSize());
    if (!moved && !resized)
        return;
    // Both places are needed: the old one to erase the frame, the new one to show it.
    InvalidateRect(old);
    InvalidateRect(rectangle);
}

void CGUIXYZoomSelectorGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
    surface.SaveState();
    surface.Translate(Core::C2DVector(m_SelectionPosition.GetX(), m_SelectionPosition.GetY()));
    m_RectangleGraphics.Draw(surface, nullptr);
    surface.RestoreState();
}

void CGUIXYZoomSelectorGraphics::OnRectangleRedraw(Core::C2DRectangle const& rectangle)
{
    // With the selection at (10, 20), a request at (0, 0) becomes one at (10, 20).
    Core::C2DRectangle moved = rectangle;
    moved.Offset(Core::C2DVector(m_SelectionPosition.GetX(), m_SelectionPosition.GetY()));
    InvalidateRect(moved);
}
}
