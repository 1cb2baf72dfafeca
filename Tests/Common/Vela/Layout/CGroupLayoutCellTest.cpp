/*
 * Checks how a group cell sizes and places its children as a row, a column or a stack, and how it
 * owns them. The table test builds each group through CLaidOutGroup, which applies the settings,
 * adds leaf cells and runs the layout, and then compares sizes and absolute places. The other
 * tests cover line measuring, the insertion point, removal, and relayout after an option change.
 * The last argument of AddChild decides ownership: cells passed with 1 are deleted by the group,
 * while those passed with 0 belong to the test and must only be released.
 */
#include "LayoutTestCells.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;
using namespace Vela::Layout;
using Vela::Layout::Testing::CLeafCell;

// A child of a layout: its content size and its options.
struct CChildSpec
{
    int width;
    int height;
    CLayoutOptions options;
    // Hidden children are skipped in a row but still placed in a stack.
    bool displayed = true;
};

// Flex is a child's share of the free space along the run. In a row 300 wide with 200 of content,
// three equal shares of 100 come out as 33, 34 and 33, because the rounding error is carried to
// the next child. Negative free space shrinks the child: 50 becomes 40 in a row that is 10 too
// narrow.
CLayoutOptions Flex(float flex)
{
    CLayoutOptions options;
    options.SetFlex(flex);
    return options;
}

// A fixed position replaces the running one, and later children continue from there: a child 20
// wide at 100, with spacing 10, puts the next one at 130, even though the child before it ended at
// 120.
CLayoutOptions HPosition(int position)
{
    CLayoutOptions options;
    options.SetHPosition(position);
    return options;
}

// The width is a fraction of the group's width inside its margins, whatever the child's content:
// (210 - 2 × 5) × 0.5 = 100.
CLayoutOptions RelativeWidth(float width)
{
    CLayoutOptions options;
    options.SetRelativeWidth(width);
    return options;
}

// Alignment 0 puts a child at the start of its area. Default options centre it instead, as the
// stack case shows: a 20 × 10 child in 100 × 100 lands on (40, 45).
CLayoutOptions TopLeft(float flex = 0.0f)
{
    CLayoutOptions options;
    options.SetHAlign(0);
    options.SetVAlign(0);
    options.SetFlex(flex);
    return options;
}

// One layout of the table: a group, its settings and its children, laid out at the origin.
struct CLayoutCase
{
    char const* name;
    ELayoutType type;
    int hMargin;
    int vMargin;
    // Added between displayed children only, not before the first or after the last: 5 + 50 + 10 +
    // 60 + 10 + 70 + 5 = 210 for the first row.
    int spacing;
    // A dimension of -1 follows the content.
    C2DSize fixedSize;
    // Wraps a child that no longer fits onto a new line. Two children of 100 with spacing 10 take
    // 210 of 250, and a third would need 320. Flex is then shared line by line, so a child on the
    // first line can grow by the 40 left there.
    bool reflow;
    // Places the run as a whole within the group; 1 centres it. A run of 40 in 100 starts at 30,
    // and one of 120 starts at -10, overhanging equally on both sides.
    int internalHAlign;
    std::vector<CChildSpec> children;
    C2DSize expectedGroupSize;
    // Each child's size and absolute place after the layout.
    std::vector<C2DSize> expectedSizes;
    // Both lists follow the order of the children and need one entry for each, since the loop
    // indexes them by child.
    std::vector<C2DPoint> expectedPlaces;
};

