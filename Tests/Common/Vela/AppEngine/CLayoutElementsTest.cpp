/*
 * Checks how skin elements turn into layout cells: which attributes they read, where the cells
 * land in their parent, which properties reach the model and what deletes the cells. The tests
 * either call the open methods of CLayoutElements directly or send a whole skin text through
 * Parse. An open call makes the new cell the handler's parent cell, so it must be closed or popped
 * before a sibling can be opened. Names have to be referenced before the element that publishes
 * them is opened, and positions are read only after a layout has run.
 */
#include "Vela/AppEngine/SkinUI/CLayoutElements.h"

#include "ElementAttributes.h"
#include "SkinUIElementsTest.h"
#include "SkinUIFakes.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/GUI/CLightWidgetLayoutCell.h"
#include "Vela/GUI/CWidgetLayoutCell.h"
#include "Vela/Layout/CGroupLayoutCell.h"
#include "Vela/Layout/CTableLayoutCell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Vela::AppEngine::Testing;
using namespace Vela::Core;
using namespace Vela::Layout;

// A skin window's factory whose root cell is a recording group of 200 × 100; the elements
// are opened directly or through skin files.
class CLayoutElementsTest : public CSkinUIElementsTest
{
protected:
    void SetUp() override
    {
        CSkinUIElementsTest::SetUp();
        UseRoot(C2DSize(200, 100), true);
    }

    CLayoutElements& Elements() { return Handler().GetLayoutElements(); }
    // The innermost cell still open, or the root when none is. The cast to a reference throws
    // std::bad_cast if that cell is not a group, and a parent cell must exist, so it cannot be
    // called after a default state has been set and nothing opened.
    CGroupLayoutCell& Top() { return dynamic_cast<CGroupLayoutCell&>(*Handler().GetParentCell()); }

    // Goes the full way through a file, so tags, nesting, links and the build step take part,
    // which the direct open calls leave out. A second call in one test overwrites the first skin.
    bool Parse(std::string const& skin)
    {
        std::string const path = folder / "skin.xml";
        Vela::Testing::WriteFileText(path, skin);
        return factory.Parse(path.c_str());
    }
    // Looks for one whole message, its leading numbers included, at any place among those taken
    // from the log. Other messages do not disturb it, so a test that needs a quiet log has to
    // check that by itself.
    bool Logged(std::string const& message)
    {
        std::vector<std::string> const messages = log.Take();
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }

    Vela::Testing::CTemporaryFolder folder;
};

