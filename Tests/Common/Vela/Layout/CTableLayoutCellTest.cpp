/*
 * Checks table layout from small descriptions of rows and cells, which a helper turns into a real
 * table that has been laid out once. Columns take their width from the visible cells of the rows,
 * and rows stack downwards. Relative sizes and flex shares are then worked out from the table's
 * own size. The later tests change a table through its current row, insertion point and removal
 * calls, and check ownership and allocations.
 */
#include "LayoutTestCells.h"
#include "Support/CAllocationCounter.h"

#include "Vela/Layout/CTableLayoutCell.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;
using namespace Vela::Layout;
using Vela::Layout::Testing::CLeafCell;
using CRowOptions = CTableLayoutCell::CRowOptions;

CLayoutOptions Aligned(int hAlign, int vAlign, float flex = 0.0f)
{
    CLayoutOptions options;
    options.SetHAlign(hAlign);
    options.SetVAlign(vAlign);
    options.SetFlex(flex);
    return options;
}

// Keeps a cell at the start of its column and row, so the expected places come from the lines
// alone.
CLayoutOptions TopLeft(float flex = 0.0f)
{
    return Aligned(0, 0, flex);
}

CLayoutOptions RelativeWidth(float width)
{
    CLayoutOptions options = TopLeft();
    options.SetRelativeWidth(width);
    return options;
}

// Sets one field and leaves the others at their defaults, so a case tests a single way of sizing a
// row. The next two helpers do the same.
CRowOptions RowHeight(int height)
{
    CRowOptions options;
    options.height = height;
    return options;
}

CRowOptions RelativeRow(float height)
{
    CRowOptions options;
    options.relativeHeight = height;
    return options;
}

CRowOptions RowFlex(float flex)
{
    CRowOptions options;
    options.flex = flex;
    return options;
}

struct CCellSpec
{
    int width;
    int height;
    CLayoutOptions options;
    // Defaults to true so that only the case with a hidden cell has to name it.
    bool displayed = true;
};

struct CRowSpec
{
    CRowOptions options;
    std::vector<CCellSpec> cells;
};

// A dimension of -1 follows the content.
struct CTableSpec
{
    // A negative dimension also switches on the automatic size for that axis in CLaidOutTable.
    C2DSize fixedSize;
    int hMargin;
    int vMargin;
    int hSpacing;
    int vSpacing;
};

// Builds a table from specs and keeps it alive with pointers to its cells. The table owns the
// cells, so a pointer in m_Cells is no longer usable once its cell has been removed and deleted.
class CLaidOutTable
{
public:
    CLaidOutTable(CTableSpec const& spec, std::vector<CRowSpec> const& rows)
        : m_Table(spec.fixedSize.GetWidth(), spec.fixedSize.GetHeight(), spec.hMargin, spec.vMargin, spec.hSpacing,
                  spec.vSpacing)
    {
        m_Table.SetAutoWidth(spec.fixedSize.GetWidth() < 0);
        m_Table.SetAutoHeight(spec.fixedSize.GetHeight() < 0);
        for (CRowSpec const& row : rows)
        {
            // A new row becomes the current one, and AddCell puts cells into the current row. The
            // row must therefore come before its cells.
            m_Table.AddRow(row.options);
            m_Cells.emplace_back();
            for (CCellSpec const& cellSpec : row.cells)
            {
                auto* const cell = new CLeafCell(C2DSize(cellSpec.width, cellSpec.height));
                // Set before the cell joins the table, so the first layout already leaves a hidden
                // cell out.
                cell->SetDisplayed(cellSpec.displayed);
                m_Table.AddCell(cell, cellSpec.options, 1);
                m_Cells.back().push_back(cell);
            }
        }
        // The table stays active after construction, so later changes such as removing a row are
        // laid out at once.
        m_Table.SetLayoutActive(true);
        m_Table.Relayout();
    }

    // Indices follow the specs, hidden cells included, not the columns on screen. They are not
    // checked, so the row and column must exist.
    CLeafCell& Cell(int row, int column)
    {
        return *m_Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }

    CTableLayoutCell m_Table;
    std::vector<std::vector<CLeafCell*>> m_Cells;
};

struct CCellExpectation
{
    int row;
    int column;
    C2DSize size;
    C2DPoint place;
};