// Builds and lays out one table case in its constructor, so the members can be read as soon as the
// object exists.
class CLaidOutGroup
{
public:
    explicit CLaidOutGroup(CLayoutCase const& c)
        : m_Group(c.fixedSize, c.hMargin, c.vMargin, c.spacing, c.type)
    {
        // A negative dimension turns on automatic sizing for that axis alone, so a case can fix
        // the width and let the height follow, as the reflow cases do.
        m_Group.SetAutoWidth(c.fixedSize.GetWidth() < 0);
        m_Group.SetAutoHeight(c.fixedSize.GetHeight() < 0);
        m_Group.SetReflow(c.reflow);
        m_Group.SetHAlign(c.internalHAlign);
        for (CChildSpec const& spec : c.children)
        {
            auto* const child = new CLeafCell(C2DSize(spec.width, spec.height));
            child->SetDisplayed(spec.displayed);
            // The group owns the cell from here on and deletes it with itself.
            m_Group.AddChild(child, spec.options, 1);
            m_Children.push_back(child);
        }
        m_Group.SetLayoutActive(true);
        // Laid out once more explicitly, so that the results don't depend on which of the earlier
        // calls triggered a layout.
        m_Group.Relayout();
    }

    CGroupLayoutCell m_Group;
    // Plain pointers for reading the results; they stay valid only as long as the group does.
    std::vector<CLeafCell*> m_Children;
};

