/*
 * Keeps one cell's size, position and links to its parent, and decides how far a change spreads.
 * InvalidateLayout measures the cell, then either arranges it in place, when its size held or it
 * has no parent, or hands the change to the parent, which arranges downwards again. While the
 * layout is inactive, changes are only marked dirty, and SetLayoutActive catches up. Events can be
 * held back so that listeners see one net change.
 */
#include "Vela/Layout/CLayoutCell.h"

#include "Vela/Layout/IGroupLayoutCell.h"

namespace Vela::Layout
{
void CLayoutCell::SetSize(Core::C2DSize size)
{
    if (size == m_Size)
        return;
    if (!m_HeightFixed)
        m_Size.SetHeight(size.GetHeight());
    if (!m_WidthFixed)
        m_Size.SetWidth(size.GetWidth());
    // With both dimensions fixed nothing was taken over, so the cell is neither marked dirty nor
    // reported.
    if (m_WidthFixed && m_HeightFixed)
        return;
    m_Dirty.SetDirty();
    m_SizeEvent.Notify();
}

void CLayoutCell::SetFixedSize(Core::C2DSize const& size)
{
    // Set before the comparison, so a size equal to the current one is fixed too.
    m_WidthFixed = true;
    m_HeightFixed = true;
    if (size == m_Size)
        return;
    m_Size = size;
    OnSizeChanged();
}

void CLayoutCell::SetFixedHeight(Core::C2DSize const& size)
{
    m_HeightFixed = true;
    if (size.GetHeight() == m_Size.GetHeight())
        return;
    m_Size.SetHeight(size.GetHeight());
    OnSizeChanged();
}

void CLayoutCell::SetFixedWidth(Core::C2DSize const& size)
{
    m_WidthFixed = true;
    if (size.GetWidth() == m_Size.GetWidth())
        return;
    m_Size.SetWidth(size.GetWidth());
    OnSizeChanged();
}

void CLayoutCell::OnSizeChanged()
{
    m_Dirty.SetDirty();
    m_SizeEvent.Notify();
    if (!m_LayoutActive)
        return;
    if (m_Parent != nullptr)
        m_Parent->InvalidateLayout();
    else
        ArrangeChildren(m_AbsolutePosition, m_Position);
}

void CLayoutCell::SetParent(IGroupLayoutCell* parent, ILayoutOptions* options)
{
    m_Parent = parent;
    m_Options = options;
}

void CLayoutCell::Detach()
{
    if (m_Parent == nullptr)
        return;
    // The options belong to the parent's record, which RemoveChild frees.
    m_Options = nullptr;
    // Passing false keeps this cell alive even when the group owns it.
    m_Parent->RemoveChild(this, false);
    m_Parent = nullptr;
}

void CLayoutCell::SetDisplayed(bool displayed)
{
    if (displayed == m_Displayed)
        return;
    m_Displayed = displayed;
    // Hiding or showing changes the room the parent gives even if the size stays the same, so this
    // flag makes InvalidateLayout go to the parent.
    m_DisplayChanged = true;
    InvalidateLayout();
}

bool CLayoutCell::IsVisible() const
{
    return m_Displayed && (m_Parent == nullptr || m_Parent->IsVisible());
}

void CLayoutCell::SetOffset(Core::C2DVector const& offset)
{
    if (offset == m_Offset)
        return;
    m_Offset = offset;
    ArrangeChildren(m_AbsolutePosition, m_Position);
}

void CLayoutCell::Layout(Core::C2DPoint const& absolute)
{
    UpdateSize();
    ArrangeChildren(absolute, Core::C2DPoint(0, 0));
}

void CLayoutCell::Relayout()
{
    Layout(m_AbsolutePosition);
}

void CLayoutCell::SetLayoutActive(bool active)
{
    m_LayoutActive = active;
    if (active && m_Dirty.IsDirty())
        InvalidateLayout();
}

void CLayoutCell::InvalidateLayout()
{
    m_Dirty.SetDirty();
    if (!m_LayoutActive)
        return;
    // Groups hold back the events of their whole subtree until the change has settled.
    bool const wasEnabled = EnableNotifications(false);
    Core::C2DSize const oldSize = m_Size;
    UpdateSize();
    if (m_Options != nullptr && m_Options->GetFlex() == 0.0f)
    {
        // A size the parent derives from a fraction stays what the parent made it.
        Core::C2DSize size = m_Size;
        // If the parent made the width 100 and the cell measures 40, the width returns to 100, so
        // it does not count as a change and does not by itself involve the parent.
        if (m_Options->GetRelativeWidth() >= 0.0f)
            size.SetWidth(oldSize.GetWidth());
        if (m_Options->GetRelativeHeight() >= 0.0f)
            size.SetHeight(oldSize.GetHeight());
        SetSize(size);
    }
    if (m_DisplayChanged && m_Parent != nullptr)
        m_Parent->InvalidateLayout();
    else if (m_Size == oldSize || m_Parent == nullptr)
        ArrangeChildren(m_AbsolutePosition, m_Position);
    else
        m_Parent->InvalidateLayout();
    m_DisplayChanged = false;
    // Events stay held back when a caller had already disabled them; that caller releases them.
    if (wasEnabled)
        EnableNotifications(true);
}

bool CLayoutCell::EnableNotifications(bool enable)
{
    bool const wasEnabled = m_NotificationsEnabled;
    if (enable == wasEnabled)
        return wasEnabled;
    m_NotificationsEnabled = enable;
    m_SizeEvent.SetEnabled(enable);
    m_PositionEvent.SetEnabled(enable);
    if (!enable)
    {
        m_HeldBackPosition = m_Position;
        m_HeldBackSize = m_Size;
        return wasEnabled;
    }
    // Compared with the values saved on disabling: a width that went from 40 to 60 and back sends
    // nothing.
    if (m_Size != m_HeldBackSize)
        m_SizeEvent.Notify();
    if (m_Position != m_HeldBackPosition)
        m_PositionEvent.Notify();
    return wasEnabled;
}

void CLayoutCell::TakePlace(Core::C2DPoint const& absolute, Core::C2DPoint const& position)
{
    // When the whole group moves, the absolute position changes without an event; only a change of
    // the relative position is reported.
    m_AbsolutePosition = absolute;
    SetPosition(position);
}

void CLayoutCell::SetPosition(Core::C2DPoint const& position)
{
    if (position == m_Position)
        return;
    m_Position = position;
    m_PositionEvent.Notify();
}
}
