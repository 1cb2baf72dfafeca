#include "Vela/Layout/CTableLayoutCell.h"

#include "Vela/Layout/LayoutArithmetic.h"

#include <algorithm>
#include <cmath>

namespace Vela::Layout
{
using Core::C2DPoint;
using Core::C2DSize;

namespace
{
// Skins may write any float: a negative (or NaN) weight takes no share.
float UsableFlex(float flex)
{
    return std::max(0.0f, flex);
}

// Where an alignment puts a cell of the given extent in its box; an unknown one gives 0.
std::int64_t AlignInBox(int align, std::int64_t start, std::int64_t box, std::int64_t extent)
{
    switch (static_cast<Core::Align::EHAlign>(align))
    {
    case Core::Align::EHAlign::Left:
        return start;
    case Core::Align::EHAlign::Center:
        return start + (box - extent) / 2;
    case Core::Align::EHAlign::Right:
        return start + box - extent;
    default:
        return 0;
    }
}
}

// A row of cells; it owns the cells added with ownership 1.
class CTableLayoutCell::CRow : public virtual ITableLayoutRow
{
public:
    CRow(CTableLayoutCell& table, CRowOptions const& options)
        : m_Table(table)
        , m_Options(options)
    {
    }

    ~CRow() override
    {
        for (CChildRecord& cell : m_Cells)
            cell.Release(true);
    }

    CRow(CRow const&) = delete;
    CRow& operator=(CRow const&) = delete;

    void Remove() override { m_Table.RemoveRow(this); }
    void Disconnect() override { Remove(); }

    CRowOptions const& GetOptions() const { return m_Options; }
    bool IsAutomatic() const { return m_Options.height < 0 && m_Options.relativeHeight < 0.0f; }
    bool IsRelative() const { return m_Options.height < 0 && m_Options.relativeHeight >= 0.0f; }
    CCells& GetCells() { return m_Cells; }
    int GetCellCount() const { return m_CellCount; }
    void SetCellCount(int count) { m_CellCount = count; }

private:
    CTableLayoutCell& m_Table;
    CRowOptions m_Options;
    CCells m_Cells;
    int m_CellCount = 0;
};

CTableLayoutCell::CTableLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int hSpacing,
                                   int vSpacing)
    : CBaseGroupLayoutCell(hMargin, vMargin)
    , m_HSpacing(hSpacing)
    , m_VSpacing(vSpacing)
{
    // Layout is still inactive: this only stores the size.
    SetFixedGroupSize(C2DSize(fixedWidth, fixedHeight));
}

CTableLayoutCell::~CTableLayoutCell()
{
    SetLayoutActive(false);
    RemoveAllChildren();
}

ITableLayoutRow* CTableLayoutCell::AddRow(CRowOptions const& options)
{
    // The insertion point keeps standing before the same row, so it is now behind the new one.
    CRow& row = **m_Rows.insert(m_RowInsertionPoint, std::make_unique<CRow>(*this, options));
    m_CellInsertionPoint = row.GetCells().end();
    ++m_RowCount;
    InvalidateLayout();
    return &row;
}

void CTableLayoutCell::RemoveRow(ITableLayoutRow* row)
{
    auto const found = std::find_if(m_Rows.begin(), m_Rows.end(),
                                    [row](std::unique_ptr<CRow> const& held) { return held.get() == row; });
    if (found != m_Rows.end())
    {
        std::unique_ptr<CRow> const removed = std::move(*found);
        m_Rows.erase(found);
        --m_RowCount;
        if (removed->GetCellCount() >= m_ColumnCount)
            UpdateColumnCount();
        InvalidateLayout();
    }
    MoveToLastRow();
}

