/*
 * Checks how cells and groups respond when a size, display flag, option or offset changes. Most
 * tests build a small tree, give it a known state, note a counter or attach a counting listener,
 * change one thing and then compare sizes, places and counts. The counters matter as much as the
 * geometry, because they show whether a change caused one arrangement, an event or nothing. Layout
 * activation decides whether a change takes effect at once or waits.
 */
#include "LayoutTestCells.h"
#include "Support/CCountingCommand.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;
using namespace Vela::Layout;
using namespace Vela::Layout::Testing;
using Vela::Testing::CCountingCommand;

// The event depends on the requested size, not on the resulting one. With only the width fixed at
// 10, a request for 20 x 10 leaves the cell at 10 x 10 and still fires once, while a cell fixed in
// both dimensions stays silent.
TEST(CLayoutCellTest, SetSizeKeepsFixedDimensionsYetAnnouncesWhenOnlyTheyDiffered)
{
    struct CCase
    {
        char const* name;
        bool fixWidth;
        bool fixHeight;
        C2DSize requested;
        C2DSize expected;
        int expectedEvents;
    };
    // Each cell starts fixed (or not) at 10 x 10.
    CCase const cases[] = {
        {"free", false, false, C2DSize(20, 30), C2DSize(20, 30), 1},
        {"same size", false, false, C2DSize(10, 10), C2DSize(10, 10), 0},
        {"both fixed", true, true, C2DSize(20, 30), C2DSize(10, 10), 0},
        {"width fixed, only width differs", true, false, C2DSize(20, 10), C2DSize(10, 10), 1},
        {"width fixed, both differ", true, false, C2DSize(20, 30), C2DSize(10, 30), 1},
    };
    for (CCase const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLeafCell cell(C2DSize(10, 10));
        // The cell needs its 10 x 10 size before the listener is attached, or the "same size"
        // request would not be a repeat.
        cell.UpdateSize();
        // The 999 sits in the dimension the call has to ignore, so it would surface in a size if
        // it were read.
        if (c.fixWidth)
            cell.SetFixedWidth(C2DSize(10, 999));
        if (c.fixHeight)
            cell.SetFixedHeight(C2DSize(999, 10));
        CCountingCommand sizeEvents;
        // Attached after the fixing calls, so that only the SetSize below can be counted.
        cell.GetSizeChangedEvent().AddCommand(&sizeEvents);

        cell.SetSize(c.requested);

        EXPECT_EQ(c.expected, cell.GetSize());
        EXPECT_EQ(c.expectedEvents, sizeEvents.GetRuns());
    }
}

TEST(CLayoutCellTest, FixingADimensionReadsOnlyThatDimensionAndAnnouncesOnlyAChange)
{
    CCountingGroup parent(0, 0, 0, 0, 0, kLayoutHorizontal);
    // The 1 passed to AddChild hands the cell to the parent, so the test does not delete it.
    auto* const cell = new CLeafCell(C2DSize(10, 10));
    parent.AddChild(cell, CLayoutOptions(), 1);
    parent.SetLayoutActive(true);
    parent.Relayout();
    CCountingCommand sizeEvents;
    cell->GetSizeChangedEvent().AddCommand(&sizeEvents);
    // Taken after the first layout, so the comparison below sees only passes caused by the fixing
    // calls.
    int const arrangements = parent.m_Arrangements;

    // The 50 here and the 70 below belong to the dimension that is not read. The dimensions that
    // are read already hold 10, so nothing changes.
    cell->SetFixedWidth(C2DSize(10, 50));
    cell->SetFixedHeight(C2DSize(70, 10));
    EXPECT_EQ(C2DSize(10, 10), cell->GetSize());
    EXPECT_EQ(0, sizeEvents.GetRuns());
    EXPECT_EQ(arrangements, parent.m_Arrangements) << "an unchanged fixed size lays nothing out";

    // Only the width 40 is taken. The parent has no margins, so it shrinks or grows with its
    // single child and ends at 40 x 10 without a Relayout call.
    cell->SetFixedWidth(C2DSize(40, 50));
    EXPECT_EQ(C2DSize(40, 10), cell->GetSize());
    EXPECT_EQ(1, sizeEvents.GetRuns());
    EXPECT_EQ(C2DSize(40, 10), parent.GetSize()) << "a fixed size makes its parent lay out";
    // Both dimensions are fixed by now, so neither 5 gets through.
    cell->SetSize(C2DSize(5, 5));
    EXPECT_EQ(C2DSize(40, 10), cell->GetSize()) << "fixed dimensions stay fixed";
}

TEST(CLayoutCellTest, ADisplayChangeWaitsForLayoutToBeActivated)
{
    CGroupLayoutCell row(0, 0, 0, 0, 10, kLayoutHorizontal);
    auto* const first = new CLeafCell(C2DSize(50, 20));
    auto* const second = new CLeafCell(C2DSize(60, 20));
    row.AddChild(first, CLayoutOptions(), 1);
    row.AddChild(second, CLayoutOptions(), 1);
    row.Relayout();
    // 50 + 10 spacing + 60 gives 120, and the second cell starts at 50 + 10 = 60.
    ASSERT_EQ(C2DSize(120, 20), row.GetSize());

    second->SetDisplayed(false);
    EXPECT_EQ(C2DSize(120, 20), row.GetSize()) << "inactive layout only marks";
    EXPECT_EQ(C2DPoint(60, 0), second->GetPosition());

    // Activation itself carries out the marked change, with no further Relayout. The hidden cell
    // gives up its width and the spacing before it, which leaves 50.
    row.SetLayoutActive(true);
    EXPECT_EQ(C2DSize(50, 20), row.GetSize());
    EXPECT_EQ(C2DPoint(0, 0), second->GetAbsolute()) << "a hidden child of a row is parked at the origin";
}

