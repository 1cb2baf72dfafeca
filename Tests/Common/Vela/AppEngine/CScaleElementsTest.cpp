/*
 * Checks what the skin elements for rulers, colour scales and colour maps turn into. A typical
 * test writes elements as text beside a small shared model, parses them, picks the built widgets
 * out of the window, and then examines their settings or draws them and looks at the recorded
 * labels and pixels. Widgets are matched to their elements by position in the window's list, so a
 * table of cases and the elements made from it have to keep the same order. The maps over time
 * also depend on the window's timers: a tick fills their history, and one test leaves the timers
 * out to follow the failure.
 */
#include "Vela/AppEngine/SkinUI/CScaleElements.h"

#include "ModelReferences.h"
#include "PlotElementsTest.h"
#include "Support/NotificationCounter.h"
#include "Vela/AppEngine/CSkinModelExposure.h"
#include "Vela/DataModel/GUIWidgets/CGUIColorScaleViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUICurveOverTimeColorMap.h"
#include "Vela/DataModel/GUIWidgets/CGUIRuler.h"
#include "Vela/DataModel/GUIWidgets/CGUISurfaceColorMap.h"
#include "Vela/DataModel/GUIWidgets/CGUIXCurveRuler.h"
#include "Vela/DataModel/GUIWidgets/CGUIYCurveRuler.h"
#include "Vela/DataModel/GUIWidgets/ColorMapSampling.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Vela::DataModel::GUIWidgets;
using namespace Vela::DataModel::GUIWidgets::Testing;
using Vela::AppEngine::Testing::CDrawing;
using Vela::AppEngine::Testing::Referenced;
using Vela::Core::C2DSize;

// A rising line over x and y in [0, 1], the surface z = x - y, and a parameter.
char const* const kModel = "<MODEL><FORMULA_CURVE id='ramp' formula='x' x_max='1' y_max='1'/>"
                           "<FORMULA_SURFACE id='difference' formula='x-y' x_max='1' y_max='1' z_min='-1' z_max='1'/>"
                           "<PARAM id='level' max='1'/></MODEL>";

// Adds to the plot fixture a way to gather the label drawers of different widget types into one
// list, so that a table mixing RULER, CURVE_XSCALE and CURVE_YSCALE can be checked by index.
class CScaleElementsTest : public Vela::AppEngine::Testing::CPlotElementsTest
{
protected:
    // The drawers of the rulers and curve scales, in element order.
    std::vector<CGUIRulerGraphics*> Rulers()
    {
        // The pointers are borrowed from the widgets and must not be used once those are gone.
        std::vector<CGUIRulerGraphics*> rulers;
        for (Vela::GUI::ILightWidget* const widget : m_Window.m_Data.m_Widgets)
        {
            // Rulers and curve scales are cast to separately, though both offer GetRulerGraphics.
            // Widgets of other types are skipped, so an index here counts rulers and curve scales,
            // not elements.
            if (auto* const ruler = dynamic_cast<CGUIRuler*>(widget))
                rulers.push_back(&ruler->GetRulerGraphics());
            else if (auto* const scale = dynamic_cast<CGUICurveRuler*>(widget))
                rulers.push_back(&scale->GetRulerGraphics());
        }
        return rulers;
    }
    void Unload()
    {
        m_Factory.Reset();
        m_Window.m_Data.Release();
        m_Window.m_Data.m_Widgets.clear();
        m_Log.Take();
    }
};

// Where the labels went, each drawn at an origin of its own.
std::vector<std::tuple<int, int, int, int>> LabelsOf(CGUIRulerGraphics& ruler)
{
    // Constructing the CDrawing does the drawing; afterwards its surface holds the recorded calls,
    // of which the "text" ones are the labels.
    CDrawing const drawing(ruler);
    std::vector<std::tuple<int, int, int, int>> labels;
    // Origin and rectangle are added because either may carry the offset: a label at origin 10
    // with a rectangle starting at 3 lands where one at origin 13 with a rectangle starting at 0
    // does, and both give 13. The text is left out, so only the layout is compared.
    for (auto const& call : drawing.m_Surface.Of("text"))
        labels.emplace_back(call.m_Origin.GetDX() + call.m_Rectangle.GetX(),
                            call.m_Origin.GetDY() + call.m_Rectangle.GetY(), call.m_Rectangle.GetWidth(),
                            call.m_Rectangle.GetHeight());
    return labels;
}