TEST(CTableLayoutCellTest, LinesCellsUpInColumnsAndRows)
{
    // Both dimensions follow the content, so the table size itself shows the column widths and row
    // heights.
    C2DSize const content(-1, -1);
    struct CCase
    {
        char const* name;
        CTableSpec table;
        // Column widths: 40 over 60 gives 60 and 80 over 20 gives 80, so with spacing 5 the second
        // column starts at 65. When the 50 wide cell is hidden, the 30 wide one behind it moves
        // into the first column at x = 0, and the hidden one is parked at the origin with its size
        // kept.
        std::vector<CRowSpec> rows;
        // Two rows of 10 with spacing 5 make 25. A row fixed at 30 stays 30 even around a cell 50
        // high, so with a row of 10 below it the table is 40 high.
        C2DSize expectedTableSize;
        // Relative sizes are taken after the margins are subtracted. A table 210 high with margins
        // of 5 has 200 inside, so a row of 0.5 is 100 high and the next starts at 5 + 100 = 105.
        // The relative width works alike: half of 200 is 100.
        std::vector<CCellExpectation> expected;
    };
    // Flex shares what is left over. For rows of flex 1 and 3 in 60, the free 40 splits into 10
    // and 30, so the second row runs from 20 to 60 and its bottom-aligned cell sits at 50. For
    // columns of 60 and 40 in 200, the free 100 goes to the first, making it 160; a cell there
    // with flex 1 against the largest flex 2 gets 80. Two flexes of 3e38 add up to infinity in a
    // float, and then the rows keep their 10.
    CCase const cases[] = {
        {"a column is as wide as its widest cell",
         {content, 0, 0, 5, 5},
         {{{}, {{40, 10, TopLeft()}, {80, 10, TopLeft()}}}, {{}, {{60, 10, TopLeft()}, {20, 10, TopLeft()}}}},
         C2DSize(145, 25),
         {{0, 1, C2DSize(80, 10), C2DPoint(65, 0)}, {1, 0, C2DSize(60, 10), C2DPoint(0, 15)}}},
        {"a hidden cell takes no column",
         {content, 0, 0, 5, 0},
         {{{}, {{40, 10, TopLeft()}, {80, 10, TopLeft()}}}, {{}, {{50, 10, TopLeft(), false}, {30, 10, TopLeft()}}}},
         C2DSize(125, 20),
         {{1, 1, C2DSize(30, 10), C2DPoint(0, 10)}, {1, 0, C2DSize(50, 10), C2DPoint(0, 0)}}},
        {"a fixed row height holds whatever its cells",
         {content, 0, 0, 0, 0},
         {{RowHeight(30), {{20, 50, TopLeft()}}}, {{}, {{20, 10, TopLeft()}}}},
         C2DSize(20, 40),
         {{1, 0, C2DSize(20, 10), C2DPoint(0, 30)}}},
        {"a relative row is a share of the inner height",
         {C2DSize(100, 210), 0, 5, 0, 0},
         {{RelativeRow(0.5f), {{20, 10, TopLeft()}}}, {{}, {{20, 10, TopLeft()}}}},
         C2DSize(100, 210),
         {{1, 0, C2DSize(20, 10), C2DPoint(0, 105)}}},
        {"a relative cell width is a share of the table's inner width",
         {C2DSize(210, 50), 5, 0, 0, 0},
         {{{}, {{1, 10, RelativeWidth(0.5f)}}}},
         C2DSize(210, 50),
         {{0, 0, C2DSize(100, 10), C2DPoint(5, 0)}}},
        {"rows share free height by flex",
         {C2DSize(50, 60), 0, 0, 0, 0},
         {{RowFlex(1.0f), {{20, 10, TopLeft()}}}, {RowFlex(3.0f), {{20, 10, Aligned(0, 2)}}}},
         C2DSize(50, 60),
         {{0, 0, C2DSize(20, 10), C2DPoint(0, 0)}, {1, 0, C2DSize(20, 10), C2DPoint(0, 50)}}},
        {"a cell with half its column's largest flex gets half the column and its share",
         {C2DSize(200, -1), 0, 0, 0, 0},
         {{{}, {{60, 10, TopLeft(2.0f)}, {40, 10, TopLeft()}}}, {{}, {{30, 10, TopLeft(1.0f)}, {40, 10, TopLeft()}}}},
         C2DSize(200, 20),
         {{0, 0, C2DSize(160, 10), C2DPoint(0, 0)},
          {1, 0, C2DSize(80, 10), C2DPoint(0, 10)},
          {1, 1, C2DSize(40, 10), C2DPoint(160, 10)}}},
        {"an infinite row flex total gives no share",
         {C2DSize(50, 60), 0, 0, 0, 0},
         {{RowFlex(3e38f), {{20, 10, TopLeft()}}}, {RowFlex(3e38f), {{20, 10, TopLeft()}}}},
         C2DSize(50, 60),
         {{1, 0, C2DSize(20, 10), C2DPoint(0, 10)}}},
        {"a negative cell flex takes no share",
         {C2DSize(100, -1), 0, 0, 0, 0},
         {{{}, {{30, 10, TopLeft(-1.0f)}, {20, 10, TopLeft()}}}},
         C2DSize(100, 10),
         {{0, 0, C2DSize(30, 10), C2DPoint(0, 0)}, {0, 1, C2DSize(20, 10), C2DPoint(30, 0)}}},
        {"a centred cell sits in the middle of its column",
         {content, 0, 0, 0, 5},
         {{{}, {{60, 10, TopLeft()}}}, {{}, {{20, 10, Aligned(1, 0)}}}},
         C2DSize(60, 25),
         {{1, 0, C2DSize(20, 10), C2DPoint(20, 15)}}},
    };
    for (CCase const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLaidOutTable table(c.table, c.rows);
        EXPECT_EQ(c.expectedTableSize, table.m_Table.GetSize());
        for (CCellExpectation const& e : c.expected)
        {
            SCOPED_TRACE(testing::Message() << "row " << e.row << ", column " << e.column);
            EXPECT_EQ(e.size, table.Cell(e.row, e.column).GetSize());
            EXPECT_EQ(e.place, table.Cell(e.row, e.column).GetAbsolute());
        }
    }
}