TEST(CGroupLayoutCellTest, LaysOutRowsColumnsAndStacks)
{
    C2DSize const content(-1, -1);
    // Margins count on both sides. An empty row keeps them only along its run, 2 × 4 = 8 wide and
    // 0 high, an empty column only vertically, 2 × 3 = 6, and an empty stack not at all. In a
    // stack the largest flex fills the inner area and smaller ones grow in proportion: flex 1
    // against 2 takes half the gap, so 20 grows to 20 + (190 - 20) / 2 = 105 and 10 to 10 + (100 -
    // 10) / 2 = 55.
    CLayoutCase const cases[] = {
        {"row of three with margin and spacing",
         kLayoutHorizontal,
         5,
         0,
         10,
         content,
         false,
         0,
         {{50, 10, TopLeft()}, {60, 10, TopLeft()}, {70, 10, TopLeft()}},
         C2DSize(210, 10),
         {C2DSize(50, 10), C2DSize(60, 10), C2DSize(70, 10)},
         {C2DPoint(5, 0), C2DPoint(65, 0), C2DPoint(135, 0)}},
        {"an explicit position restarts the run",
         kLayoutHorizontal,
         0,
         0,
         10,
         content,
         false,
         0,
         {{50, 10, TopLeft()}, {60, 10, TopLeft()}, {20, 10, HPosition(100)}, {30, 10, TopLeft()}},
         C2DSize(160, 10),
         {C2DSize(50, 10), C2DSize(60, 10), C2DSize(20, 10), C2DSize(30, 10)},
         {C2DPoint(0, 0), C2DPoint(60, 0), C2DPoint(100, 0), C2DPoint(130, 0)}},
        {"a hidden child of a row takes neither room nor spacing",
         kLayoutHorizontal,
         0,
         0,
         10,
         content,
         false,
         0,
         {{50, 10, TopLeft()}, {60, 10, TopLeft(), false}, {70, 10, TopLeft()}},
         C2DSize(130, 10),
         {C2DSize(50, 10), C2DSize(60, 10), C2DSize(70, 10)},
         {C2DPoint(0, 0), C2DPoint(0, 0), C2DPoint(60, 0)}},
        {"empty row", kLayoutHorizontal, 4, 3, 10, content, false, 0, {}, C2DSize(8, 0), {}, {}},
        {"empty column", kLayoutVertical, 4, 3, 10, content, false, 0, {}, C2DSize(0, 6), {}, {}},
        {"empty stack", kLayoutStack, 4, 3, 10, content, false, 0, {}, C2DSize(0, 0), {}, {}},
        {"column aligns each child across the run",
         kLayoutVertical,
         2,
         1,
         3,
         content,
         false,
         0,
         {{40, 10, CLayoutOptions()}, {20, 10, TopLeft()}},
         C2DSize(44, 25),
         {C2DSize(40, 10), C2DSize(20, 10)},
         {C2DPoint(2, 1), C2DPoint(2, 14)}},
        {"flex shares free space, carrying the rounding",
         kLayoutHorizontal,
         0,
         0,
         0,
         C2DSize(300, 10),
         false,
         0,
         {{50, 10, TopLeft(1.0f)}, {50, 10, TopLeft(1.0f)}, {100, 10, TopLeft(1.0f)}},
         C2DSize(300, 10),
         {C2DSize(83, 10), C2DSize(84, 10), C2DSize(133, 10)},
         {C2DPoint(0, 0), C2DPoint(83, 0), C2DPoint(167, 0)}},
        {"negative free space shrinks the flex child",
         kLayoutHorizontal,
         0,
         0,
         0,
         C2DSize(90, 10),
         false,
         0,
         {{50, 10, TopLeft()}, {50, 10, TopLeft(1.0f)}},
         C2DSize(90, 10),
         {C2DSize(50, 10), C2DSize(40, 10)},
         {C2DPoint(0, 0), C2DPoint(50, 0)}},
        {"the largest stack flex fills the inner area, half of it grows half way",
         kLayoutStack,
         5,
         0,
         0,
         C2DSize(200, 100),
         false,
         0,
         {{20, 10, TopLeft(2.0f)}, {20, 10, TopLeft(1.0f)}},
         C2DSize(200, 100),
         {C2DSize(190, 100), C2DSize(105, 55)},
         {C2DPoint(5, 0), C2DPoint(5, 0)}},
        {"a hidden child of a stack is still placed",
         kLayoutStack,
         0,
         0,
         0,
         C2DSize(100, 100),
         false,
         0,
         {{20, 10, CLayoutOptions(), false}},
         C2DSize(100, 100),
         {C2DSize(20, 10)},
         {C2DPoint(40, 45)}},
        {"a relative width is a truncated share of the inner width",
         kLayoutHorizontal,
         5,
         0,
         0,
         C2DSize(210, 10),
         false,
         0,
         {{1, 10, RelativeWidth(0.5f)}},
         C2DSize(210, 10),
         {C2DSize(100, 10)},
         {C2DPoint(5, 0)}},
        {"internal centring of a narrower run",
         kLayoutHorizontal,
         0,
         0,
         0,
         C2DSize(100, 10),
         false,
         1,
         {{40, 10, TopLeft()}},
         C2DSize(100, 10),
         {C2DSize(40, 10)},
         {C2DPoint(30, 0)}},
        {"internal centring of a wider run",
         kLayoutHorizontal,
         0,
         0,
         0,
         C2DSize(100, 10),
         false,
         1,
         {{120, 10, TopLeft()}},
         C2DSize(100, 10),
         {C2DSize(120, 10)},
         {C2DPoint(-10, 0)}},
        {"reflow wraps onto a second line",
         kLayoutHorizontal,
         0,
         0,
         10,
         C2DSize(250, -1),
         true,
         0,
         {{100, 20, TopLeft()}, {100, 20, TopLeft()}, {100, 20, TopLeft()}},
         C2DSize(250, 40),
         {C2DSize(100, 20), C2DSize(100, 20), C2DSize(100, 20)},
         {C2DPoint(0, 0), C2DPoint(110, 0), C2DPoint(0, 20)}},
        {"with reflow flex works only inside each line",
         kLayoutHorizontal,
         0,
         0,
         10,
         C2DSize(250, -1),
         true,
         0,
         {{100, 20, TopLeft(1.0f)}, {100, 20, TopLeft()}, {100, 20, TopLeft()}},
         C2DSize(250, 40),
         {C2DSize(140, 20), C2DSize(100, 20), C2DSize(100, 20)},
         {C2DPoint(0, 0), C2DPoint(150, 0), C2DPoint(0, 20)}},
    };
    for (CLayoutCase const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLaidOutGroup const laidOut(c);
        EXPECT_EQ(c.expectedGroupSize, laidOut.m_Group.GetSize());
        for (std::size_t i = 0; i < laidOut.m_Children.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(c.expectedSizes[i], laidOut.m_Children[i]->GetSize());
            EXPECT_EQ(c.expectedPlaces[i], laidOut.m_Children[i]->GetAbsolute());
        }
    }
}