void CTableLayoutCell::SetCurrentRow(ITableLayoutRow* row)
{
    if (GetCurrentRow() == row)
        return;
    auto const found = std::find_if(m_Rows.begin(), m_Rows.end(),
                                    [row](std::unique_ptr<CRow> const& held) { return held.get() == row; });
    if (row == nullptr || found == m_Rows.end())
    {
        m_RowInsertionPoint = m_Rows.begin();
        return;
    }
    m_RowInsertionPoint = std::next(found);
    m_CellInsertionPoint = (*found)->GetCells().end();
}

ITableLayoutRow* CTableLayoutCell::GetCurrentRow() const
{
    return FindCurrentRow();
}

CTableLayoutCell::CRow* CTableLayoutCell::FindCurrentRow() const
{
    if (m_RowInsertionPoint == m_Rows.begin())
        return nullptr;
    return std::prev(CRows::const_iterator(m_RowInsertionPoint))->get();
}

void CTableLayoutCell::MoveToLastRow()
{
    m_RowInsertionPoint = m_Rows.end();
    if (!m_Rows.empty())
        m_CellInsertionPoint = m_Rows.back()->GetCells().end();
}

void CTableLayoutCell::UpdateColumnCount()
{
    m_ColumnCount = 0;
    for (std::unique_ptr<CRow> const& row : m_Rows)
        m_ColumnCount = std::max(m_ColumnCount, row->GetCellCount());
}

ILayoutOptions* CTableLayoutCell::AddChild(ILayoutCell* child, CLayoutOptions const& options, int ownership)
{
    return AddCell(child, options, ownership);
}

ILayoutOptions* CTableLayoutCell::AddCell(ILayoutCell* cell, CLayoutOptions const& options, int ownership)
{
    CRow* const row = FindCurrentRow();
    if (cell == nullptr || row == nullptr)
        return nullptr;
    CChildRecord& record = *row->GetCells().emplace(m_CellInsertionPoint, cell, options, ownership);
    cell->SetParent(this, &record.options);
    // The counts first: an active layout measures the new cell at once, and the column widths
    // must have room for it.
    row->SetCellCount(row->GetCellCount() + 1);
    m_ColumnCount = std::max(m_ColumnCount, row->GetCellCount());
    InvalidateLayout();
    record.relayout.Subscribe(&record.options.GetChangedEvent(), &GetRelayoutCommand());
    return &record.options;
}

void CTableLayoutCell::RemoveChild(ILayoutCell* cell, bool destroy)
{
    for (std::unique_ptr<CRow> const& row : m_Rows)
    {
        CCells& cells = row->GetCells();
        auto const found = std::find_if(cells.begin(), cells.end(),
                                        [cell](CChildRecord const& record) { return record.cell == cell; });
        if (found == cells.end())
            continue;
        found->Release(destroy);
        cells.erase(found);
        int const oldCount = row->GetCellCount();
        row->SetCellCount(oldCount - 1);
        if (oldCount >= m_ColumnCount)
            UpdateColumnCount();
        if (row.get() == FindCurrentRow())
            m_CellInsertionPoint = cells.end();
        InvalidateLayout();
        return;
    }
}

void CTableLayoutCell::SetInsertionPoint(ILayoutCell* after)
{
    if (GetInsertionPoint() == after)
        return;
    if (after == nullptr)
    {
        if (CRow* const row = FindCurrentRow())
            m_CellInsertionPoint = row->GetCells().begin();
        return;
    }
    for (auto rowIt = m_Rows.begin(); rowIt != m_Rows.end(); ++rowIt)
    {
        CCells& cells = (*rowIt)->GetCells();
        auto const found = std::find_if(cells.begin(), cells.end(),
                                        [after](CChildRecord const& record) { return record.cell == after; });
        if (found == cells.end())
            continue;
        m_RowInsertionPoint = std::next(rowIt);
        m_CellInsertionPoint = std::next(found);
        return;
    }
    MoveToLastRow();
}

ILayoutCell* CTableLayoutCell::GetInsertionPoint() const
{
    CRow* const row = FindCurrentRow();
    if (row == nullptr || m_CellInsertionPoint == row->GetCells().begin())
        return nullptr;
    return std::prev(m_CellInsertionPoint)->cell;
}

