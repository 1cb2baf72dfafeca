/*
 * Turns layout passes into the size, place and visibility of a native widget, with the children
 * held by an inner group that is the cell's one direct child. UpdateSize measures the cell and
 * adds the widget's frame to an automatic dimension. ArrangeChildren then applies that size and
 * place to the widget, gives the inner group the client area that results and places the children.
 * The widget is held by reference and has to outlive the cell.
 */
#include "Vela/GUI/CWidgetLayoutCell.h"

#include "Vela/GUI/ILightWidget.h"
#include "Vela/GUI/IWidget.h"

#include <algorithm>

namespace Vela::GUI
{
using Vela::Core::C2DPoint;
using Vela::Core::C2DSize;
using Vela::Core::C2DVector;

namespace
{
Vela::Layout::CLayoutOptions AtClientOrigin(IWidget const& widget)
{
    C2DPoint const origin = widget.GetClientRect().GetPosition();
    Vela::Layout::CLayoutOptions options;
    options.SetHPosition(origin.GetX());
    options.SetVPosition(origin.GetY());
    return options;
}
}

CWidgetLayoutCell::CWidgetLayoutCell(IWidget& widget, int hMargin, int vMargin, int spacing,
                                     Vela::Layout::ELayoutType type)
    : CGroupLayoutCell(widget.GetSize(), 0, 0, 0, Vela::Layout::kLayoutVertical)
    , m_Widget(widget)
    , m_Inner(C2DSize(0, 0), hMargin, vMargin, spacing, type)
    , m_WidgetVisible(widget.IsShown())
{
    CGroupLayoutCell::SetAutoWidth(false);
    CGroupLayoutCell::SetAutoHeight(false);
    // Calls the base by name: this class's own AddChild would put the inner group into itself.
    CGroupLayoutCell::AddChild(&m_Inner, AtClientOrigin(widget), 0);
}

CWidgetLayoutCell::~CWidgetLayoutCell()
{
    // Out of the cell before it goes: the cell's own destructor would reach it.
    CGroupLayoutCell::RemoveChild(&m_Inner, false);
}

void CWidgetLayoutCell::RemoveAllChildren()
{
    m_Inner.RemoveAllChildren();
}

void CWidgetLayoutCell::UpdateSize()
{
    if (!m_SizeGiven)
        SetFixedGroupSize(m_Widget.GetSize());
    if (!IsDirty())
        return;
    CGroupLayoutCell::UpdateSize();
    // Only on a new measure: the size kept from the last one already holds the frame.
    Vela::Core::C2DRectangle const client = m_Widget.GetClientRect();
    C2DSize const widgetSize = m_Widget.GetSize();
    C2DSize size = GetSize();
    // Adds the frame beyond the far edge of the client area; the inner group's position already
    // carries the near part. A widget 200 wide with a client area 190 wide at x 5 adds 200 - 190 -
    // 5 = 5, so a measure of 120 becomes 125.
    if (IsAutoWidth())
        size.SetWidth(widgetSize.GetWidth() - client.GetWidth() - client.GetX() + size.GetWidth());
    if (IsAutoHeight())
        size.SetHeight(widgetSize.GetHeight() - client.GetHeight() - client.GetY() + size.GetHeight());
    SetSize(size);
    ClearDirty();
}

void CWidgetLayoutCell::ArrangeChildren(C2DPoint const& absolute, C2DPoint const& position)
{
    SetPosition(position);
    m_Widget.Show(IsVisible() && m_WidgetVisible);
    // Builds the widget's place step by step: an absolute x of 20, a reference at 100 and a parent
    // client origin of 5 give 20 + 100 - 5 = 115, before the cell's offset is added.
    C2DPoint place = absolute;
    if (m_Widget.GetNativeView() != nullptr && (m_ReferenceLightWidget != nullptr || m_Reference != nullptr))
    {
        C2DPoint const reference = m_ReferenceLightWidget != nullptr ? m_ReferenceLightWidget->GetPositionInWindow()
                                                                     : m_Reference->GetPositionInWindow();
        place += C2DVector(reference.GetX(), reference.GetY());
    }
    if (IWidget* const parent = m_Widget.GetParent())
    {
        C2DPoint const origin = parent->GetClientRect().GetPosition();
        place += C2DVector(-origin.GetX(), -origin.GetY());
    }
    place += GetOffset();
    m_Widget.SetPosition(place);
    C2DSize const size = GetSize();
    m_Widget.SetSize({std::max(size.GetWidth(), 0), std::max(size.GetHeight(), 0)});
    // Read back after SetSize, so the inner group gets the client area that belongs to the new
    // size.
    m_Inner.SetSize(m_Widget.GetClientRect().GetSize());
    // The children are placed in the widget's own coordinates.
    C2DVector offset = GetOffset();
    // The offset already went into the widget's own place, so it is taken back for the children:
    // an offset of (3, 0) starts them from (-3, 0).
    offset.Negate();
    CGroupLayoutCell::ArrangeChildren(C2DPoint(offset.GetDX(), offset.GetDY()), GetPosition());
    TakePlace(absolute, GetPosition());
}

void CWidgetLayoutCell::SetInternalAlignment(int hAlign, int vAlign)
{
    m_Inner.SetInternalAlignment(hAlign, vAlign);
}

void CWidgetLayoutCell::SetHAlign(int hAlign)
{
    // Goes past this class's SetInternalAlignment, which would align the inner group's children
    // instead.
    CGroupLayoutCell::SetInternalAlignment(hAlign, GetVAlign());
}

void CWidgetLayoutCell::SetVAlign(int vAlign)
{
    CGroupLayoutCell::SetInternalAlignment(GetHAlign(), vAlign);
}

void CWidgetLayoutCell::SetFixedGroupSize(C2DSize const& size)
{
    CGroupLayoutCell::SetFixedGroupSize(size);
    m_SizeGiven = true;
}

Vela::Layout::ILayoutOptions* CWidgetLayoutCell::AddChild(Vela::Layout::ILayoutCell* child,
                                                          Vela::Layout::CLayoutOptions const& options, int ownership)
{
    return m_Inner.AddChild(child, options, ownership);
}

void CWidgetLayoutCell::DestroyChild(Vela::Layout::ILayoutCell* cell)
{
    m_Inner.RemoveChild(cell, true);
}

void CWidgetLayoutCell::SetWidgetVisible(bool visible)
{
    m_WidgetVisible = visible;
    // Takes effect without waiting for a layout pass. A wish made while the cell is hidden stays
    // stored, and ArrangeChildren applies it later.
    m_Widget.Show(visible && IsVisible());
}
}