// Position and absolute place have different origins. The centred cell is (60 - 20) / 2 = 20 from
// the content edge and 0 from its row's top. The absolute place adds the table's place, margins
// and rows above: 100 + 4 + 20 = 124 and 200 + 3 + 10 + 5 = 218.
TEST(CTableLayoutCellTest, ACellPositionCountsFromTheContentEdgeAndItsRowTop)
{
    CLaidOutTable table({C2DSize(-1, -1), 4, 3, 0, 5}, {{{}, {{60, 10, TopLeft()}}}, {{}, {{20, 10, Aligned(1, 0)}}}});
    table.m_Table.Layout(C2DPoint(100, 200));

    EXPECT_EQ(C2DPoint(124, 218), table.Cell(1, 0).GetAbsolute());
    EXPECT_EQ(C2DPoint(20, 0), table.Cell(1, 0).GetPosition());
}

TEST(CTableLayoutCellTest, RemovingARowDropsItsSpacing)
{
    CLaidOutTable table({C2DSize(-1, -1), 0, 0, 0, 5}, {{{}, {{10, 10, TopLeft()}}}, {{}, {{10, 10, TopLeft()}}}});
    ASSERT_EQ(25, table.m_Table.GetSize().GetHeight());
    // The row added last is the current one, which is the second here.
    ITableLayoutRow* const second = table.m_Table.GetCurrentRow();

    // No Relayout follows, because the active table lays itself out: 10 + 5 + 10 becomes 10. After
    // this the pointer is only compared, never followed.
    second->Remove();

    EXPECT_EQ(10, table.m_Table.GetSize().GetHeight());
    EXPECT_NE(second, table.m_Table.GetCurrentRow());
}

TEST(CTableLayoutCellTest, CellsGoBehindTheInsertionPoint)
{
    CLaidOutTable table({C2DSize(-1, -1), 0, 0, 0, 0}, {{{}, {{10, 10, TopLeft()}, {20, 10, TopLeft()}}},
                                                        {{}, {{10, 10, TopLeft()}, {20, 10, TopLeft()}}}});
    auto* const inserted = new CLeafCell(C2DSize(5, 10));
    auto* const appended = new CLeafCell(C2DSize(7, 10));

    // The insertion point picks the row as well as the place, so the cell goes into the first row
    // although the last one is current.
    table.m_Table.SetInsertionPoint(&table.Cell(0, 0));
    EXPECT_EQ(&table.Cell(0, 0), table.m_Table.GetInsertionPoint());
    table.m_Table.AddCell(inserted, TopLeft(), 1);
    CLeafCell stranger(C2DSize(1, 1));
    // A cell that is not in the table cannot mark a place, so adding falls back to the end of the
    // last row.
    table.m_Table.SetInsertionPoint(&stranger);
    table.m_Table.AddCell(appended, TopLeft(), 1);
    // The rows now hold 10, 5, 20 and 10, 20, 7. The columns become 10, 20 and 20 wide, so the
    // third starts at 30.
    table.m_Table.Relayout();

    EXPECT_EQ(C2DPoint(10, 0), inserted->GetAbsolute()) << "right behind the first cell of the first row";
    EXPECT_EQ(C2DPoint(30, 0), table.Cell(0, 1).GetAbsolute()) << "pushed into the third column";
    EXPECT_EQ(C2DPoint(30, 10), appended->GetAbsolute()) << "a stranger means the end of the last row";
}

