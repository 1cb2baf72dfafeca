/*
 * Ties one widget to a cell of the layout. Sizing settles the group's size, taken from the
 * widget's drawer when none was given; arranging then pushes the cell's visibility, place and size
 * into the widget before the children are laid out relative to it.
 */
#include "Vela/GUI/CLightWidgetLayoutCell.h"

#include "Vela/GUI/ILightWidget.h"
#include "Vela/Graphics/I2DGraphics.h"

#include <algorithm>

namespace Vela::GUI
{
using Vela::Core::C2DPoint;
using Vela::Core::C2DSize;
using Vela::Core::C2DVector;

CLightWidgetLayoutCell::CLightWidgetLayoutCell(ILightWidget& widget, int hMargin, int vMargin, int spacing,
                                               Vela::Layout::ELayoutType type)
    : CGroupLayoutCell(widget.GetDrawer()->GetSize(), hMargin, vMargin, spacing, type)
    , m_Widget(widget)
    , m_WidgetVisible(widget.IsShown())
{
    SetAutoWidth(false);
    SetAutoHeight(false);
}

void CLightWidgetLayoutCell::UpdateSize()
{
    // The call reaches the override below, which sets m_SizeGiven, so a later update no longer
    // reads the drawer that ArrangeChildren has resized meanwhile.
    if (!m_SizeGiven)
        SetFixedGroupSize(m_Widget.GetDrawer()->GetSize());
    CGroupLayoutCell::UpdateSize();
}

void CLightWidgetLayoutCell::ArrangeChildren(C2DPoint const& absolute, C2DPoint const& position)
{
    SetPosition(position);
    C2DPoint place = absolute;
    place += GetOffset();
    m_Widget.Show(IsVisible() && m_WidgetVisible);
    m_Widget.SetPosition(place);
    C2DSize const size = GetSize();
    // A negative extent becomes zero: -3 by 20 gives the drawer 0 by 20.
    m_Widget.GetDrawer()->SetSize({std::max(size.GetWidth(), 0), std::max(size.GetHeight(), 0)});
    // The children are placed in the widget's own coordinates.
    C2DVector offset = GetOffset();
    // An offset of (4, 6) gives the children the origin (-4, -6), so adding the offset again, as
    // for the widget's place above, comes to (0, 0).
    offset.Negate();
    CGroupLayoutCell::ArrangeChildren(C2DPoint(offset.GetDX(), offset.GetDY()), GetPosition());
    TakePlace(absolute, GetPosition());
}

void CLightWidgetLayoutCell::SetFixedGroupSize(C2DSize const& size)
{
    CGroupLayoutCell::SetFixedGroupSize(size);
    m_SizeGiven = true;
}

// The wish is kept even while the cell is hidden, so a later ArrangeChildren can still show the
// widget.
void CLightWidgetLayoutCell::SetWidgetVisible(bool visible)
{
    m_WidgetVisible = visible;
    m_Widget.Show(visible && IsVisible());
}
}