// Each case opens one element directly under the root, reads the group it made and closes it
// again. Type words are matched exactly: "Row" with a capital falls back to vertical, the same as
// no type at all.
TEST_F(CLayoutElementsTest, GroupElementsTakeTheirTypeMarginsSpacingAndGroupOptions)
{
    using COpen = bool (CLayoutElements::*)(Vela::Containers::IConstNamedAttributes const&);
    // The member defaults are what an element without the attribute is expected to have, so a case
    // lists only what it changes. Alignments are numbers here: 0 is left or top, 1 is centred and
    // 2 is right or bottom.
    struct Case
    {
        char const* name;
        COpen open;
        CAttributeList attributes;
        ELayoutType type;
        int hMargin = 0;
        int vMargin = 0;
        int spacing = 0;
        int internalHAlign = 1;
        int internalVAlign = 1;
        bool displayed = true;
        bool reflow = false;
    };
    // "margin" sets both directions and "v_margin" then replaces the vertical one, so 4 and 2 give
    // 4 across and 2 down. Words that are not understood keep the default: "Left" stays at 1, "no"
    // still displays and "yes" does not reflow.
    Case const cases[] = {
        {"CELL row", &CLayoutElements::OpenCell, {{"layout_type", "row"}}, Vela::Layout::kLayoutHorizontal},
        {"CELL layer_stack", &CLayoutElements::OpenCell, {{"layout_type", "layer_stack"}}, Vela::Layout::kLayoutStack},
        {"CELL column", &CLayoutElements::OpenCell, {{"layout_type", "column"}}, Vela::Layout::kLayoutVertical},
        {"CELL Row", &CLayoutElements::OpenCell, {{"layout_type", "Row"}}, Vela::Layout::kLayoutVertical},
        {"CELL", &CLayoutElements::OpenCell, {}, Vela::Layout::kLayoutVertical},
        // Only CELL reads the type.
        {"COLUMN", &CLayoutElements::OpenColumn, {{"layout_type", "row"}}, Vela::Layout::kLayoutVertical},
        {"ROW margin 4 v_margin 2",
         &CLayoutElements::OpenRow,
         {{"margin", "4"}, {"v_margin", "2"}},
         Vela::Layout::kLayoutHorizontal,
         4,
         2},
        {"LAYER_STACK spacing and alignment",
         &CLayoutElements::OpenLayerStack,
         {{"spacing", "3"}, {"h_margin", "5"}, {"internal_h_align", "right"}, {"internal_v_align", "top"}},
         Vela::Layout::kLayoutStack,
         5,
         0,
         3,
         2,
         0},
        {"display and reflow words",
         &CLayoutElements::OpenRow,
         {{"display", "false"}, {"reflow", "true"}, {"internal_h_align", "Left"}},
         Vela::Layout::kLayoutHorizontal,
         0,
         0,
         0,
         1,
         1,
         false,
         true},
        {"other words",
         &CLayoutElements::OpenColumn,
         {{"display", "no"}, {"reflow", "yes"}},
         Vela::Layout::kLayoutVertical},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE((Elements().*c.open)(Element(c.attributes)));
        CGroupLayoutCell& cell = Top();
        // Without a new group Top would still be the root, and the checks below would read the
        // root's settings instead of the element's.
        ASSERT_NE(&root, &cell);
        EXPECT_EQ(c.type, cell.GetLayoutType());
        EXPECT_EQ(c.hMargin, cell.GetHMargin());
        EXPECT_EQ(c.vMargin, cell.GetVMargin());
        EXPECT_EQ(c.spacing, cell.GetSpacing());
        EXPECT_EQ(c.internalHAlign, cell.GetHAlign());
        EXPECT_EQ(c.internalVAlign, cell.GetVAlign());
        EXPECT_EQ(c.displayed, cell.IsDisplayed());
        EXPECT_EQ(c.reflow, cell.IsReflow());
        EXPECT_TRUE(Handler().CloseLayout());
        // Back at the root, so the next case opens beside this one and not inside it.
        EXPECT_EQ(&root, Handler().GetParentCell());
    }
}

// The expected x values follow from the root's width of 200. Centred cells stand at (200 - 100) /
// 2 = 50 and (200 - 120) / 2 = 40, the right-aligned one at 200 - 20 = 180. A fixed position of 7
// wins over the centring, which would give 90.
TEST_F(CLayoutElementsTest, CellAttributesSizeAndPlaceTheCellsInTheirParent)
{
    struct Case
    {
        char const* name;
        CAttributeList attributes;
        C2DSize size;
        int x;
    };
    // Children of the 200 × 100 root column, centred unless told.
    Case const cases[] = {
        // A percentage is a fraction of the parent; as a group size it is its leading number.
        {"relative width", {{"width", "50%"}, {"height", "10"}}, {100, 10}, 50},
        {"fixed width", {{"width", "120"}, {"height", "10"}}, {120, 10}, 40},
        {"left", {{"width", "20"}, {"height", "10"}, {"h_align", "left"}}, {20, 10}, 0},
        {"right", {{"width", "20"}, {"height", "10"}, {"h_align", "right"}}, {20, 10}, 180},
        {"fixed position", {{"width", "20"}, {"height", "10"}, {"h_position", "7"}}, {20, 10}, 7},
    };
    // Remembered here because nothing can be measured while the cells are being opened; they are
    // checked together, by the same index as their case, after the layout below.
    std::vector<CGroupLayoutCell*> cells;
    for (Case const& c : cases)
    {
        EXPECT_TRUE(Elements().OpenColumn(Element(c.attributes)));
        cells.push_back(&Top());
        Handler().CloseLayout();
    }
    // Switching the layout on lays out the finished tree. Until then the cells have no final size
    // or position.
    root.SetLayoutActive(true);
    for (std::size_t index = 0; index < cells.size(); ++index)
    {
        SCOPED_TRACE(cases[index].name);
        EXPECT_EQ(cases[index].size, cells[index]->GetSize());
        EXPECT_EQ(cases[index].x, cells[index]->GetPosition().GetX());
    }

    // Laid out on its own, a group keeps the width its percentage's number gave it.
    Handler().SetState(CSkinUIElementsHandler::CHandlerState());
    // The default state has no root cell, so this column has no parent to take a fraction of. The
    // number in front of the percent sign then counts as units: 50 wide, not the 100 it would get
    // in the root.
    EXPECT_TRUE(Elements().OpenColumn(Element({{"width", "50%"}})));
    Top().Layout(C2DPoint());
    EXPECT_EQ(50, Top().GetSize().GetWidth());
}