void CTableLayoutCell::RemoveAllChildren()
{
    m_Rows.clear();
    m_RowInsertionPoint = m_Rows.end();
    m_ColumnCount = 0;
    m_RowCount = 0;
    m_ColumnWidths.SetCount(0, true);
    m_RowHeights.SetCount(0, true);
    InvalidateLayout();
}

void CTableLayoutCell::SetLayoutActive(bool active)
{
    CLayoutCell::SetLayoutActive(active);
    for (std::unique_ptr<CRow> const& row : m_Rows)
        for (CChildRecord& record : row->GetCells())
            record.cell->SetLayoutActive(active);
}

bool CTableLayoutCell::EnableNotifications(bool enable)
{
    bool const wasEnabled = CLayoutCell::EnableNotifications(enable);
    for (std::unique_ptr<CRow> const& row : m_Rows)
        for (CChildRecord& record : row->GetCells())
            record.cell->EnableNotifications(enable);
    return wasEnabled;
}

void CTableLayoutCell::ComputeContentSize(bool updateChildren)
{
    if (m_ColumnCount == 0)
        return;
    m_ColumnWidths.SetCount(m_ColumnCount, false);
    std::fill_n(m_ColumnWidths.GetData(), m_ColumnCount, 0);
    m_RowHeights.SetCount(m_RowCount, false);
    int* const widths = m_ColumnWidths.GetData();
    int* const heights = m_RowHeights.GetData();
    std::int64_t contentHeight = static_cast<std::int64_t>(m_RowCount - 1) * m_VSpacing + 2 * GetVMargin();
    int rowIndex = 0;
    for (std::unique_ptr<CRow> const& row : m_Rows)
    {
        int& height = heights[rowIndex++];
        // Inside an arrangement the rows keep the free height already shared out to them:
        // an automatic row only grows to fit its cells then.
        if (row->IsAutomatic() && updateChildren)
            height = 0;
        int column = 0;
        for (CChildRecord const& record : row->GetCells())
        {
            if (!record.cell->IsDisplayed())
                continue;
            C2DSize const size = record.GetContribution(updateChildren);
            widths[column] = std::max(widths[column], size.GetWidth());
            if (row->IsAutomatic())
                height = std::max(height, size.GetHeight());
            ++column;
        }
        CRowOptions const& options = row->GetOptions();
        if (options.height >= 0)
            height = options.height;
        else if (row->IsRelative() && updateChildren)
            height = 0;
        if (options.height >= 0 || (updateChildren ? row->IsAutomatic() : options.relativeHeight != 0.0f))
            contentHeight += height;
    }
    std::int64_t contentWidth = static_cast<std::int64_t>(m_ColumnCount - 1) * m_HSpacing + 2 * GetHMargin();
    for (int column = 0; column < m_ColumnCount; ++column)
        contentWidth += widths[column];
    SetContentSize(C2DSize(Saturate(contentWidth), Saturate(contentHeight)));
}

C2DSize CTableLayoutCell::GetRelativeSize(CChildRecord const& record, int rowHeight) const
{
    C2DSize requested = record.cell->GetSize();
    float const relativeWidth = record.options.GetRelativeWidth();
    if (relativeWidth >= 0.0f)
    {
        auto const innerWidth = static_cast<std::int64_t>(GetSize().GetWidth()) - 2 * GetHMargin();
        requested.SetWidth(Core::TruncateToInt(static_cast<float>(innerWidth) * relativeWidth));
    }
    float const relativeHeight = record.options.GetRelativeHeight();
    if (relativeHeight >= 0.0f)
        requested.SetHeight(Core::TruncateToInt(static_cast<float>(rowHeight) * relativeHeight));
    return requested;
}