TEST_F(CScaleElementsTest, PreParsingDeclaresWhatTheScalesAndMapsShow)
{
    // Only the pre-parse runs here, so none of the ids named has to exist in a model.
    ASSERT_TRUE(PreParse("<RULER id='ruler' param_info_id='p1.info'/><COLOR_SCALE param_info_id='p2.info'/>"
                         "<CURVE_XSCALE curve_id='c1'/><CURVE_YSCALE curve_id='c2'/>"
                         "<CURVE_OVER_TIME_COLOR_MAP curve_id='c3' x_curve_id='c4'/>"
                         "<SURFACE_COLORMAP_2DPLOT surface_id='s1' curve_id='c5'/>"));
    // The last three ids of the query must not come back: an element's own id, the x_curve_id of
    // the map over time and the curve_id of the surface map are not declared as references.
    EXPECT_EQ((std::vector<std::string>{"p1.info", "p2.info", "c1", "c2", "c3", "s1"}),
              Referenced(Model().GetExposure(), {"p1.info", "p2.info", "c1", "c2", "c3", "s1", "ruler", "c4", "c5"}));
}

TEST_F(CScaleElementsTest, EachScaleReadsTheMarginAndAlignmentOfItsOwnDirection)
{
    // Two elements each, whose labels land in the same places or not.
    struct Case
    {
        char const* first;
        char const* second;
        bool same;
    };
    // A direction's own attribute wins over the plain margin, which is only a fallback: with
    // margin 4 and v_margin 2 a vertical ruler is laid out as with 2 and not as with 4. Attributes
    // of the other direction change nothing. 'Vertical' with a capital is not recognised, so that
    // ruler stays horizontal and its margin acts as h_margin. The rows with false prove that an
    // attribute has an effect at all; without them, ignoring every attribute would pass.
    Case const cases[] = {
        {"RULER orientation='vertical' margin='4'", "RULER orientation='vertical' v_margin='4'", true},
        {"RULER orientation='vertical' margin='4' v_margin='2'", "RULER orientation='vertical' v_margin='2'", true},
        {"RULER orientation='vertical' margin='4' v_margin='2'", "RULER orientation='vertical' margin='4'", false},
        {"RULER orientation='vertical' h_margin='4' text_h_align='center'", "RULER orientation='vertical'", true},
        {"RULER orientation='vertical' text_v_align='center'", "RULER orientation='vertical'", false},
        {"RULER orientation='Vertical' margin='4'", "RULER h_margin='4'", true},
        {"RULER margin='4' v_margin='8' text_v_align='center'", "RULER h_margin='4'", true},
        {"RULER margin='4'", "RULER", false},
        {"CURVE_XSCALE v_margin='4' text_v_align='center'", "CURVE_XSCALE", true},
        {"CURVE_XSCALE h_margin='4'", "CURVE_XSCALE", false},
        {"CURVE_YSCALE h_margin='4' text_h_align='center'", "CURVE_YSCALE", true},
        {"CURVE_YSCALE v_margin='4'", "CURVE_YSCALE", false},
    };
    std::string content = kModel;
    // Each case adds two neighbouring elements, so case n owns rulers 2n and 2n + 1. The common
    // tail gives every kind of count as 3, so that one text suits all three elements.
    for (Case const& c : cases)
        for (char const* element : {c.first, c.second})
            content += std::string("<") + element +
                       " param_info_id='level.info' curve_id='ramp' positions_count='3' x_positions_count='3' "
                       "y_positions_count='3' width='80' height='60'/>";
    ASSERT_TRUE(Parse(content)) << Report();
    std::vector<CGUIRulerGraphics*> const rulers = Rulers();
    // Twelve cases have to give 24 rulers. The test stops here otherwise, since the loop below
    // indexes the list without further checks.
    ASSERT_EQ(2 * std::size(cases), rulers.size());
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        Case const& c = cases[index];
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        auto const first = LabelsOf(*rulers[2 * index]);
        auto const second = LabelsOf(*rulers[2 * index + 1]);
        // Without this, two rulers that drew no labels would compare as equal and satisfy the rows
        // that expect the same layout.
        ASSERT_EQ(3u, first.size());
        EXPECT_EQ(c.same, first == second);
    }
}