// One row is opened with a mixture of set and omitted attributes, and each name in the table must
// then be found with the listed description. Omitted ones show the defaults, such as centred for
// "internal_h_align" and displayed for "display".
TEST_F(CLayoutElementsTest, ReferencedLayoutPropertiesArePublishedWithTheirDescriptions)
{
    struct Case
    {
        char const* name;
        char const* label;
        int type;
        double min;
        double max;
        double defaultValue;
        double value;
        std::string text; // of the value
    };
    using Vela::DataModel::Objects::kParamTypeBoolean;
    using Vela::DataModel::Objects::kParamTypeInteger;
    using Vela::DataModel::Objects::kParamTypeReal;
    // The limits describe the parameter and do not correct the element's own value. "v_margin" is
    // published as 10 to 20 although the row sets 2, and "v_offset" holds -6 below its minimum of
    // 0. Sizes and positions read 0 because no layout has run.
    Case const cases[] = {
        {"h_margin", "H Margin", kParamTypeInteger, -100, 100, 4, 4, "4"},
        {"v_margin", "V Margin", kParamTypeInteger, 10, 20, 2, 2, "2"},
        {"internal_h_align", "Internal H-Align", kParamTypeInteger, 0, 2, 1, 1, "center"},
        {"internal_v_align", "Internal V-Align", kParamTypeInteger, 0, 2, 2, 2, "bottom"},
        {"display", "Display", kParamTypeBoolean, 0, 1, 1, 1, "true"},
        {"width", "Width", kParamTypeInteger, 0, INT_MAX, 0, 0, "0"},
        {"height", "Height", kParamTypeInteger, 0, INT_MAX, 0, 0, "0"},
        {"h_position", "H Position", kParamTypeInteger, 0, INT_MAX, 0, 0, "0"},
        {"v_position", "V Position", kParamTypeInteger, 0, INT_MAX, 0, 0, "0"},
        // The offsets are published from 0 whatever the element set.
        {"h_offset", "Horizontal Offset", kParamTypeInteger, 0, INT_MAX, 0, 5, "5"},
        {"v_offset", "Vertical Offset", kParamTypeInteger, 0, INT_MAX, 0, -6, "-6"},
        {"layout_type", "Layout", kParamTypeInteger, 0, 2, 0, 0, "horizontal"},
        {"spacing", "Spacing", kParamTypeInteger, -100, 100, 3, 3, "3"},
        {"reflow", "Reflow", kParamTypeBoolean, 0, 1, 1, 1, "On"},
        {"h_align", "H Align", kParamTypeInteger, 0, 2, 2, 2, "right"},
        {"v_align", "V Align", kParamTypeInteger, 0, 2, 1, 1, "center"},
        {"flex", "Flex", kParamTypeReal, 0, 100, 2.5, 2.5, "2"},
    };
    // The references must be in place before OpenRow, since an element publishes only names that
    // something already refers to.
    for (Case const& c : cases)
        Model().GetExposure().AddReference((std::string("row1.") + c.name).c_str());
    EXPECT_TRUE(Elements().OpenRow(Element({{"id", "row1"},
                                            {"margin", "4"},
                                            {"v_margin", "2"},
                                            {"min_v_margin", "10"},
                                            {"max_v_margin", "20"},
                                            {"spacing", "3"},
                                            {"internal_v_align", "bottom"},
                                            {"h_offset", "5"},
                                            {"v_offset", "-6"},
                                            {"reflow", "true"},
                                            {"h_align", "right"},
                                            {"flex", "2.5"}})));
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string const name = std::string("row1.") + c.name;
        // A missing parameter ends the test here, because the checks that follow dereference the
        // pointer.
        ModelObjects::CConstParam* const param = Find(name.c_str());
        ASSERT_NE(nullptr, param);
        EXPECT_STREQ(c.label, param->GetInfo().GetName());
        EXPECT_STREQ("", param->GetInfo().GetUnit());
        EXPECT_EQ(c.type, param->GetInfo().GetType());
        EXPECT_EQ(c.min, param->GetInfo().GetMin());
        EXPECT_EQ(c.max, param->GetInfo().GetMax());
        EXPECT_EQ(c.defaultValue, param->GetInfo().GetDefault());
        EXPECT_EQ(c.value, param->GetValue());
        // The text belongs to the number of the case, and it can be coarser than the value: a flex
        // of 2.5 is shown as "2", while alignments, the layout type and the switches are shown as
        // words.
        EXPECT_EQ(c.text, ParamText(*param, c.value));
        // Only the positions are read-only.
        EXPECT_EQ(std::string(c.name).find("_position") == std::string::npos, FindWritable(name.c_str()) != nullptr);
    }
}