TEST(CTableLayoutCellTest, WithoutACurrentRowNoCellIsAdded)
{
    CTableLayoutCell table(0, 0, 0, 0, 0, 0);
    // The cell lives on the stack and is therefore added with 0, which leaves ownership with the
    // test.
    CLeafCell cell(C2DSize(10, 10));
    EXPECT_EQ(nullptr, table.AddCell(&cell, CLayoutOptions(), 0)) << "no row yet";

    ITableLayoutRow* const row = table.AddRow(CRowOptions());
    table.SetCurrentRow(nullptr);
    EXPECT_EQ(nullptr, table.GetCurrentRow());
    EXPECT_EQ(nullptr, table.AddCell(&cell, CLayoutOptions(), 0));
    EXPECT_EQ(nullptr, table.AddCell(nullptr, CLayoutOptions(), 0));
    // A refused add must leave the cell untouched, so that it can still be added once a row is
    // current.
    EXPECT_FALSE(cell.HasParent());

    table.SetCurrentRow(row);
    EXPECT_NE(nullptr, table.AddCell(&cell, CLayoutOptions(), 0));
    // The cell is destroyed before the table, so it has to be taken out first. The false keeps the
    // table from deleting it.
    table.RemoveChild(&cell, false);
    EXPECT_FALSE(cell.HasParent());
}

TEST(CTableLayoutCellTest, RowsWithoutCellsKeepTheContentSizeAndPlaceNothing)
{
    CLaidOutTable table({C2DSize(-1, -1), 0, 0, 0, 0}, {{{}, {{30, 20, TopLeft()}}}});
    CLeafCell& cell = table.Cell(0, 0);
    ASSERT_EQ(C2DSize(30, 20), table.m_Table.GetSize());
    // The true has the table delete the cell, so the reference must not be used from here on.
    table.m_Table.RemoveChild(&cell, true);

    // The row is still there but has no cells and so gives no columns. The pass has to cope with
    // that and keeps the last size of 30 x 20 instead of shrinking to nothing.
    table.m_Table.Relayout();

    EXPECT_EQ(C2DSize(30, 20), table.m_Table.GetSize());
}

TEST(CTableLayoutCellTest, EmptyingTheTableDeletesOwnedCellsAndReleasesTheOthers)
{
    CTableLayoutCell table(0, 0, 0, 0, 0, 0);
    CLeafCell borrowed(C2DSize(10, 10));
    table.AddRow(CRowOptions());
    table.AddCell(new CLeafCell(C2DSize(10, 10)), CLayoutOptions(), 1);
    // The 0 marks a borrowed cell: emptying the table clears its parent but does not delete it.
    table.AddCell(&borrowed, CLayoutOptions(), 0);
    table.Relayout();

    table.RemoveAllChildren();

    EXPECT_FALSE(borrowed.HasParent());
    EXPECT_EQ(nullptr, table.GetCurrentRow());
    EXPECT_EQ(nullptr, table.GetInsertionPoint());
    // Emptying removed the rows too, so a new one is needed before the released cell can be added
    // again.
    table.AddRow(CRowOptions());
    EXPECT_NE(nullptr, table.AddCell(&borrowed, CLayoutOptions(), 0));
    table.RemoveChild(&borrowed, false);
}

TEST(CTableLayoutCellTest, ALayoutWithTheSameCountsAllocatesNothing)
{
    CLaidOutTable table(
        {C2DSize(200, 100), 0, 0, 5, 5},
        {{RowFlex(1.0f), {{40, 10, TopLeft(1.0f)}, {80, 10, TopLeft()}}}, {RelativeRow(0.3f), {{60, 10, TopLeft()}}}});
    // Kept to prove that the measured pass really ran. Without it, a skipped layout would also
    // show zero allocations.
    int const arrangements = table.Cell(0, 1).m_Arrangements;

    // Started after construction, whose first layout may allocate. The second pass has the same
    // rows and columns and must manage with the storage it already has.
    Vela::Testing::CAllocationCounter const counter;
    table.m_Table.Relayout();

    EXPECT_EQ(0, counter.GetCount());
    EXPECT_EQ(arrangements + 1, table.Cell(0, 1).m_Arrangements);
    // The columns need 60 + 5 + 80 = 145 of 200. The free 55 goes to the first, making it 115, and
    // 115 + 5 = 120.
    EXPECT_EQ(C2DPoint(120, 0), table.Cell(0, 1).GetAbsolute()) << "behind the flexed first column";
}
}
}