TEST_F(CScaleElementsTest, ARulerIsAsHighAsItsLabelsUnlessGivenAHeightAndNeverGrowsInHeight)
{
    // Each ruler holds a grid of 50 × 90: only an automatic width follows it.
    ASSERT_TRUE(Parse(std::string(kModel) +
                      "<ROW><RULER param_info_id='level.info'/>"
                      "<RULER param_info_id='level.info'><CURVE_GRID curve_id='ramp' width='50' height='90'/></RULER>"
                      "<RULER param_info_id='level.info' height='30' width='120'>"
                      "<CURVE_GRID curve_id='ramp' width='50' height='90'/></RULER>"
                      "<RULER param_info_id='level.info' orientation='vertical' height='30'/></ROW>"))
        << Report();
    std::vector<CGUIRuler*> const rulers = Widgets<CGUIRuler>();
    ASSERT_EQ(4u, rulers.size());
    // The label height is measured on the ruler with neither content nor size instead of being
    // written as a number. It has to lie below 90, the height of the grid, or the next ruler could
    // not show that it ignores its content's height.
    int const labelHeight = rulers[0]->GetSize().GetHeight();
    EXPECT_LT(0, labelHeight);
    EXPECT_GT(90, labelHeight);
    EXPECT_EQ(0, rulers[0]->GetSize().GetWidth());
    // The width follows the grid's 50 because none was given, while the height stays that of the
    // labels.
    EXPECT_EQ(C2DSize(50, labelHeight), rulers[1]->GetSize());
    // Given sizes hold in both directions: the 90 high grid does not stretch the 30, and the 50
    // wide one does not shrink the 120. The drawer has to be given the same size as its widget.
    EXPECT_EQ(C2DSize(120, 30), rulers[2]->GetSize());
    EXPECT_EQ(C2DSize(120, 30), rulers[2]->GetRulerGraphics().GetSize());
    EXPECT_EQ(0, rulers[2]->GetRulerGraphics().GetOrientation());
    EXPECT_EQ(1, rulers[3]->GetRulerGraphics().GetOrientation());
    EXPECT_EQ(30, rulers[3]->GetSize().GetHeight());
}

TEST_F(CScaleElementsTest, RulerLabelsTakeTheValueFormatAndTheTextColour)
{
    // The second ruler has both text_color and color, to show which of the two decides.
    ASSERT_TRUE(Parse(std::string(kModel) +
                      "<RULER param_info_id='level.info' positions_count='3' width='200' text_color='#0000FF' "
                      "value_format='.2' content='{value} V'/>"
                      "<RULER param_info_id='level.info' positions_count='3' width='200' text_color='#0000FF' "
                      "color='#FF0000'/>"))
        << Report();
    std::vector<CGUIRuler*> const rulers = Widgets<CGUIRuler>();
    ASSERT_EQ(2u, rulers.size());
    CDrawing const formatted(rulers[0]->GetRulerGraphics());
    std::vector<std::string> texts;
    for (auto const& call : formatted.m_Surface.Of("text"))
        texts.push_back(call.m_Text);
    // Three positions over the range of level, which ends at 1, give 0, 0.5 and 1. The format '.2'
    // writes two decimals and the result replaces {value} in the content, so the middle one reads
    // "0.50 V".
    EXPECT_EQ((std::vector<std::string>{"0.00 V", "0.50 V", "1.00 V"}), std::vector<std::string>(texts));
    // The labels are drawn by their own text drawer; the colour reaches the canvas.
    auto const hasColour = [](CDrawing const& drawing, C2DSize size, std::uint32_t colour)
    {
        // One pixel near the colour is enough, as only the glyphs of the labels carry it and their
        // exact place does not matter here.
        for (int y = 0; y < size.GetHeight(); ++y)
            for (int x = 0; x < size.GetWidth(); ++x)
                if (IsNear(colour, drawing.m_Canvas.At(x, y)))
                    return true;
        return false;
    };
    C2DSize const size = rulers[0]->GetRulerGraphics().GetSize();
    // Equal sizes let the one size serve for scanning both canvases.
    ASSERT_EQ(size, rulers[1]->GetRulerGraphics().GetSize());
    EXPECT_TRUE(hasColour(formatted, size, Opaque(0, 0, 255)));
    CDrawing const red(rulers[1]->GetRulerGraphics());
    // Red has to be found and blue must be missing: color takes precedence over text_color when
    // both are given.
    EXPECT_TRUE(hasColour(red, size, Opaque(255, 0, 0)));
    EXPECT_FALSE(hasColour(red, size, Opaque(0, 0, 255)));
}