// Publication needs both an id that is not empty and a reference to the name. A reference to a
// limit such as "c.h_margin.max" brings in that limit alone, not the property it belongs to.
TEST_F(CLayoutElementsTest, OnlyReferencedNamesOfAnElementWithAnIdArePublished)
{
    struct Case
    {
        char const* name;
        CAttributeList attributes;
        std::vector<char const*> references;
        std::vector<char const*> published;
        std::vector<char const*> absent;
    };
    Case const cases[] = {
        {"no id", {{"margin", "3"}}, {"a.h_margin", ".h_margin", "h_margin"}, {}, {"a.h_margin", ".h_margin"}},
        {"empty id", {{"id", ""}}, {".h_margin"}, {}, {".h_margin"}},
        {"an id nobody refers to", {{"id", "b"}}, {}, {}, {"b.h_margin", "b.width", "b.flex"}},
        // The model holds the property and files only what is referenced.
        {"only a limit", {{"id", "c"}}, {"c.h_margin.max"}, {"c.h_margin.max"}, {"c.h_margin", "c.h_margin.min"}},
        {"a pattern", {{"id", "d"}}, {"d.*_align"}, {"d.h_align", "d.internal_v_align"}, {"d.h_margin"}},
    };
    // The cases share one model and its references add up, so each uses its own id. A repeated id
    // would make an "absent" name appear through an earlier case.
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (char const* reference : c.references)
            Model().GetExposure().AddReference(reference);
        EXPECT_TRUE(Elements().OpenColumn(Element(c.attributes)));
        Handler().CloseLayout();
        for (char const* name : c.published)
            EXPECT_NE(nullptr, Find(name)) << name;
        for (char const* name : c.absent)
            EXPECT_EQ(nullptr, Model().GetAllObjects().Find(name)) << name;
    }
    // The row of limits was not set by the element, so the published maximum is the default of
    // 100.
    EXPECT_EQ(100.0, Find("c.h_margin.max")->GetValue());
}

// The element publishes in separate operations. The group settings stop at the first refused name,
// so "v_margin" and "layout_type" are left out as well, while the placement in the parent, which
// includes "flex", is published on its own.
TEST_F(CLayoutElementsTest, AFirstRefusedPublicationStopsItsOperationAndFailsTheElement)
{
    Vela::DataModel::Objects::CCaptureParam taken;
    // Occupies the identifier before the row is opened, which makes the row's own first
    // publication the one that is refused.
    ASSERT_TRUE(Model().AddCaptureParam("row1.h_margin", &taken, ISkinModel::kReferenceObject, false));
    Reference({"row1.h_margin", "row1.v_margin", "row1.layout_type", "row1.flex"});
    // Drops what the preparation logged, so that the message checked below comes from OpenRow.
    log.Take();

    EXPECT_FALSE(Elements().OpenRow(Element({{"id", "row1"}})));
    EXPECT_TRUE(Logged("0 0 'row1.h_margin' : this object identifier already exists, use another identifier."));
    EXPECT_EQ(nullptr, Find("row1.v_margin"));
    EXPECT_EQ(nullptr, Find("row1.layout_type"));
    // Its place in the parent is still taken and published.
    EXPECT_NE(&root, &Top());
    EXPECT_NE(nullptr, Find("row1.flex"));
}

TEST_F(CLayoutElementsTest, ADuplicateIdFailsTheSkinButKeepsTheFirstElementsProperties)
{
    // The PARAM_LINK is the reference that gets "row1.h_margin" published, and m shows which row
    // feeds it. The margin of the first row arrives as 4; had the second row replaced it, m would
    // be 6.
    EXPECT_FALSE(Parse("<SKIN><PARAM id='m' max='100'/><PARAM_LINK from='row1.h_margin' to='m'/>"
                       "<ROW id='row1' margin='4'/><ROW id='row1' margin='6'/></SKIN>"));
    EXPECT_TRUE(Logged("0 0 Fatal error: skin parsing failed"));
    ASSERT_NE(nullptr, Find("row1.h_margin"));
    EXPECT_EQ(4.0, Find("m")->GetValue());
}

