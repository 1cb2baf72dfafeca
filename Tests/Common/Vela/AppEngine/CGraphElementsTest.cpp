/*
 * Parses short skins holding graph and grid elements, then checks the widgets they yield, the
 * settings those widgets took and the primitives they draw. A drawing check wraps a widget's
 * graphics in a CDrawing, whose surface keeps a record of the calls, and KindsOf, PenStyleOf and
 * PenColorsOf reduce that record to values that compare with one expectation. Tables of cases
 * either share one skin, where the widget at an index must belong to the case at that index, or
 * are parsed one by one, with the factory and the window's data emptied in between. The closing
 * test also goes the other way: it writes parameters the elements publish and reads the drawers
 * back.
 */
#include "Vela/AppEngine/SkinUI/CGraphElements.h"

#include "ElementAttributes.h"
#include "ModelReferences.h"
#include "PlotElementsTest.h"
#include "Support/NotificationCounter.h"
#include "Vela/AppEngine/CSkinModelExposure.h"
#include "Vela/DataModel/GUIWidgets/CGUICurveGridViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUIGrid.h"
#include "Vela/DataModel/GUIWidgets/CXYCurvesViewer.h"
#include "Vela/DataModel/GUIWidgets/GraphSteps.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Vela::AppEngine::Testing;
using namespace Vela::DataModel::GUIWidgets;
using Vela::Core::C2DSize;
using Vela::Graphics::CRGBColor;

// A rising line over x and y in [0, 1], and a parameter of five positions.
char const* const kModel = "<MODEL><FORMULA_CURVE id='ramp' formula='x' x_max='1' y_max='1'/>"
                           "<PARAM id='level' max='1'/><PARAM id='copy' max='10000'/></MODEL>";

// The kinds of the primitives drawn, in order, without repeats.
std::vector<std::string> KindsOf(CDrawing const& drawing)
{
    // Only neighbouring repeats are merged, so the calls line, line, points, line give line,
    // points, line. Pen style calls are skipped and don't split a run: line, pen style, line is
    // still a single line entry.
    std::vector<std::string> kinds;
    for (auto const& call : drawing.m_Surface.m_Calls)
        if (call.m_Kind != "pen style" && (kinds.empty() || kinds.back() != call.m_Kind))
            kinds.push_back(call.m_Kind);
    return kinds;
}

// Gives the first recorded style and ignores later ones. The -1 for a drawing that set no style
// keeps that case apart from style 0, which the tables expect as a real call.
int PenStyleOf(CDrawing const& drawing)
{
    auto const styles = drawing.m_Surface.Of("pen style");
    return styles.empty() ? -1 : styles.front().m_Style;
}

// Gathers each distinct pen colour as red, green, blue. A set drops order and repeats, so an
// expectation names which colours were used, not how often or on which line.
std::set<std::tuple<int, int, int>> PenColorsOf(CDrawing const& drawing)
{
    std::set<std::tuple<int, int, int>> colors;
    for (CRGBColor const& color : drawing.m_Surface.m_PenColors)
        colors.insert({color.GetRed(), color.GetGreen(), color.GetBlue()});
    return colors;
}

using CGraphElementsTest = Vela::AppEngine::Testing::CPlotElementsTest;

// Pre-parsing alone must yield the references; no element is built here.
TEST_F(CGraphElementsTest, PreParsingDeclaresTheCurvesAndAxesTheGraphsReferTo)
{
    ASSERT_TRUE(PreParse("<CURVE_GRAPH id='graph' curve_id='c1'/><CURVE_GRID curve_id='c2'/>"
                         "<XY_CURVES_GRAPH curve_id='c3' x_curve_id='cx' y_curve_id='cy'/>"
                         "<GRID x_param_info_id='px' z_param_info_id='pz' param_info_id='p'/>"));
    // The last three names are asked about but must not come back: graph is an element's own id,
    // c3 sits in a curve_id on the XY graph, which takes x_curve_id and y_curve_id, and p is a
    // param_info_id on a GRID, which takes one per axis.
    EXPECT_EQ((std::vector<std::string>{"c1", "c2", "cx", "cy", "px", "pz"}),
              Referenced(Model().GetExposure(), {"c1", "c2", "cx", "cy", "px", "pz", "graph", "c3", "p"}));
}