TEST_F(CScaleElementsTest, AColourScaleRunsFromBlackToWhiteUnlessToldAndTurnsOnlyForVertical)
{
    struct Case
    {
        char const* attributes;
        int orientation;
        std::uint32_t low;
        std::uint32_t high;
    };
    // A colour without its leading '#' is not accepted, so 'FF0000' leaves the low end black. The
    // orientation is compared exactly: 'vertical' turns the scale, 'Vertical' does not.
    Case const cases[] = {
        {"", 0, Opaque(0, 0, 0), Opaque(255, 255, 255)},
        {"low_color='#FF0000' high_color='#0000FF'", 0, Opaque(255, 0, 0), Opaque(0, 0, 255)},
        {"low_color='FF0000'", 0, Opaque(0, 0, 0), Opaque(255, 255, 255)},
        {"orientation='Vertical'", 0, Opaque(0, 0, 0), Opaque(255, 255, 255)},
        {"orientation='vertical'", 1, Opaque(0, 0, 0), Opaque(255, 255, 255)},
    };
    std::string content = kModel;
    for (Case const& c : cases)
        content += std::string("<COLOR_SCALE param_info_id='level.info' width='40' height='40' ") + c.attributes + "/>";
    ASSERT_TRUE(Parse(content)) << Report();
    std::vector<CGUIColorScaleViewer*> const scales = Widgets<CGUIColorScaleViewer>();
    ASSERT_EQ(std::size(cases), scales.size());
    for (std::size_t index = 0; index < scales.size(); ++index)
    {
        Case const& c = cases[index];
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(c.orientation, scales[index]->GetColorScaleGraphics().GetOrientation());
        CDrawing const drawing(scales[index]->GetColorScaleGraphics());
        // Low at the left, or at the bottom of a vertical scale.
        bool const vertical = c.orientation == 1;
        // In the 40 × 40 scale the pixels lie at the two ends, 0 and 39, of the running direction
        // and at 20, the middle, of the other. As y counts downwards, the low end of a vertical
        // scale is (20, 39) and the high end (20, 0).
        EXPECT_TRUE(IsNear(c.low, drawing.m_Canvas.At(vertical ? 20 : 0, vertical ? 39 : 20)));
        EXPECT_TRUE(IsNear(c.high, drawing.m_Canvas.At(vertical ? 20 : 39, vertical ? 0 : 20)));
    }
}