void CTableLayoutCell::ArrangeChildren(C2DPoint const& absolute, C2DPoint const& position)
{
    TakePlace(absolute, position);
    C2DPoint base = absolute;
    base += GetOffset();
    for (std::unique_ptr<CRow> const& row : m_Rows)
        for (CChildRecord& record : row->GetCells())
            record.heldNotifications = record.cell->EnableNotifications(false);

    if (m_ColumnCount != m_ColumnWidths.GetCount() || m_RowCount != m_RowHeights.GetCount())
        ComputeContentSize(true);
    // Rows without cells: nothing to place.
    bool const measured = m_ColumnCount == m_ColumnWidths.GetCount() && m_RowCount == m_RowHeights.GetCount();
    if (measured)
    {
        m_ColumnFlexes.SetCount(m_ColumnCount, false);
        std::fill_n(m_ColumnFlexes.GetData(), m_ColumnCount, 0.0f);
        auto const innerHeight = static_cast<std::int64_t>(GetSize().GetHeight()) - 2 * GetVMargin();
        float rowFlexTotal = 0.0f;
        bool resized = false;
        int rowIndex = 0;
        for (std::unique_ptr<CRow> const& row : m_Rows)
        {
            int& height = m_RowHeights.GetData()[rowIndex++];
            if (row->IsRelative())
            {
                height = Core::TruncateToInt(static_cast<float>(innerHeight) * row->GetOptions().relativeHeight);
                resized = true;
            }
            rowFlexTotal += UsableFlex(row->GetOptions().flex);
            int column = 0;
            for (CChildRecord const& record : row->GetCells())
            {
                if (!record.cell->IsDisplayed())
                    continue;
                C2DSize const requested = GetRelativeSize(record, height);
                if (requested != record.cell->GetSize())
                {
                    record.cell->SetSize(requested);
                    resized = true;
                }
                float& columnFlex = m_ColumnFlexes.GetData()[column++];
                columnFlex = std::max(columnFlex, UsableFlex(record.options.GetFlex()));
            }
        }
        if (resized)
            ComputeContentSize(false);
        bool const rowsFlexed = ShareRowFlex(rowFlexTotal);
        if (ShareColumnFlex() || rowsFlexed)
            ComputeContentSize(false);
        PlaceCells(base);
    }

    for (std::unique_ptr<CRow> const& row : m_Rows)
        for (CChildRecord& record : row->GetCells())
            record.cell->EnableNotifications(record.heldNotifications);
}

bool CTableLayoutCell::ShareRowFlex(float rowFlexTotal)
{
    std::int64_t const height = GetSize().GetHeight();
    std::int64_t const contentHeight = GetContentSize().GetHeight();
    if (contentHeight == height)
        return false;
    // A total that overflowed to infinity gives no share, as a zero total does.
    float const perUnit = rowFlexTotal != 0.0f && std::isfinite(rowFlexTotal)
                              ? static_cast<float>(height - contentHeight) / rowFlexTotal
                              : 0.0f;
    float carry = 0.0f;
    bool changed = false;
    int rowIndex = 0;
    for (std::unique_ptr<CRow> const& row : m_Rows)
    {
        int& rowHeight = m_RowHeights.GetData()[rowIndex++];
        float const flex = UsableFlex(row->GetOptions().flex);
        if (flex == 0.0f)
            continue;
        float const share = perUnit * flex + carry;
        int const pixels = Nearest(share);
        carry = share - static_cast<float>(pixels);
        rowHeight = Saturate(static_cast<std::int64_t>(rowHeight) + pixels);
        changed = true;
    }
    return changed;
}