TEST_F(CGraphElementsTest, AGraphWithoutASizeStartsEmptyAndGrowsWithWhatItHolds)
{
    // Only an automatic side follows the 50 × 40 grid the graph holds.
    struct Case
    {
        // Attributes written on both graphs of the pass, the empty one and the one with a child.
        char const* sizes;
        // Size expected of the graph without a child, where an automatic side is 0.
        C2DSize alone;
        // Size expected of the graph around the 50 by 40 grid.
        C2DSize holding;
    };
    // With width='200' the width stays 200 although the child is only 50 wide, while the automatic
    // height goes from 0 to the child's 40. A negative or unreadable number counts as no size at
    // all, so the last row matches the first.
    Case const cases[] = {
        {"", {0, 0}, {50, 40}},
        {"width='200'", {200, 0}, {200, 40}},
        {"height='30'", {0, 30}, {50, 30}},
        {"width='-1' height='x'", {0, 0}, {50, 40}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.sizes);
        std::string const graph = std::string("<CURVE_GRAPH curve_id='ramp' ") + c.sizes;
        // The same opening tag is used twice: closed at once for the graph that stays empty, then
        // left open around the grid. The order matters below, where index 0 is the empty graph and
        // index 1 the holding one.
        ASSERT_TRUE(Parse(std::string(kModel) + "<ROW>" + graph + "/>" + graph +
                          "><CURVE_GRID curve_id='ramp' width='50' height='40'/></CURVE_GRAPH></ROW>"))
            << Report();
        std::vector<CGUICurveViewer*> const graphs = Widgets<CGUICurveViewer>();
        ASSERT_EQ(2u, graphs.size());
        EXPECT_EQ(c.alone, graphs[0]->GetSize());
        // The drawer has to have the widget's own size, or it would plot to other bounds than the
        // widget covers.
        EXPECT_EQ(c.alone, graphs[0]->GetCurveGraphics().GetSize());
        EXPECT_EQ(c.holding, graphs[1]->GetSize());
        // The next case parses a whole skin again under the same ids, and the count of two above
        // is meant for one parse, so what this pass built is dropped first.
        m_Factory.Reset();
        m_Window.m_Data.Release();
        m_Window.m_Data.m_Widgets.clear();
    }
}

TEST_F(CGraphElementsTest, CurveGraphAttributesReachItsDrawerExactlyAsWritten)
{
    struct Case
    {
        char const* attributes;
        std::vector<std::string> kinds;
        // Cases that leave this out expect style 0, and those without a colour expect black, so
        // each row states only what its attributes change.
        int penStyle = 0;
        std::tuple<int, int, int> color{0, 0, 0};
    };
    // Values are matched to the letter, and anything else falls back to the default: 'Bargraph'
    // still draws a polyline, 'no' doesn't turn anti-aliasing off, and a colour without its #
    // leaves the text colour in place. Anti-aliasing picks the float primitives, the graph style
    // picks polyline or line, and the two combine.
    Case const cases[] = {
        // Anti-aliased lines by default, in the element's text colour.
        {"", {"polyline float"}},
        {"text_color='#0000FF'", {"polyline float"}, 0, {0, 0, 255}},
        {"text_color='#0000FF' color='#FF8000'", {"polyline float"}, 0, {255, 128, 0}},
        {"color='FF8000'", {"polyline float"}},
        {"graph_style='bargraph'", {"line float"}},
        {"graph_style='Bargraph'", {"polyline float"}},
        {"anti_alias='false'", {"polyline"}},
        {"anti_alias='no'", {"polyline float"}},
        {"anti_alias='false' graph_style='bargraph'", {"line"}},
        {"pen_style='dash_dot'", {"polyline float"}, 3},
        {"pen_style='Dash'", {"polyline float"}, 0},
    };
    std::string content = kModel;
    // One graph per case in a single skin, in table order, which is what lets the loop below pair
    // graphs with cases by index.
    for (Case const& c : cases)
        content += std::string("<CURVE_GRAPH curve_id='ramp' width='40' height='20' ") + c.attributes + "/>";
    ASSERT_TRUE(Parse(content));
    std::vector<CGUICurveViewer*> const graphs = Widgets<CGUICurveViewer>();
    // Has to stop the test on a mismatch, since the loop indexes the table by the number of
    // graphs.
    ASSERT_EQ(std::size(cases), graphs.size());
    for (std::size_t index = 0; index < graphs.size(); ++index)
    {
        Case const& c = cases[index];
        SCOPED_TRACE(c.attributes);
        // Compares addresses: every graph must view the model's own curve object, not an equal
        // one.
        EXPECT_EQ(Find<ModelObjects::CConstCurve>("ramp"), &graphs[index]->GetCurveViewer().GetCurve());
        CDrawing const drawing(graphs[index]->GetCurveGraphics());
        EXPECT_EQ(c.kinds, KindsOf(drawing));
        EXPECT_EQ(c.penStyle, PenStyleOf(drawing));
        // The whole set is compared, so a single line in a second colour would fail the case.
        EXPECT_EQ((std::set<std::tuple<int, int, int>>{c.color}), PenColorsOf(drawing));
    }
}