TEST_F(CScaleElementsTest, TheSurfaceMapTakesItsColoursAndOrientationAndPublishesItsExtraPixels)
{
    // The maps stand before the model that defines their surface, so this also covers a reference
    // to an object declared later. The link at the end refers to a parameter that the first map
    // itself publishes.
    ASSERT_TRUE(Parse("<SURFACE_COLORMAP_2DPLOT id='map' surface_id='difference' width='300' height='40'/>"
                      "<SURFACE_COLORMAP_2DPLOT surface_id='difference' width='40' height='40' low_color='#FF0000' "
                      "high_color='#0000FF' orientation='Vertical'/>"
                      "<SURFACE_COLORMAP_2DPLOT surface_id='difference' width='40' height='40' "
                      "orientation='vertical' anti_alias='false' sample_rate='0.5'/>" +
                      std::string(kModel) +
                      "<MODEL><PARAM id='copy' max='1e6'/><PARAM_LINK from='map.x_extra_pixels' to='copy'/></MODEL>"))
        << Report();
    std::vector<CGUISurfaceColorMap*> const maps = Widgets<CGUISurfaceColorMap>();
    ASSERT_EQ(3u, maps.size());
    // Comparing addresses shows that the map views the model's own surface and not another one
    // with the same formula.
    EXPECT_EQ(Find<ModelObjects::CConstSurface>("difference"), &maps[0]->GetSurfaceViewer().GetSurface());
    EXPECT_TRUE(maps[0]->GetColorMapDrawer().GetAntiAlias());
    EXPECT_EQ(1.0f, maps[0]->GetColorMapDrawer().GetSampleRate());
    EXPECT_EQ(0, maps[1]->GetColorMapDrawer().GetOrientation());
    EXPECT_EQ(1, maps[2]->GetColorMapDrawer().GetOrientation());
    EXPECT_FALSE(maps[2]->GetColorMapDrawer().GetAntiAlias());
    EXPECT_EQ(0.5f, maps[2]->GetColorMapDrawer().GetSampleRate());
    // The top left is z = -1, the bottom right z = 1.
    CDrawing const colours(maps[1]->GetColorMapDrawer());
    // With x growing to the right and y upwards, the top left pixel has x near 0 and y near 1,
    // which gives x - y = -1 and the low colour. The bottom right has them the other way round,
    // which gives 1 and the high colour.
    EXPECT_TRUE(IsNear(Opaque(255, 0, 0), colours.m_Canvas.At(0, 0)));
    EXPECT_TRUE(IsNear(Opaque(0, 0, 255), colours.m_Canvas.At(39, 39)));

    auto* const pixels = Find<ModelObjects::CConstParam>("map.x_extra_pixels");
    ASSERT_NE(nullptr, pixels);
    // Nothing links from the y parameter, and it must not exist; the x parameter, which has a
    // link, must.
    EXPECT_EQ(nullptr, Model().GetAllObjects().Find("map.y_extra_pixels"));
    EXPECT_EQ(0.0, pixels->GetValue());
    // The counter has to be attached before the zoom changes, or it would miss the notification.
    Vela::Testing::CNotificationCounter changes(pixels->GetValueChangedEventProvider());
    maps[0]->GetSurfaceViewer().GetXAxisConfig().SetZoom(2.0);
    // At zoom 2 the 300 pixel wide map shows half of a 600 pixel axis, which leaves 300 beyond its
    // edge. At zoom 1 nothing was left over, hence the 0 above.
    EXPECT_EQ(300.0, pixels->GetValue());
    EXPECT_LE(1, changes.GetCount());
}

TEST_F(CScaleElementsTest, TheCurveOverTimeMapRunsOnTheModelsTimersForFiveSecondsUnlessTold)
{
    // The member defaults are the values expected when an attribute is missing or not understood,
    // so a row spells out only what differs.
    struct Case
    {
        char const* attributes;
        int duration = 5000;
        bool paused = false;
        int orientation = 0;
    };
    // Only 'true' pauses the map, 'yes' does not. A duration that is no number falls back to 5000,
    // and 'Vertical' again leaves the orientation at 0.
    Case const cases[] = {
        {""},
        {"paused='yes'"},
        {"paused='true'", 5000, true},
        {"duration_ms='100' orientation='vertical'", 100, false, 1},
        {"duration_ms='soon' orientation='Vertical'"},
    };
    std::string content = kModel;
    for (Case const& c : cases)
        content +=
            std::string("<CURVE_OVER_TIME_COLOR_MAP curve_id='ramp' width='40' height='20' ") + c.attributes + "/>";
    ASSERT_TRUE(Parse(content)) << Report();
    std::vector<CGUICurveOverTimeColorMap*> const maps = Widgets<CGUICurveOverTimeColorMap>();
    ASSERT_EQ(std::size(cases), maps.size());
    // One timer each, at the widget's pace.
    EXPECT_EQ(std::size(cases), m_Window.m_Timers.periods.size());
    for (auto const& timer : m_Window.m_Timers.periods)
        EXPECT_EQ(50, timer.second);
    for (std::size_t index = 0; index < maps.size(); ++index)
    {
        Case const& c = cases[index];
        SCOPED_TRACE(c.attributes);
        auto& drawer = maps[index]->GetColorMapDrawer();
        EXPECT_EQ(Find<ModelObjects::CConstCurve>("ramp"), &maps[index]->GetCurveViewer().GetCurve());
        EXPECT_EQ(c.duration, drawer.GetDuration());
        EXPECT_EQ(c.paused, drawer.IsPaused());
        EXPECT_EQ(c.orientation, drawer.GetOrientation());
    }
    // The map's history follows the ticks of the model's timers.
    m_Window.m_Timers.Tick();
    // One tick gives the running map a history bitmap of its own 40 × 20. Map 2 is the paused one:
    // the same tick leaves its bitmap at the default size.
    EXPECT_EQ(C2DSize(40, 20), maps[0]->GetColorMapDrawer().GetHistoryBitmap().GetSize());
    EXPECT_EQ(C2DSize(), maps[2]->GetColorMapDrawer().GetHistoryBitmap().GetSize());
}