// The column is 80 wide because of its wide cell, so realigning the narrow one cannot change its
// size. That is what lets the layout stop at the column instead of climbing to the root.
TEST(CLayoutCellTest, AnInvalidationThatKeepsTheSizeRearrangesInPlace)
{
    CCountingGroup root(0, 0, 0, 0, 0, kLayoutHorizontal);
    auto* const column = new CCountingGroup(0, 0, 0, 0, 0, kLayoutVertical);
    auto* const wide = new CLeafCell(C2DSize(80, 10));
    auto* const narrow = new CLeafCell(C2DSize(20, 10));
    root.AddChild(column, CLayoutOptions(), 1);
    column->AddChild(wide, CLayoutOptions(), 1);
    CLayoutOptions left;
    left.SetHAlign(0);
    // The returned record is the one the column reacts to, so the later change goes through this
    // pointer and not through the local options.
    auto* const narrowOptions = column->AddChild(narrow, left, 1);
    root.SetLayoutActive(true);
    root.Relayout();
    int const rootArrangements = root.m_Arrangements;
    int const columnArrangements = column->m_Arrangements;
    ASSERT_EQ(C2DPoint(0, 10), narrow->GetPosition());

    // Moves the cell from left to right aligned: 80 - 20 = 60. With layout active, the setter
    // alone triggers the pass.
    narrowOptions->SetHAlign(2);

    EXPECT_EQ(C2DPoint(60, 10), narrow->GetPosition());
    EXPECT_EQ(columnArrangements + 1, column->m_Arrangements);
    EXPECT_EQ(rootArrangements, root.m_Arrangements) << "the parent is not disturbed";
}

// Positions are compared between the moment notifications are switched off and the moment they
// return. Steps in between are not reported: going through (5, 5) to (3, 4) gives one event, and
// going back to (0, 0) gives none.
TEST(CLayoutCellTest, NotificationsHeldBackFireOnlyForValuesThatEndedDifferent)
{
    struct CCase
    {
        char const* name;
        C2DPoint finalPlace;
        int expectedEvents;
    };
    CCase const cases[] = {{"moved and moved back", C2DPoint(0, 0), 0}, {"moved", C2DPoint(3, 4), 1}};
    for (CCase const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLeafCell cell(C2DSize(1, 1));
        CCountingCommand positionEvents;
        cell.GetPositionChangedEvent().AddCommand(&positionEvents);

        // The call returns the previous state, hence true here and false when notifications are
        // switched on again.
        EXPECT_TRUE(cell.EnableNotifications(false));
        cell.ArrangeChildren(C2DPoint(5, 5), C2DPoint(5, 5));
        cell.ArrangeChildren(c.finalPlace, c.finalPlace);
        EXPECT_EQ(0, positionEvents.GetRuns());
        // Switching back on is what delivers the held event, so the count is checked as zero just
        // before and against the case just after.
        EXPECT_FALSE(cell.EnableNotifications(true));

        EXPECT_EQ(c.expectedEvents, positionEvents.GetRuns());
    }
}

TEST(CLayoutCellTest, VisibilityFollowsEveryAncestor)
{
    CGroupLayoutCell outer(0, 0, 0, 0, 0, kLayoutVertical);
    auto* const inner = new CGroupLayoutCell(0, 0, 0, 0, 0, kLayoutVertical);
    auto* const cell = new CLeafCell(C2DSize(1, 1));
    outer.AddChild(inner, CLayoutOptions(), 1);
    inner->AddChild(cell, CLayoutOptions(), 1);

    EXPECT_TRUE(cell->IsVisible());
    // Hides the grandparent only. The cell keeps its own display flag, but IsVisible looks up
    // through the inner group and finds the hidden one. No layout pass is needed for this.
    outer.SetDisplayed(false);
    EXPECT_TRUE(cell->IsDisplayed());
    EXPECT_FALSE(cell->IsVisible());
}

// With no parent to lay it out again, the cell arranges itself once at its last place. It stays at
// (7, 8), unlike a hidden child of a row, which goes to the origin.
TEST(CLayoutCellTest, AParentlessCellWhoseDisplayChangesIsRearrangedInPlace)
{
    CLeafCell cell(C2DSize(10, 10));
    cell.Layout(C2DPoint(7, 8));
    cell.SetLayoutActive(true);
    // Read after Layout and activation, so passes made by either of them do not count.
    int const arrangements = cell.m_Arrangements;

    cell.SetDisplayed(false);

    EXPECT_EQ(arrangements + 1, cell.m_Arrangements);
    EXPECT_EQ(C2DPoint(7, 8), cell.GetAbsolute());
}

TEST(CLayoutCellTest, AnOffsetMovesTheContentAtOnceButNotTheSlot)
{
    CGroupLayoutCell group(0, 0, 5, 5, 0, kLayoutVertical);
    auto* const cell = new CLeafCell(C2DSize(10, 10));
    group.AddChild(cell, CLayoutOptions(), 1);
    group.Layout(C2DPoint(100, 100));
    ASSERT_EQ(C2DPoint(105, 105), cell->GetAbsolute());

    // Before this the cell is at 100 + 5 margin = 105 on both axes. The offset gives 105 + 3 = 108
    // and 105 - 2 = 103 without another layout call, while the stored positions of cell and group
    // stay at zero.
    group.SetOffset(Vela::Core::C2DVector(3, -2));

    EXPECT_EQ(C2DPoint(108, 103), cell->GetAbsolute());
    EXPECT_EQ(C2DPoint(0, 0), cell->GetPosition()) << "positions count from the content origin";
    EXPECT_EQ(C2DPoint(0, 0), group.GetPosition());
}
}
}