TEST_F(CGraphElementsTest, TheCurveGraphsSampleRateComesFromTheSkin)
{
    ASSERT_TRUE(Parse(std::string(kModel) + "<CURVE_GRAPH curve_id='ramp' width='40' height='20'/>"
                                            "<CURVE_GRAPH curve_id='ramp' width='40' height='20' sample_rate='0.25'/>"
                                            "<CURVE_GRAPH curve_id='ramp' width='40' height='20' sample_rate='1e9'/>"));
    std::vector<CGUICurveViewer*> const graphs = Widgets<CGUICurveViewer>();
    ASSERT_EQ(3u, graphs.size());
    // 1, 0.25 and 1e9 all have exact float values, so these rates can be compared for equality
    // without a tolerance.
    EXPECT_EQ(1.0f, graphs[0]->GetCurveGraphics().GetSampleRate());
    EXPECT_EQ(0.25f, graphs[1]->GetCurveGraphics().GetSampleRate());
    // A sample every four pixels over 40.
    CDrawing const sparse(graphs[1]->GetCurveGraphics());
    // The curve must come as one polyline, as the points of the first one are then the points of
    // the whole graph: 40 pixels times 0.25 gives 10.
    ASSERT_EQ(1u, sparse.m_Surface.Of("polyline float").size());
    EXPECT_EQ(10u, sparse.m_Surface.Of("polyline float").front().m_Points.size());
    // The drawer bounds what the skin asks for.
    EXPECT_EQ(1e9f, graphs[2]->GetCurveGraphics().GetSampleRate());
    CDrawing const dense(graphs[2]->GetCurveGraphics());
    ASSERT_EQ(1u, dense.m_Surface.Of("polyline float").size());
    // The setting keeps the 1e9 it was given, and the limit applies only when drawing. A line of n
    // steps has n + 1 ends, hence the one added to the step limit.
    EXPECT_GE(std::size_t(Vela::DataModel::GUIWidgets::kMaxGraphSteps) + 1,
              dense.m_Surface.Of("polyline float").front().m_Points.size());
}

TEST_F(CGraphElementsTest, XYCurvesAreDotsUnlessTheSkinSaysCurve)
{
    struct Case
    {
        char const* attributes;
        std::vector<std::string> kinds;
        // 1024 is what a graph has when positions_count is missing or isn't a number, as in the
        // 'many' row.
        int positions = 1024;
    };
    Case const cases[] = {
        {"", {"points float"}},
        {"graph_style='curve'", {"polyline float"}},
        {"graph_style='Curve'", {"points float"}},
        {"graph_style='curve' anti_alias='false' positions_count='16'", {"polyline"}, 16},
        {"positions_count='many'", {"points float"}},
    };
    std::string content = kModel;
    for (Case const& c : cases)
        content += std::string("<XY_CURVES_GRAPH x_curve_id='ramp' y_curve_id='ramp' width='40' height='40' ") +
                   c.attributes + "/>";
    ASSERT_TRUE(Parse(content));
    std::vector<CXYCurvesViewer*> const graphs = Widgets<CXYCurvesViewer>();
    ASSERT_EQ(std::size(cases), graphs.size());
    for (std::size_t index = 0; index < graphs.size(); ++index)
    {
        Case const& c = cases[index];
        SCOPED_TRACE(c.attributes);
        // Both axes name the same curve, so each viewer must point to that one object.
        EXPECT_EQ(Find<ModelObjects::CConstCurve>("ramp"), &graphs[index]->GetXCurveViewer().GetCurve());
        EXPECT_EQ(Find<ModelObjects::CConstCurve>("ramp"), &graphs[index]->GetYCurveViewer().GetCurve());
        EXPECT_EQ(c.positions, graphs[index]->GetGraphics().GetPositionsCount());
        CDrawing const drawing(graphs[index]->GetGraphics());
        EXPECT_EQ(c.kinds, KindsOf(drawing));
    }
}

TEST_F(CGraphElementsTest, PenStylesAreReadExactly)
{
    struct Case
    {
        char const* text;
        int style;
    };
    // Case and trailing spaces count: 'Dash' and 'dash ' both give 0, as do an empty text and
    // 'solid'.
    Case const cases[] = {
        {"dash", 1}, {"dot", 2}, {"dash_dot", 3}, {"dash_dot_dot", 4}, {"Dash", 0}, {"dash ", 0}, {"", 0}, {"solid", 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.style, CGraphElements::ParsePenStyle(Element({{"pen_style", c.text}}), "pen_style"));
    }
    // A missing attribute must read the same as an empty one.
    EXPECT_EQ(0, CGraphElements::ParsePenStyle(Element({}), "pen_style"));
}