TEST_F(CScaleElementsTest, TheMapsAxesComeWithTheirPrefixesAndItsPauseIsPublished)
{
    ASSERT_TRUE(
        Parse("<CURVE_OVER_TIME_COLOR_MAP id='map' curve_id='ramp' width='40' height='20' y_positions_count='4' "
              "z_zoom='2' x_positions_count='7'/>" +
              std::string(kModel) +
              "<MODEL><PARAM id='copy' max='1e6'/><PARAM_LINK from='map.paused' to='copy'/>"
              "<PARAM_LINK from='map.y_extra_pixels' to='copy'/></MODEL>"))
        << Report();
    std::vector<CGUICurveOverTimeColorMap*> const maps = Widgets<CGUICurveOverTimeColorMap>();
    ASSERT_EQ(1u, maps.size());
    Vela::DataModel::Controls::CCurveViewer& viewer = maps.front()->GetCurveViewer();
    // The prefixes are those of the map, not of the curve viewer: y_ sets the viewer's x axis and
    // z_ its y axis, which carries the curve's values. The x_positions_count of 7 must reach
    // neither, so the steps are 4 and, where none were given, -1.
    EXPECT_EQ(4, viewer.GetXAxisConfig().GetStepsCount());
    EXPECT_EQ(2.0, viewer.GetYAxisConfig().GetZoom());
    EXPECT_EQ(-1, viewer.GetYAxisConfig().GetStepsCount());

    // The pause is looked up as a writable parameter because it is set below; the extra pixels are
    // only read and are looked up as constant.
    auto* const paused = Find<ModelObjects::CParam>("map.paused");
    ASSERT_NE(nullptr, paused);
    EXPECT_EQ(0.0, paused->GetValue());
    EXPECT_EQ(Vela::DataModel::Objects::kParamTypeBoolean, paused->GetInfo().GetType());
    // ValueToText hands back an array that the caller frees with delete[]. Starting from null
    // makes the comparison fail cleanly if no text is set, and delete[] accepts null.
    char* text = nullptr;
    paused->GetInfo().GetValueToText()->ValueToText(1.0, text);
    EXPECT_STREQ("paused", text);
    delete[] text;
    // Writing the parameter has to reach the drawer in both directions, pausing with 1 and
    // resuming with 0.
    paused->SetValue(1.0);
    EXPECT_TRUE(maps.front()->GetColorMapDrawer().IsPaused());
    EXPECT_EQ(1.0, paused->GetValue());
    paused->SetValue(0.0);
    EXPECT_FALSE(maps.front()->GetColorMapDrawer().IsPaused());
    // The value axis is zoomed twice along the map's height.
    auto* const pixels = Find<ModelObjects::CConstParam>("map.y_extra_pixels");
    ASSERT_NE(nullptr, pixels);
    // Twice the height of 20 is 40, of which 20 do not fit. The x counterpart has no link and so
    // must not exist.
    EXPECT_EQ(20.0, pixels->GetValue());
    EXPECT_EQ(nullptr, Model().GetAllObjects().Find("map.x_extra_pixels"));
}

