/*
 * Builds one of each graph widget on the same curve or axis, draws it into an off-screen canvas
 * and counts which pixels changed. A table of factory lambdas lets a single loop put each widget
 * through the same steps: create, check the behaviour flag, size, draw, count. The widgets are
 * built from the fixture's members, so the fixture has to outlive them.
 */
#include "GraphTesting.h"
#include "Vela/DataModel/GUIWidgets/CGUICurveGridViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUIGrid.h"
#include "Vela/DataModel/GUIWidgets/CGUIRuler.h"
#include "Vela/DataModel/GUIWidgets/CGUIXCurveRuler.h"
#include "Vela/DataModel/GUIWidgets/CGUIYCurveRuler.h"
#include "Vela/DataModel/GUIWidgets/CXYCurvesViewer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Core::C2DSize;

// A curve over [0, 1] whose y axis ends at 0.5, so that the identity runs off the top.
class GraphWidgetsTest : public ::testing::Test
{
public:
    GraphWidgetsTest()
    {
        SetUpUnitCurve(m_Curve);
        // Set after SetUpUnitCurve so that this y range is the one left standing.
        m_Curve.GetWritableInfo().SetYAxisInfo(MakeAxis(0.0, 0.5));
    }

    Objects::CCaptureCurve m_Curve;
    Objects::CParamInfo const m_Axis = MakeAxis(0.0, 100.0);
};

TEST_F(GraphWidgetsTest, EveryGraphWidgetShowsItsDrawerOnlyInsideItsAreaAndIgnoresTheMouse)
{
    struct Case
    {
        char const* what;
        // Receives the fixture as an argument because the table's lambdas capture nothing.
        std::function<std::unique_ptr<GUI::CLightWidget>(GraphWidgetsTest&)> make;
    };
    // Each one made to reach past its area: a curve beyond its y range, grid lines ending
    // one pixel below, centred first labels, a zoomed figure.
    Case const cases[] = {
        {"curve graph", [](auto& t) { return std::make_unique<CGUICurveViewer>(t.m_Curve); }},
        {"grid",
         [](auto& t)
         {
             auto grid = std::make_unique<CGUIGrid>(t.m_Axis, t.m_Axis);
             grid->GetXConfig().SetStepsCount(5);
             grid->GetYConfig().SetStepsCount(5);
             return grid;
         }},
        {"curve grid", [](auto& t) { return std::make_unique<CGUICurveGridViewer>(t.m_Curve); }},
        {"horizontal ruler",
         [](auto& t)
         {
             auto ruler = std::make_unique<CGUIRuler>(t.m_Axis);
             ruler->GetViewerConfig().SetStepsCount(3);
             return ruler;
         }},
        {"vertical ruler",
         [](auto& t)
         {
             auto ruler = std::make_unique<CGUIRuler>(t.m_Axis);
             ruler->GetViewerConfig().SetStepsCount(3);
             ruler->GetRulerGraphics().SetOrientation(1);
             ruler->GetRulerGraphics().SetTextCentered(false);
             return ruler;
         }},
        {"x curve ruler", [](auto& t) { return std::make_unique<CGUIXCurveRuler>(t.m_Curve); }},
        {"y curve ruler", [](auto& t) { return std::make_unique<CGUIYCurveRuler>(t.m_Curve); }},
        {"XY curves",
         [](auto& t)
         {
             auto curves = std::make_unique<CXYCurvesViewer>(t.m_Curve, t.m_Curve);
             curves->GetGraphics().SetGraphStyle(CXYCurvesGraphics::kCurve);
             return curves;
         }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Destroyed at the end of each pass, before the fixture's curve and axis that it was built
        // from.
        std::unique_ptr<GUI::CLightWidget> const widget = c.make(*this);
        EXPECT_FALSE(widget->GetBehaviorFlag());
        widget->SetSize(C2DSize(60, 40));
        // The size goes to the widget but is read back from its drawer, which shows that the one
        // passes it on to the other.
        EXPECT_EQ(C2DSize(60, 40), widget->GetDrawer()->GetSize());
        // The canvas leaves 20 pixels free on each side of the 60 by 40 widget: 20 + 60 + 20 = 100
        // across and 20 + 40 + 20 = 80 down. Anything drawn past an edge lands there and is
        // counted.
        CCanvas canvas(100, 80);
        canvas.GetSurface().Translate(Core::C2DVector(20, 20));
        widget->GetRecursiveGraphics().Draw(canvas.GetSurface(), nullptr);
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x)
                if (canvas.At(x, y) != CCanvas::kMarker)
                    ++(x >= 20 && x < 80 && y >= 20 && y < 60 ? inside : outside);
        // Without this lower bound a widget that draws nothing would pass the check below.
        EXPECT_GT(inside, 20);
        EXPECT_EQ(0, outside);
    }
}
}
}
}