// The second cell is opened while the first is still the parent, so it is nested in it and goes
// when its parent is deleted. The first one sits in the root, whose test object does not own it,
// and is therefore kept by the skin data.
TEST_F(CLayoutElementsTest, CellsInTheRootOrInNoParentBelongToTheSkinDataOthersToTheirParents)
{
    Vela::Containers::CNamedAttributes const none;
    EXPECT_TRUE(Elements().OpenLayoutCell(std::make_unique<CRecordingCell>(journal, "in root"), none));
    EXPECT_TRUE(Elements().OpenLayoutCell(std::make_unique<CRecordingCell>(journal, "nested"), none));
    // One pop for each of the two cells opened above.
    Handler().PopElement();
    Handler().PopElement();
    // Without a root cell the cell is only on the stack, and the skin data keeps it.
    Handler().SetState(CSkinUIElementsHandler::CHandlerState());
    EXPECT_TRUE(Elements().OpenLayoutCell(std::make_unique<CRecordingCell>(journal, "alone"), none));
    Handler().PopElement();

    // Only the cells it holds are taken out of their parents, then deleted with what they own.
    window.m_SkinData.Release();
    // Release works in three rounds: layout off, detach, delete. In each round the cell added last
    // comes first, hence "alone" before "in root". "nested" follows its parent in the first and
    // last rounds but is never detached, as the skin data does not hold it.
    EXPECT_EQ((CSkinJournal{"alone layout off", "in root layout off", "nested layout off", "alone detached",
                            "in root detached", "alone deleted", "in root deleted", "nested deleted"}),
              journal);
}

// Width and height, and likewise the two offsets, are published as separate parameters but stored
// in the cell as pairs. Writing one must carry the present value of the other along.
TEST_F(CLayoutElementsTest, WritingTheSizeAndOffsetFieldsFixesTheCellAndKeepsTheOtherField)
{
    Reference({"col1.width", "col1.height", "col1.h_offset", "col1.v_offset"});
    EXPECT_TRUE(Elements().OpenColumn(Element({{"id", "col1"}, {"width", "30"}, {"height", "20"}, {"v_offset", "3"}})));
    CGroupLayoutCell& cell = Top();
    Handler().CloseLayout();
    // The column gets its size of 30 by 20 here, so the width read below is a measured one.
    root.SetLayoutActive(true);
    ModelObjects::CParam& width = *FindWritable("col1.width");
    ModelObjects::CParam& hOffset = *FindWritable("col1.h_offset");
    EXPECT_EQ(30.0, width.GetValue());

    // Written values lose their fraction: 50.9 becomes 50, and reading the parameter back gives 50
    // as well. The height stays at 20.
    width.SetValue(50.9);
    EXPECT_EQ(C2DSize(50, 20), cell.GetSize());
    EXPECT_EQ(50.0, width.GetValue());
    FindWritable("col1.height")->SetValue(12.0);
    EXPECT_EQ(C2DSize(50, 12), cell.GetSize());
    // A new layout run must not bring back the size from the attributes; the written values have
    // become the cell's fixed size.
    root.Relayout();
    EXPECT_EQ(C2DSize(50, 12), cell.GetSize());

    hOffset.SetValue(-7.0);
    EXPECT_EQ(C2DVector(-7, 3), cell.GetOffset());
    // The fraction is dropped here too, so 1.5 becomes 1, and the -7 written just before stays.
    FindWritable("col1.v_offset")->SetValue(1.5);
    EXPECT_EQ(C2DVector(-7, 1), cell.GetOffset());
}

// Widget cells of both kinds: the widget's "visible" wish as it was when the cell was made.
template <class Cell, class Widget>
void CheckVisibleWish(CLayoutElements& elements, ISkinModel& model, Widget& widget, char const* id)
{
    std::string const name = std::string(id) + ".visible";
    model.GetExposure().AddReference(name.c_str());
    // Hidden before the cell is made, in agreement with the "visible" attribute, so the parameter
    // has to start at 0 with 0 as its default.
    widget.Show(false);
    Cell* const cell = elements.CreateLayoutCell<Cell>(widget, Element({{"id", id}, {"visible", "false"}}),
                                                       C2DSize(30, 20), false, false, true);
    // An ASSERT leaves only this helper, not the test that called it. It also requires the helper
    // to return void.
    ASSERT_NE(nullptr, cell);
    auto* const visible = FindModelObject<ModelObjects::CParam>(model.GetAllObjects(), name.c_str(), false);
    ASSERT_NE(nullptr, visible);
    EXPECT_STREQ(name.c_str(), visible->GetInfo().GetName());
    EXPECT_EQ(Vela::DataModel::Objects::kParamTypeBoolean, visible->GetInfo().GetType());
    EXPECT_EQ(0.0, visible->GetInfo().GetDefault());
    EXPECT_EQ(0.0, visible->GetValue());
    EXPECT_EQ("Hide", ParamText(*visible, 0.0));
    EXPECT_EQ("Show", ParamText(*visible, 1.0));

    visible->SetValue(1.0);
    EXPECT_TRUE(cell->IsWidgetVisible());
    EXPECT_TRUE(widget.IsShown());
    // The wish stays when the cell leaves the layout; the widget goes.
    cell->SetDisplayed(false);
    // Writing 1 again must not show the widget through the back door: the value is kept as a wish,
    // but a cell that is not displayed keeps its widget hidden.
    visible->SetValue(1.0);
    EXPECT_EQ(1.0, visible->GetValue());
    EXPECT_FALSE(widget.IsShown());
}