TEST_F(CGraphElementsTest, GridLinesTakeTheTextColourAndSubdivisionsTheMainLinesColour)
{
    using CColors = std::set<std::tuple<int, int, int>>;
    struct Case
    {
        char const* attributes;
        CColors colors;
    };
    // Each colour falls back to another: subdivisions to the main lines, main lines and origin to
    // the text colour, and that to black. With only color='#FF0000', the origin stays black while
    // main lines and subdivisions are red, so two colours are seen; adding a subdiv_color makes
    // three.
    Case const cases[] = {
        {"", {{0, 0, 0}}},
        {"text_color='#0000FF'", {{0, 0, 255}}},
        // The origin line keeps the text colour.
        {"color='#FF0000'", {{0, 0, 0}, {255, 0, 0}}},
        {"color='#FF0000' subdiv_color='#00FF00'", {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}}},
        {"text_color='#0000FF' origin_color='#FFFFFF' subdiv_color='#00FF00'",
         {{255, 255, 255}, {0, 0, 255}, {0, 255, 0}}},
    };
    // One subdivision per step is asked for so that subdivision lines exist to show their colour.
    std::string content = kModel;
    for (Case const& c : cases)
        content += std::string("<CURVE_GRID curve_id='ramp' x_positions_count='3' x_subdiv_count='1' width='40' "
                               "height='20' ") +
                   c.attributes + "/>";
    ASSERT_TRUE(Parse(content));
    std::vector<CGUICurveGridViewer*> const grids = Widgets<CGUICurveGridViewer>();
    ASSERT_EQ(std::size(cases), grids.size());
    for (std::size_t index = 0; index < grids.size(); ++index)
    {
        SCOPED_TRACE(cases[index].attributes);
        EXPECT_EQ(3, grids[index]->GetCurveViewer().GetXAxisConfig().GetStepsCount());
        CDrawing const drawing(grids[index]->GetGridGraphics());
        EXPECT_EQ(cases[index].colors, PenColorsOf(drawing));
    }
}