bool CTableLayoutCell::ShareColumnFlex()
{
    float columnFlexTotal = 0.0f;
    for (int column = 0; column < m_ColumnCount; ++column)
        columnFlexTotal += m_ColumnFlexes.GetData()[column];
    std::int64_t const width = GetSize().GetWidth();
    std::int64_t const contentWidth = GetContentSize().GetWidth();
    float const perUnit = columnFlexTotal != 0.0f && std::isfinite(columnFlexTotal)
                              ? static_cast<float>(width - contentWidth) / columnFlexTotal
                              : 0.0f;
    bool changed = false;
    int rowIndex = 0;
    for (std::unique_ptr<CRow> const& row : m_Rows)
    {
        int const rowHeight = m_RowHeights.GetData()[rowIndex++];
        float carry = 0.0f;
        int column = 0;
        for (CChildRecord const& record : row->GetCells())
        {
            if (!record.cell->IsDisplayed())
                continue;
            int const index = column++;
            // Relative heights follow the row again, now that it has its share of the height.
            C2DSize requested = GetRelativeSize(record, rowHeight);
            float const flex = UsableFlex(record.options.GetFlex());
            if (flex != 0.0f)
            {
                float const share = perUnit * flex + carry;
                int const pixels = Nearest(share);
                carry = share - static_cast<float>(pixels);
                // The column's width scaled by the cell's flex against the column's largest,
                // plus the cell's share of the free width.
                float const scaled =
                    static_cast<float>(m_ColumnWidths.GetData()[index]) * flex / m_ColumnFlexes.GetData()[index];
                requested.SetWidth(Saturate(static_cast<std::int64_t>(Nearest(scaled)) + pixels));
            }
            if (requested != record.cell->GetSize())
            {
                record.cell->SetSize(requested);
                changed = true;
            }
        }
    }
    return changed;
}

void CTableLayoutCell::PlaceCells(C2DPoint const& base)
{
    C2DSize const size = GetSize();
    C2DSize const content = GetContentSize();
    std::int64_t y = static_cast<std::int64_t>(base.GetY()) + GetVMargin();
    std::int64_t x0 = static_cast<std::int64_t>(base.GetX()) + GetHMargin();
    if (content.GetHeight() != size.GetHeight())
    {
        std::int64_t const free = static_cast<std::int64_t>(size.GetHeight()) - content.GetHeight();
        if (GetVAlign() == static_cast<int>(Core::Align::EVAlign::Center))
            y += free / 2;
        else if (GetVAlign() == static_cast<int>(Core::Align::EVAlign::Bottom))
            y += free;
    }
    if (content.GetWidth() != size.GetWidth())
    {
        std::int64_t const free = static_cast<std::int64_t>(size.GetWidth()) - content.GetWidth();
        if (GetHAlign() == static_cast<int>(Core::Align::EHAlign::Center))
            x0 += free / 2;
        else if (GetHAlign() == static_cast<int>(Core::Align::EHAlign::Right))
            x0 += free;
    }
    int rowIndex = 0;
    for (std::unique_ptr<CRow> const& row : m_Rows)
    {
        std::int64_t const rowHeight = m_RowHeights.GetData()[rowIndex++];
        std::int64_t x = x0;
        int column = 0;
        for (CChildRecord const& record : row->GetCells())
        {
            if (!record.cell->IsDisplayed())
            {
                record.cell->ArrangeChildren(C2DPoint(0, 0), C2DPoint(0, 0));
                continue;
            }
            std::int64_t const columnWidth = m_ColumnWidths.GetData()[column++];
            C2DSize const cellSize = record.cell->GetSize();
            std::int64_t const px = AlignInBox(record.options.GetHAlign(), x, columnWidth, cellSize.GetWidth());
            std::int64_t const py = AlignInBox(record.options.GetVAlign(), y, rowHeight, cellSize.GetHeight());
            // A cell's position counts from the table's content left edge and its row's top.
            record.cell->ArrangeChildren(C2DPoint(Saturate(px), Saturate(py)),
                                         C2DPoint(Saturate(px - base.GetX() - GetHMargin()), Saturate(py - y)));
            x += columnWidth + m_HSpacing;
        }
        y += rowHeight + m_VSpacing;
    }
}
}