TEST_F(CScaleElementsTest, AHugeSampleRateLeavesTheMapsWithinTheirBound)
{
    ASSERT_TRUE(Parse(std::string(kModel) +
                      // Two columns keep the sampling short; the rows follow the rate.
                      "<SURFACE_COLORMAP_2DPLOT surface_id='difference' width='4' height='2' sample_rate='1e9' "
                      "x_positions_count='2'/>"
                      "<CURVE_OVER_TIME_COLOR_MAP curve_id='ramp' width='4' height='2' sample_rate='1e9'/>"))
        << Report();
    std::vector<CGUISurfaceColorMap*> const surfaces = Widgets<CGUISurfaceColorMap>();
    std::vector<CGUICurveOverTimeColorMap*> const histories = Widgets<CGUICurveOverTimeColorMap>();
    ASSERT_EQ(1u, surfaces.size());
    ASSERT_EQ(1u, histories.size());
    // The drawer reports the rate as it was given; the limit applies to the bitmap's size.
    // Unlimited, 4 × 2 pixels at 1e9 would ask for 4e9 × 2e9 samples, and the first of these does
    // not even fit a 32-bit int.
    EXPECT_EQ(1e9f, surfaces.front()->GetColorMapDrawer().GetSampleRate());
    CDrawing const drawing(surfaces.front()->GetColorMapDrawer());
    C2DSize const sampled = surfaces.front()->GetColorMapDrawer().GetBitmap().GetSize();
    EXPECT_GE(kMaxColorMapSamples, sampled.GetWidth());
    // The rows follow the rate and so end exactly at the bound, while the columns, held down by
    // x_positions_count, only have to stay within it.
    EXPECT_EQ(kMaxColorMapSamples, sampled.GetHeight());
    m_Window.m_Timers.Tick();
    C2DSize const history = histories.front()->GetColorMapDrawer().GetHistoryBitmap().GetSize();
    EXPECT_GE(kMaxColorMapSamples, history.GetWidth());
    EXPECT_GE(kMaxColorMapSamples, history.GetHeight());
}

TEST_F(CScaleElementsTest, WithoutTimersTheMapIsNotBuiltAndTheSkinFailsWithWhatFollowsBuilt)
{
    // This test needs a window without timers, so it sets up its own objects in place of the
    // fixture's. The log comes first because the others are given its address and, being destroyed
    // in reverse order, are gone before it.
    Vela::Testing::CRecordingMessageLog log;
    CSkinParser parser{&log};
    Vela::AppEngine::Testing::CPlotSkinWindow window{&log, false};
    CSkinUIFactory factory{&log, parser, window, Vela::GUI::CResourcesManager::GetInstance()};
    std::string const path = m_Folder / "timeless.xml";
    Vela::Testing::WriteFileText(path, std::string("<SKIN>") + kModel +
                                           "<ROW><CURVE_OVER_TIME_COLOR_MAP curve_id='ramp'>"
                                           "<COLOR_SCALE param_info_id='level.info'/></CURVE_OVER_TIME_COLOR_MAP>"
                                           "<COLOR_SCALE param_info_id='level.info' width='40' height='10'/>"
                                           "<COLOR_SCALE param_info_id='level.info' width='40' height='10'/>"
                                           "</ROW></SKIN>");
    EXPECT_FALSE(factory.Parse(path.c_str()));
    std::vector<std::string> errors;
    // The log keeps "type level text", so the four characters "0 0 " mark a message of type 0 at
    // level 0, and cutting them off leaves the bare text. Messages of other types or levels are
    // not compared.
    for (std::string const& message : log.Take())
        if (message.rfind("0 0 ", 0) == 0)
            errors.push_back(message.substr(4));
    EXPECT_EQ((std::vector<std::string>{
                  "Cannot create curve-over-time colour map, the model has no timer provider.",
                  "Fatal error: skin parsing failed",
              }),
              errors);
    // What the map would have held has no parent; the scales after it go where they would
    // have: into the skin's background, side by side in the row.
    std::vector<CGUIColorScaleViewer*> scales;
    // The window lists the scale without a parent too. In element order, index 0 is the one nested
    // in the map and 1 and 2 are those that follow it.
    for (Vela::GUI::ILightWidget* const widget : window.m_Data.m_Widgets)
        if (auto* const scale = dynamic_cast<CGUIColorScaleViewer*>(widget))
            scales.push_back(scale);
    ASSERT_EQ(3u, scales.size());
    EXPECT_EQ(nullptr, scales[0]->GetParent());
    for (std::size_t index : {1u, 2u})
        EXPECT_EQ(window.m_Data.m_Widgets.front(), scales[index]->GetParent()) << index;
    EXPECT_EQ(scales[1]->GetPosition().GetY(), scales[2]->GetPosition().GetY());
    // The first of the two scales is 40 wide, so the second starts 40 further right at the same
    // height. A gap left for the missing map would not show here, only one between the two.
    EXPECT_EQ(scales[1]->GetPosition().GetX() + 40, scales[2]->GetPosition().GetX());
}
}
}