TEST(CGroupLayoutCellTest, ReflowMeasuresTheWidestLineWithoutTrailingSpacing)
{
    // Derived only to make the content size callable from the test.
    class CMeasuredRow : public CGroupLayoutCell
    {
    public:
        CMeasuredRow()
            : CGroupLayoutCell(250, 0, 0, 0, 10, kLayoutHorizontal)
        {
        }
        using CGroupLayoutCell::GetContentSize;
    };
    CMeasuredRow row;
    // Without this the width would follow the content, and there would be no fixed 250 to wrap at.
    row.SetAutoWidth(false);
    row.SetReflow(true);
    for (int i = 0; i < 3; ++i)
        row.AddChild(new CLeafCell(C2DSize(100, 20)), CLayoutOptions(), 1);

    row.Relayout();

    // The wider line is 100 + 10 + 100 = 210, with no spacing after its last child, and two lines
    // of 20 give 40. The group itself keeps its width of 250 and takes only the height from the
    // content.
    EXPECT_EQ(C2DSize(210, 40), row.GetContentSize());
    EXPECT_EQ(C2DSize(250, 40), row.GetSize());
}

TEST(CGroupLayoutCellTest, ChildrenAddedAfterTheFrontInsertionPointKeepTheirOrder)
{
    CGroupLayoutCell row(0, 0, 0, 0, 0, kLayoutHorizontal);
    // The widths 1, 2, 4 and 8 have a different sum for every combination, so a cell's position
    // tells exactly which cells precede it.
    auto* const a = new CLeafCell(C2DSize(1, 1));
    auto* const b = new CLeafCell(C2DSize(2, 1));
    auto* const c = new CLeafCell(C2DSize(4, 1));
    auto* const d = new CLeafCell(C2DSize(8, 1));
    row.AddChild(a, CLayoutOptions(), 1);
    row.AddChild(b, CLayoutOptions(), 1);
    EXPECT_EQ(b, row.GetInsertionPoint());

    // Null means the front. Each added child then becomes the insertion point itself, so d follows
    // c instead of landing before it.
    row.SetInsertionPoint(nullptr);
    EXPECT_EQ(nullptr, row.GetInsertionPoint());
    row.AddChild(c, CLayoutOptions(), 1);
    row.AddChild(d, CLayoutOptions(), 1);
    EXPECT_EQ(d, row.GetInsertionPoint());
    row.Relayout();

    EXPECT_EQ(0, c->GetAbsolute().GetX());
    EXPECT_EQ(4, d->GetAbsolute().GetX());
    // The order is now c, d, a, b, which puts a at 4 + 8 = 12 and b one further on.
    EXPECT_EQ(12, a->GetAbsolute().GetX());
    EXPECT_EQ(13, b->GetAbsolute().GetX());

    row.SetInsertionPoint(a);
    EXPECT_EQ(a, row.GetInsertionPoint());
    CLeafCell stranger(C2DSize(1, 1));
    row.SetInsertionPoint(&stranger);
    // The last child in the row is b, although d was added last.
    EXPECT_EQ(b, row.GetInsertionPoint()) << "a stranger puts the insertion point at the end";
}

TEST(CGroupLayoutCellTest, ARemovedChildNoLongerReachesItsFreedOptions)
{
    CGroupLayoutCell group(0, 0, 0, 0, 0, kLayoutVertical);
    // The cell lives on the stack and is added with 0, so the group must let go of it without
    // deleting it.
    CLeafCell child(C2DSize(10, 10));
    group.AddChild(&child, Flex(0.0f), 0);
    group.SetLayoutActive(true);

    group.RemoveChild(&child, false);

    EXPECT_FALSE(child.HasParent());
    // Invalidating reads the cell's options: a dangling link would read the freed record.
    child.SetSize(C2DSize(30, 30));
    child.SetDisplayed(false);
    child.Detach();
}