// Runs the same checks for ordinary and light widgets. The two ids differ because an identifier
// can be taken only once in a model.
TEST_F(CLayoutElementsTest, AWidgetsCellPublishesItsVisibleWish)
{
    CRecordingWidget knob(journal, "knob");
    CRecordingLightWidget light(journal, "light");
    Elements().OpenColumn(Element({}));
    CheckVisibleWish<Vela::GUI::CWidgetLayoutCell>(Elements(), Model(), knob, "knob1");
    // Out of the knob's cell, which is hidden by now.
    Handler().PopElement();
    CheckVisibleWish<Vela::GUI::CLightWidgetLayoutCell>(Elements(), Model(), light, "light1");
}

// A null result does not mean that there is no cell. The refused "visible" name only withholds the
// pointer; the cell is already the handler's parent cell and has published its "flex", so it still
// has to be closed like any other.
TEST_F(CLayoutElementsTest, AWidgetsCellIsOpenedEvenWhenItsVisibleWishIsRefused)
{
    CRecordingWidget knob(journal, "knob");
    Vela::DataModel::Objects::CCaptureParam taken;
    ASSERT_TRUE(Model().AddCaptureParam("knob1.visible", &taken, ISkinModel::kReferenceObject, false));
    Reference({"knob1.visible", "knob1.flex"});
    EXPECT_EQ(nullptr, Elements().CreateLayoutCell<Vela::GUI::CWidgetLayoutCell>(knob, Element({{"id", "knob1"}}),
                                                                                 C2DSize(), true, true, false));
    EXPECT_NE(nullptr, dynamic_cast<Vela::GUI::CWidgetLayoutCell*>(Handler().GetParentCell()));
    EXPECT_NE(nullptr, Find("knob1.flex"));
}

// The links carry the laid-out positions and sizes into plain parameters, where they can be read
// after the parse. They also serve as the references that get those properties published.
TEST_F(CLayoutElementsTest, AWholeSkinIsLaidOutOnceInTheBuildStep)
{
    // An unknown element is skipped, its sibling built.
    EXPECT_TRUE(Parse("<SKIN><PARAM id='x' max='1000'/><PARAM id='w' max='1000'/>"
                      "<PARAM_LINK from='inner.h_position' to='x'/><PARAM_LINK from='inner.width' to='w'/>"
                      "<PARAM id='y' max='1000'/><PARAM_LINK from='after.v_position' to='y'/>"
                      "<ROW margin='10' spacing='5' h_align='left' v_align='top'>"
                      "  <COLUMN width='30' height='40'/>"
                      "  <COLUMN id='inner' spacing='2'><ROW width='20' height='10'/><ROW width='25' height='10'/>"
                      "  </COLUMN>"
                      "</ROW>"
                      "<NO_SUCH_ELEMENT/><COLUMN id='after'/></SKIN>"));
    EXPECT_TRUE(Logged("2 0 Skipping 'NO_SUCH_ELEMENT': unknown tag"));
    // SKIN made the skin's own root cell, laid out in the build step; the one set before is unused.
    EXPECT_TRUE(journal.empty());
    ASSERT_NE(nullptr, Handler().GetRootCell());
    EXPECT_TRUE(Handler().GetRootCell()->IsLayoutActive());
    ModelObjects::CConstParam& position = *Find("inner.h_position");
    // Published before the build step laid the tree out.
    EXPECT_EQ(0.0, position.GetInfo().GetDefault());
    // Inside the row's margin, behind the first column and the spacing.
    EXPECT_EQ(35.0, position.GetValue());
    // The position counts from the row's content edge, so the margin of 10 is not in it: 30 for
    // the first column plus 5 for the spacing.
    EXPECT_EQ(35.0, Find("x")->GetValue());
    // The inner column is as wide as its widest row, 25 against 20.
    EXPECT_EQ(25.0, Find("w")->GetValue());
    // The last column stands below the row. The row's height is its tallest column, 40, with the
    // margin of 10 above and below it; the inner column needs only 10 + 2 + 10 = 22.
    EXPECT_EQ(60.0, Find("y")->GetValue());
}