TEST_F(CGraphElementsTest, AGridDrawsTheLinesOfTheAxesItIsGivenAndWarnsWithoutAny)
{
    struct Case
    {
        char const* axes;
        bool vertical;
        bool horizontal;
        std::vector<std::string> warnings;
    };
    // The x axis gives the vertical lines and the y axis the horizontal ones, so leaving one out
    // removes one direction without a warning. The row that warns comes last, so its message can't
    // turn up among those of the other rows.
    Case const cases[] = {
        {"x_param_info_id='level.info' y_param_info_id='level.info'", true, true, {}},
        {"y_param_info_id='level.info'", false, true, {}},
        {"x_param_info_id='level.info'", true, false, {}},
        {"", false, false, {"GRID, not connected to any parameter information (x or y)"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.axes);
        ASSERT_TRUE(Parse(std::string(kModel) +
                          "<GRID x_positions_count='5' y_positions_count='5' width='40' "
                          "height='40' " +
                          c.axes + "/>"))
            << Report();
        EXPECT_EQ(c.warnings, Messages(Vela::Core::IMessageLog::kWarning));
        std::vector<CGUIGrid*> const grids = Widgets<CGUIGrid>();
        ASSERT_EQ(1u, grids.size());
        CDrawing const drawing(grids.front()->GetGridGraphics());
        bool vertical = false;
        bool horizontal = false;
        for (auto const& line : drawing.m_Surface.Of("line"))
        {
            // Equal x at both ends means a vertical line, equal y a horizontal one. The flags
            // gather over all lines, so one line of a direction is enough.
            vertical |= line.m_Points[0].GetX() == line.m_Points[1].GetX();
            horizontal |= line.m_Points[0].GetY() == line.m_Points[1].GetY();
        }
        EXPECT_EQ(c.vertical, vertical);
        EXPECT_EQ(c.horizontal, horizontal);
        m_Factory.Reset();
        m_Window.m_Data.Release();
        m_Window.m_Data.m_Widgets.clear();
    }
}

TEST_F(CGraphElementsTest, GraphSettingsArePublishedWhenReferredToAndDriveTheDrawers)
{
    // The links come after the elements: their ends must exist when the model closes.
    ASSERT_TRUE(Parse("<CURVE_GRAPH id='graph' curve_id='ramp' width='300' height='100'/>"
                      "<XY_CURVES_GRAPH id='xy' x_curve_id='ramp' y_curve_id='ramp' width='40' height='40'/>"
                      "<GRID id='grid' x_param_info_id='copy.info' width='40' height='40'/>"
                      "<CURVE_GRAPH curve_id='ramp'/><CURVE_GRAPH id='other' curve_id='ramp'/>"
                      "<MODEL><FORMULA_CURVE id='ramp' formula='x' x_max='1' y_max='1'/><PARAM id='copy' max='1e6'/>"
                      "<PARAM_LINK from='graph.x_extra_pixels' to='copy'/>"
                      "<PARAM_LINK from='graph.y_extra_pixels' to='copy'/>"
                      "<PARAM_LINK from='graph.anti_alias' to='copy'/>"
                      "<PARAM_LINK from='xy.graph_style' to='copy'/>"
                      "<PARAM_LINK from='xy.positions_count' to='copy'/>"
                      "<PARAM_LINK from='grid.x_extra_pixels' to='copy'/></MODEL>"))
        << Report();
    std::vector<CGUICurveViewer*> const graphs = Widgets<CGUICurveViewer>();
    // The third graph is the unnamed one between 'graph' and 'other'; 'graph' is written first and
    // so is index 0.
    ASSERT_EQ(3u, graphs.size());

    // Read-only extra pixels, following the zoom.
    auto* const xPixels = Find<ModelObjects::CConstParam>("graph.x_extra_pixels");
    auto* const yPixels = Find<ModelObjects::CConstParam>("graph.y_extra_pixels");
    ASSERT_NE(nullptr, xPixels);
    ASSERT_NE(nullptr, yPixels);
    // Found as a constant parameter but not as a writable one, which is how the read-only side
    // shows.
    EXPECT_EQ(nullptr, Find<ModelObjects::CParam>("graph.x_extra_pixels"));
    EXPECT_EQ(0.0, xPixels->GetValue());
    // The largest signed 32-bit integer.
    EXPECT_EQ(2147483647.0, xPixels->GetInfo().GetMax());
    {
        // Created before the zoom, so the change it causes is counted. At least one notification
        // is required, not an exact number.
        Vela::Testing::CNotificationCounter changes(xPixels->GetValueChangedEventProvider());
        graphs[0]->GetCurveViewer().GetXAxisConfig().SetZoom(2.0);
        // At zoom 2 the 300 pixel wide curve spans 600, which leaves 300 beyond the widget. The y
        // axis wasn't zoomed and stays at 0.
        EXPECT_EQ(300.0, xPixels->GetValue());
        EXPECT_EQ(0.0, yPixels->GetValue());
        EXPECT_LE(1, changes.GetCount());
    }
    EXPECT_NE(nullptr, Find<ModelObjects::CConstParam>("grid.x_extra_pixels"));

    // Writable drawer settings.
    auto* const antiAlias = Find<ModelObjects::CParam>("graph.anti_alias");
    ASSERT_NE(nullptr, antiAlias);
    EXPECT_EQ(1.0, antiAlias->GetValue());
    EXPECT_EQ(1.0, antiAlias->GetInfo().GetMax());
    // The write must reach the drawer at once, without a new parse.
    antiAlias->SetValue(0.0);
    EXPECT_FALSE(graphs[0]->GetCurveGraphics().IsAntiAlias());

    std::vector<CXYCurvesViewer*> const xy = Widgets<CXYCurvesViewer>();
    ASSERT_EQ(1u, xy.size());
    auto* const style = Find<ModelObjects::CParam>("xy.graph_style");
    auto* const positions = Find<ModelObjects::CParam>("xy.positions_count");
    ASSERT_NE(nullptr, style);
    ASSERT_NE(nullptr, positions);
    EXPECT_EQ(0.0, style->GetValue());
    // Style 0 is the dots an XY graph starts with and 1 is the curve; the drawing is checked
    // besides the getter, to show that the drawer acts on the new value.
    style->SetValue(1.0);
    EXPECT_EQ(CXYCurvesGraphics::kCurve, xy.front()->GetGraphics().GetGraphStyle());
    EXPECT_EQ((std::vector<std::string>{"polyline float"}), KindsOf(CDrawing(xy.front()->GetGraphics())));
    EXPECT_EQ(1024.0, positions->GetValue());
    positions->SetValue(16.0);
    EXPECT_EQ(16, xy.front()->GetGraphics().GetPositionsCount());
    // Only what the skin refers to.
    for (char const* name : {"xy.x_extra_pixels", "xy.anti_alias", "grid.y_extra_pixels", "other.x_extra_pixels"})
        EXPECT_EQ(nullptr, Model().GetAllObjects().Find(name)) << name;
}
}
}
