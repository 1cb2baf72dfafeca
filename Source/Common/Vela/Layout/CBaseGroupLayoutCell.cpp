/*
 * Keeps a group cell's margins, inner alignment and sizing mode, and recomputes its size on
 * demand. A setter that changes a value calls InvalidateLayout; UpdateSize later does the work
 * once for however many changes came before.
 */
#include "Vela/Layout/CBaseGroupLayoutCell.h"

namespace Vela::Layout
{
CBaseGroupLayoutCell::CBaseGroupLayoutCell(int hMargin, int vMargin)
    : m_Margins(hMargin, vMargin)
{
}

void CBaseGroupLayoutCell::UpdateSize()
{
    if (!IsDirty())
        return;
    // Runs even when both dimensions are fixed, and comes before m_ContentSize is read. With
    // content of 80 × 30, a fixed size of 100 × 50 and only the automatic width off, the cell
    // becomes 100 × 30.
    ComputeContentSize(true);
    Core::C2DSize size = m_ContentSize;
    if (!m_AutoWidth)
        size.SetWidth(m_FixedGroupSize.GetWidth());
    if (!m_AutoHeight)
        size.SetHeight(m_FixedGroupSize.GetHeight());
    SetSize(size);
    // Comes last, so the cell counts as dirty until its new size is set.
    ClearDirty();
}

void CBaseGroupLayoutCell::SetInternalAlignment(int hAlign, int vAlign)
{
    // Setting the same values again must not cause another layout.
    if (hAlign == m_InternalHAlign && vAlign == m_InternalVAlign)
        return;
    m_InternalHAlign = hAlign;
    m_InternalVAlign = vAlign;
    InvalidateLayout();
}

void CBaseGroupLayoutCell::SetHAlign(int hAlign)
{
    SetInternalAlignment(hAlign, m_InternalVAlign);
}

void CBaseGroupLayoutCell::SetVAlign(int vAlign)
{
    SetInternalAlignment(m_InternalHAlign, vAlign);
}

void CBaseGroupLayoutCell::SetAutoWidth(bool autoWidth)
{
    if (autoWidth == m_AutoWidth)
        return;
    m_AutoWidth = autoWidth;
    InvalidateLayout();
}

void CBaseGroupLayoutCell::SetAutoSize(bool autoSize)
{
    // Both flags have to match before the call can be skipped, since they can also be set
    // separately.
    if (autoSize == m_AutoWidth && autoSize == m_AutoHeight)
        return;
    m_AutoWidth = autoSize;
    m_AutoHeight = autoSize;
    InvalidateLayout();
}

void CBaseGroupLayoutCell::SetAutoHeight(bool autoHeight)
{
    if (autoHeight == m_AutoHeight)
        return;
    m_AutoHeight = autoHeight;
    InvalidateLayout();
}

void CBaseGroupLayoutCell::SetFixedGroupSize(Core::C2DSize const& size)
{
    if (size == m_FixedGroupSize)
        return;
    m_FixedGroupSize = size;
    InvalidateLayout();
}

void CBaseGroupLayoutCell::SetHMargin(int margin)
{
    if (margin == m_Margins.GetWidth())
        return;
    m_Margins.SetWidth(margin);
    InvalidateLayout();
}

void CBaseGroupLayoutCell::SetVMargin(int margin)
{
    if (margin == m_Margins.GetHeight())
        return;
    m_Margins.SetHeight(margin);
    InvalidateLayout();
}
}