// A table is a cell and becomes the parent, whereas a row only says where the next cells go. That
// is why the parent cell stays the table while a row is open.
TEST_F(CLayoutElementsTest, ATableSpacesItsColumnsAndRowsApartAndHoldsItsRowsElements)
{
    // "h_spacing" follows "spacing", "v_spacing" replaces it.
    EXPECT_TRUE(Elements().OpenTable(Element({{"margin", "2"}, {"spacing", "5"}, {"v_spacing", "8"}})));
    auto& table = dynamic_cast<CTableLayoutCell&>(*Handler().GetParentCell());
    EXPECT_EQ(&table, Handler().GetTable());
    // The second row has one cell less, so the table's width must come from its columns and not
    // from the last row built.
    for (int const cells : {2, 1})
    {
        EXPECT_TRUE(Elements().OpenTableRow(Element({})));
        EXPECT_EQ(&table, Handler().GetParentCell()) << "a row is no cell";
        for (int cell = 0; cell < cells; ++cell)
        {
            EXPECT_TRUE(Elements().OpenColumn(Element({{"width", "10"}, {"height", "10"}})));
            Handler().CloseLayout();
        }
        EXPECT_TRUE(Handler().CloseTableRow());
    }
    EXPECT_TRUE(Handler().CloseTable());
    EXPECT_EQ(nullptr, Handler().GetTable());
    EXPECT_EQ(&root, Handler().GetParentCell());

    root.SetLayoutActive(true);
    // Margin, two cells and the gap between them, and margin again: 29 wide with the horizontal
    // gap of 5, and 32 high with the vertical gap of 8.
    EXPECT_EQ(C2DSize(2 + 10 + 5 + 10 + 2, 2 + 10 + 8 + 10 + 2), table.GetSize());
}

// The height of a row cannot be read from it directly, so a cell of height 10 is aligned to its
// bottom and gives it away: y is the row height less 10. A row of 25% in a table of 200 is 50 high
// and puts the cell at 40.
TEST_F(CLayoutElementsTest, ARowsHeightIsFixedRelativeOrFlexible)
{
    struct Case
    {
        char const* name;
        CAttributeList attributes;
        int rowHeight;
    };
    // Rows of a table 200 high holding a cell 10 high.
    Case const cases[] = {
        {"automatic", {}, 10},
        {"fixed", {{"height", "30"}}, 30},
        {"a quarter of the table", {{"height", "25%"}}, 50},
        {"unreadable", {{"height", "tall"}}, 10},
        {"an unreadable percentage", {{"height", "x%"}}, 10},
        {"empty", {{"height", ""}}, 10},
        {"flex takes the free height", {{"flex", "2"}}, 200},
    };
    std::vector<CGroupLayoutCell*> cells;
    for (Case const& c : cases)
    {
        EXPECT_TRUE(Elements().OpenTable(Element({{"height", "200"}})));
        EXPECT_TRUE(Elements().OpenTableRow(Element(c.attributes)));
        EXPECT_TRUE(Elements().OpenColumn(Element({{"width", "10"}, {"height", "10"}, {"v_align", "bottom"}})));
        cells.push_back(&Top());
        Handler().CloseLayout();
        Handler().CloseTableRow();
        Handler().CloseTable();
    }
    root.SetLayoutActive(true);
    for (std::size_t index = 0; index < cells.size(); ++index)
    {
        SCOPED_TRACE(cases[index].name);
        // At the bottom of its row, measured from the row's top.
        EXPECT_EQ(cases[index].rowHeight - 10, cells[index]->GetPosition().GetY());
    }
}

