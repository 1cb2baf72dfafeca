#include "GraphTesting.h"
#include "Vela/DataModel/GUIWidgets/CGUICurveGridViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUICurveViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUIXCurveRuler.h"
#include "Vela/DataModel/GUIWidgets/CGUIYCurveRuler.h"
#include "Vela/DataModel/GUIWidgets/CXYCurvesViewer.h"
#include "Vela/Math/TFunction.h"

#include <cmath>
#include <cstdint>

// Last: it includes Xlib, whose macros would rename the framework's names.
#include "PanelX11Test.h"

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunUntilTrue;

std::uint32_t constexpr kMainLine = 0x606060U;
std::uint32_t constexpr kOriginLine = 0xFFFFFFU;
std::uint32_t constexpr kCurve = 0xFFDC00U;
std::uint32_t constexpr kFigure = 0x00E0FFU;

// A grey panel 370 by 260 holding a sine over [0, 2π] in y from -0.9 to 0.9 (its peaks run off)
// with its grid of 9 × 5 positions behind it and its two rulers (5 × 5), and a circle drawn as XY
// curves of a cosine against a sine.
class GraphsX11Test : public CPanelX11Test
{
protected:
    GraphsX11Test()
        : CPanelX11Test(C2DSize(370, 260))
    {
        double const twoPi = 2.0 * std::acos(-1.0);
        m_Sine.GetWritableInfo().SetXAxisInfo(MakeAxis(0.0, twoPi));
        m_Sine.GetWritableInfo().SetYAxisInfo(MakeAxis(-0.9, 0.9));
        m_Sine.GetWritableInfo().GetWritableYAxisInfo().SetDefault(0.0);
        m_Sine.SetValue(*Math::TFunction<&Math::FunctionsLibrary::Sin>::GetInstance());
        m_Cosine.GetWritableInfo().SetXAxisInfo(MakeAxis(0.0, twoPi));
        m_Cosine.GetWritableInfo().SetYAxisInfo(MakeAxis(-1.0, 1.0));
        m_Cosine.SetValue(*Math::TFunction<&Math::FunctionsLibrary::Cos>::GetInstance());
        m_UnitSine.GetWritableInfo().SetXAxisInfo(MakeAxis(0.0, twoPi));
        m_UnitSine.GetWritableInfo().SetYAxisInfo(MakeAxis(-1.0, 1.0));
        m_UnitSine.SetValue(*Math::TFunction<&Math::FunctionsLibrary::Sin>::GetInstance());

        for (Controls::CCurveViewer* viewer :
             {&m_Grid.GetCurveViewer(), &m_XRuler.GetCurveViewer(), &m_YRuler.GetCurveViewer()})
        {
            viewer->GetXAxisConfig().SetStepsCount(9);
            viewer->GetYAxisConfig().SetStepsCount(5);
        }
        m_Grid.SetPosition({42, 10});
        m_Grid.SetSize(C2DSize(241, 151));
        m_Grid.GetGridGraphics().SetColor(CRGBColor(0x60, 0x60, 0x60));
        m_Grid.GetGridGraphics().SetOriginColor(CRGBColor(0xFF, 0xFF, 0xFF));
        m_Grid.GetGridGraphics().SetSubdivColor(CRGBColor(0x48, 0x48, 0x48));
        m_Grid.GetGridGraphics().SetXSubdivCount(1);

        m_Graph.SetPosition({42, 10});
        m_Graph.SetSize(C2DSize(241, 151));
        m_Graph.GetCurveGraphics().SetColor(CRGBColor(0xFF, 0xDC, 0x00));

        // Labels at every other line of the grid.
        m_XRuler.GetCurveViewer().GetXAxisConfig().SetStepsCount(5);
        m_XRuler.SetPosition({42, 164});
        m_XRuler.SetSize(C2DSize(241, 16));
        m_XRuler.GetRulerGraphics().SetColor(CRGBColor(0xE0, 0xE0, 0xE0));
        m_YRuler.SetPosition({0, 10});
        m_YRuler.SetSize(C2DSize(38, 151));
        m_YRuler.GetRulerGraphics().SetColor(CRGBColor(0xE0, 0xE0, 0xE0));

        m_Figure.SetPosition({292, 10});
        m_Figure.SetSize(C2DSize(71, 71));
        m_Figure.GetGraphics().SetColor(CRGBColor(0x00, 0xE0, 0xFF));
        m_Figure.GetGraphics().SetGraphStyle(CXYCurvesGraphics::kCurve);

        AddToPanel({&m_Grid, &m_Graph, &m_XRuler, &m_YRuler, &m_Figure});
    }

    // The pixels of the rectangle that differ from the panel.
    int CountDrawn(int left, int top, int width, int height) const
    {
        int count = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                count += HostPixel(x, y) != kPanel ? 1 : 0;
        return count;
    }

    Objects::CCaptureCurve m_Sine;
    Objects::CCaptureCurve m_Cosine;
    Objects::CCaptureCurve m_UnitSine;
    CGUICurveGridViewer m_Grid{m_Sine};
    CGUICurveViewer m_Graph{m_Sine};
    CGUIXCurveRuler m_XRuler{m_Sine};
    CGUIYCurveRuler m_YRuler{m_Sine};
    CXYCurvesViewer m_Figure{m_Cosine, m_UnitSine};
};

TEST_F(GraphsX11Test, TheCurveItsGridItsRulersAndAnXYFigureShowOnTheDisplay)
{
    if (!IsReady())
        return;
    ASSERT_TRUE(RunUntilTrue([&] { return HostPixel(72, 30) == kMainLine; }));
    // The graph's columns are 30 pixels apart, its rows 37 or 38; the sine's sample at
    // column 10 (x = π/12) is at row 150 - rnd((0.2588 + 0.9) / 1.8 × 150) = 53.
    ExpectPixels({
        {"the panel", 300, 200, kPanel},
        {"a main line of the grid", 72, 30, kMainLine},
        {"a subdivision line", 42 + 15, 30, 0x484848U},
        {"the horizontal origin, the value 0", 87, 85, kOriginLine},
        {"the vertical origin, drawn last", 42, 30, kOriginLine},
        {"the sine at x = π/12", 52, 63, kCurve},
        {"above the clipped peak", 102, 8, kPanel},
        {"the circle's right end", 362, 45, kFigure},
        {"the circle's top", 327, 10, kFigure},
        {"inside the circle", 327, 45, kPanel},
    });
    // Labels under the graph and at its left.
    EXPECT_GT(CountDrawn(42, 164, 241, 16), 50);
    EXPECT_GT(CountDrawn(0, 10, 38, 151), 50);
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-graphs.png"));
}
}
}
}