TEST(CGroupLayoutCellTest, EmptyingAGroupDeletesOwnedChildrenAndReleasesTheOthers)
{
    // Held by pointer so that the group can be destroyed in the middle of the test, while the
    // borrowed cells still exist.
    auto group = std::make_unique<CGroupLayoutCell>(0, 0, 0, 0, 0, kLayoutVertical);
    auto* const inner = new CGroupLayoutCell(0, 0, 0, 0, 0, kLayoutVertical);
    CLeafCell borrowed(C2DSize(10, 10));
    CLeafCell innerBorrowed(C2DSize(10, 10));
    group->AddChild(inner, CLayoutOptions(), 1);
    group->AddChild(&borrowed, CLayoutOptions(), 0);
    inner->AddChild(&innerBorrowed, CLayoutOptions(), 0);
    inner->AddChild(new CLeafCell(C2DSize(1, 1)), CLayoutOptions(), 1);

    // Deletes the inner group and the leaf it owns. Both stack cells must lose their parent link
    // first, or they would point to a deleted group.
    group->RemoveAllChildren();
    group->Relayout();

    // With no children and no margins, automatic sizing brings the group down to nothing.
    EXPECT_EQ(C2DSize(0, 0), group->GetSize());
    EXPECT_FALSE(borrowed.HasParent());
    EXPECT_FALSE(innerBorrowed.HasParent()) << "the whole subtree is emptied";
    EXPECT_EQ(nullptr, group->GetInsertionPoint());

    // A released cell can be added again; this time the group's destructor has to release it.
    group->AddChild(&borrowed, CLayoutOptions(), 0);
    group.reset();
    EXPECT_FALSE(borrowed.HasParent()) << "a group going away releases what it does not own";
}

TEST(CGroupLayoutCellTest, NullChildrenAndStrangersChangeNothing)
{
    CGroupLayoutCell group(0, 0, 0, 0, 0, kLayoutVertical);
    auto* const child = new CLeafCell(C2DSize(10, 10));
    group.AddChild(child, CLayoutOptions(), 1);

    // AddChild normally returns the options kept for the child; with no child there are none to
    // return.
    EXPECT_EQ(nullptr, group.AddChild(nullptr, CLayoutOptions(), 1));
    CLeafCell stranger(C2DSize(1, 1));
    // This cell is on the stack and was never added, so the group must find that it isn't a child
    // before acting on the request.
    group.RemoveChild(&stranger, true);
    group.Relayout();

    EXPECT_EQ(C2DSize(10, 10), group.GetSize());
    EXPECT_TRUE(child->HasParent());
}

TEST(CGroupLayoutCellTest, AChildOptionChangeRelaysOutTheGroup)
{
    CGroupLayoutCell row(100, 10, 0, 0, 0, kLayoutHorizontal);
    // The fixed size leaves 80 of free width beside the child; with automatic sizing the row would
    // shrink to 20 and flex would have nothing to share.
    row.SetAutoSize(false);
    auto* const child = new CLeafCell(C2DSize(20, 10));
    // The returned options are the ones the row uses for this child, so changing them here affects
    // its layout.
    auto* const options = row.AddChild(child, TopLeft(), 1);
    row.SetLayoutActive(true);
    ASSERT_EQ(C2DSize(20, 10), child->GetSize());

    // No Relayout call follows: with the layout active, the change itself must trigger one. The
    // child takes all the free space, 20 + 80 = 100.
    options->SetFlex(1.0f);
    EXPECT_EQ(C2DSize(100, 10), child->GetSize());

    options->SetHPosition(5);
    EXPECT_EQ(5, child->GetAbsolute().GetX());
}
}
}
