#pragma once

#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/TDynamicVector.h"
#include "Vela/Core/TMemoryCopier.h"
#include "Vela/Layout/CBaseGroupLayoutCell.h"
#include "Vela/Layout/CChildRecord.h"
#include "Vela/Layout/ITableLayoutRow.h"

#include <list>
#include <memory>

namespace Vela::Layout
{
// Rows of cells in columns: the n-th displayed cell of every row is in column n, a column is
// as wide as its widest cell and a row as high as its highest cell unless it has a fixed or
// relative height; rows and columns share free space by flex, and each cell is aligned in its
// (column, row) box. Cells are added to the current row behind the cell insertion point.
// Thread: GUI.
class CTableLayoutCell : public CBaseGroupLayoutCell
{
public:
    // A row is automatic when both heights are negative.
    struct CRowOptions
    {
        // A fraction of the table's inner height.
        float relativeHeight = -1.0f;
        // Pixels, when 0 or more.
        int height = -1;
        float flex = 0.0f;
    };

    CTableLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int hSpacing, int vSpacing);
    ~CTableLayoutCell() override;

    void RemoveAllChildren() override;
    void ArrangeChildren(Core::C2DPoint const& absolute, Core::C2DPoint const& position) override;
    void SetLayoutActive(bool active) override;
    bool EnableNotifications(bool enable) override;
    void ComputeContentSize(bool updateChildren) override;
    ILayoutOptions* AddChild(ILayoutCell* child, CLayoutOptions const& options, int ownership) override;

    // The new row becomes current, with the cell insertion point at its end.
    ITableLayoutRow* AddRow(CRowOptions const& options);
    virtual void RemoveRow(ITableLayoutRow* row);
    // Null makes no row current, so the next row is added first.
    virtual void SetCurrentRow(ITableLayoutRow* row);
    virtual ITableLayoutRow* GetCurrentRow() const;
    // Null without a current row.
    virtual ILayoutOptions* AddCell(ILayoutCell* cell, CLayoutOptions const& options, int ownership);
    void RemoveChild(ILayoutCell* cell, bool destroy) override;
    // Moves to the row holding the cell; a cell the table does not hold makes the last row
    // current with the point at its end.
    void SetInsertionPoint(ILayoutCell* after) override;
    ILayoutCell* GetInsertionPoint() const override;

private:
    class CRow;
    using CRows = std::list<std::unique_ptr<CRow>>;
    using CCells = std::list<CChildRecord>;
    using CSizes = Core::TDynamicVector<int, Core::CStepGrowthStrategy, Core::TMemoryCopier>;

    CRow* FindCurrentRow() const;
    // Moves the cell insertion point to the end of the last row.
    void MoveToLastRow();
    void UpdateColumnCount();
    // The requested size of a cell with relative dimensions: a fraction of the table's inner
    // width and of its row's height.
    Core::C2DSize GetRelativeSize(CChildRecord const& record, int rowHeight) const;
    // Each answers whether it resized a row or a cell.
    bool ShareRowFlex(float rowFlexTotal);
    bool ShareColumnFlex();
    void PlaceCells(Core::C2DPoint const& base);

    int m_HSpacing;
    int m_VSpacing;
    int m_ColumnCount = 0;
    int m_RowCount = 0;
    CSizes m_ColumnWidths;
    CSizes m_RowHeights;
    // The largest flex of each column's cells, from the last arrangement.
    Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TMemoryCopier> m_ColumnFlexes;
    CRows m_Rows;
    CRows::iterator m_RowInsertionPoint = m_Rows.end();
    // In the current row's cells; meaningless without a current row.
    CCells::iterator m_CellInsertionPoint;
};
}