// The first part covers a row without any table. The second gives the handler a root table through
// its state, as a substitute for a TABLE element, and follows which row is current.
TEST_F(CLayoutElementsTest, ARowNeedsATableAndTheRootTablesRowsGoWithTheSkin)
{
    EXPECT_FALSE(Parse("<SKIN><TABLE_ROW/></SKIN>"));
    EXPECT_TRUE(Logged("0 0 Cannot TABLE_ROW element outside a TABLE element."));

    // Lives on the test's stack and must outlast the Release below, which takes the rows out of
    // it.
    CTableLayoutCell rootTable(0, 0, 0, 0, 0, 0);
    CSkinUIElementsHandler::CHandlerState state;
    state.rootCell = &root;
    state.rootTable = &rootTable;
    Handler().SetState(state);
    EXPECT_TRUE(Elements().OpenTableRow(Element({})));
    ITableLayoutRow* const first = rootTable.GetCurrentRow();
    ASSERT_NE(nullptr, first);
    Handler().CloseTableRow();
    EXPECT_TRUE(Elements().OpenTableRow(Element({})));
    // A new row becomes the current one and closing it does not go back to the first; only the
    // state set below does that.
    EXPECT_NE(first, rootTable.GetCurrentRow());
    Handler().CloseTableRow();
    // As a collection item does: back to the row it was built in.
    state.rootTableCurrentRow = first;
    Handler().SetState(state);
    EXPECT_EQ(first, rootTable.GetCurrentRow());

    window.m_SkinData.Release();
    EXPECT_EQ(nullptr, rootTable.GetCurrentRow()) << "no row left";
}

// Both controls must start at 60 + 4 = 64, although the label of the second row is only 25 wide
// and would put its control at 29 in a row of its own. The left alignment matters: centred in a
// column of 30, the second control, 20 wide, would stand 5 further on.
TEST_F(CLayoutElementsTest, ASkinsTableLinesItsRowsControlsUpInAColumn)
{
    EXPECT_TRUE(Parse("<SKIN><PARAM id='x1' max='1000'/><PARAM id='x2' max='1000'/>"
                      "<PARAM_LINK from='knob1.h_position' to='x1'/><PARAM_LINK from='knob2.h_position' to='x2'/>"
                      "<TABLE spacing='4'>"
                      "  <TABLE_ROW><COLUMN width='60' height='10'/>"
                      "    <COLUMN id='knob1' width='30' height='30' h_align='left'/></TABLE_ROW>"
                      "  <TABLE_ROW><COLUMN width='25' height='10'/>"
                      "    <COLUMN id='knob2' width='20' height='20' h_align='left'/></TABLE_ROW>"
                      "</TABLE></SKIN>"));
    // Behind the widest label and the spacing, from the table's content edge.
    EXPECT_EQ(64.0, Find("x1")->GetValue());
    EXPECT_EQ(64.0, Find("x2")->GetValue());
}

TEST_F(CLayoutElementsTest, ATablePublishesItsPlaceAndGroupSettingsButNoLayoutOfARun)
{
    char const* const published[] = {"h_margin", "v_margin", "internal_h_align", "internal_v_align", "display",
                                     "width",    "height",   "h_align",          "v_align",          "flex"};
    char const* const absent[] = {"layout_type", "spacing", "reflow"};
    // The pattern refers to all names of the table, so a name that is missing below is one the
    // table does not offer, not one that nobody asked for.
    Reference({"t1.*"});
    EXPECT_TRUE(Elements().OpenTable(Element({{"id", "t1"}, {"margin", "3"}, {"h_align", "right"}, {"flex", "2"}})));
    for (char const* name : published)
        EXPECT_NE(nullptr, FindWritable((std::string("t1.") + name).c_str())) << name;
    for (char const* name : absent)
        EXPECT_EQ(nullptr, Model().GetAllObjects().Find((std::string("t1.") + name).c_str())) << name;
    EXPECT_EQ(3.0, Find("t1.h_margin")->GetValue());
    EXPECT_EQ(2.0, Find("t1.h_align")->GetValue());
    EXPECT_EQ(2.0, Find("t1.flex")->GetValue());

    // A refused publication of its group settings does not fail the element.
    Reference({"t2.h_margin", "t2.v_margin"});
    Vela::DataModel::Objects::CCaptureParam taken;
    ASSERT_TRUE(Model().AddCaptureParam("t2.h_margin", &taken, ISkinModel::kReferenceObject, false));
    // Unlike a row with a refused margin, the table still reports success, although its remaining
    // group settings are left unpublished.
    EXPECT_TRUE(Elements().OpenTable(Element({{"id", "t2"}})));
    Vela::Layout::IGroupLayoutCell* const opened = Handler().GetTable();
    EXPECT_EQ(opened, Handler().GetParentCell());
    EXPECT_EQ(nullptr, Find("t2.v_margin")) << "nothing published after the refusal";
}
}
}
