// One full draw of the graph widgets' drawers on a bitmap surface: a 600 × 300 curve graph of a
// sine at 1 and 4 samples per pixel (whole and fractional pixels), its grid and two rulers, and
// 400 × 400 XY curves of a circle at 1024 and 65536 positions as dots and as one line.
#include "Vela/DataModel/Controls/CCurveViewer.h"
#include "Vela/DataModel/GUIWidgets/CCurveGraphics.h"
#include "Vela/DataModel/GUIWidgets/CGUIRulerGraphics.h"
#include "Vela/DataModel/GUIWidgets/CGridGraphics.h"
#include "Vela/DataModel/GUIWidgets/CXYCurvesGraphics.h"
#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/IDrawSurface.h"
#include "Vela/Math/TFunction.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
using namespace Vela;

// A curve of the function over [0, 2π] in x and [-1, 1] in y, the y default 0.
void SetUpCurve(DataModel::Objects::CCaptureCurve& curve, Math::IFunction const& function)
{
    double const twoPi = 2.0 * std::acos(-1.0);
    curve.GetWritableInfo().SetXAxisInfo(DataModel::Objects::CParamInfo(
        DataModel::Objects::kParamTypeReal, nullptr, nullptr, nullptr, nullptr, nullptr, 0.0, twoPi, 0.0));
    curve.GetWritableInfo().SetYAxisInfo(DataModel::Objects::CParamInfo(
        DataModel::Objects::kParamTypeReal, nullptr, nullptr, nullptr, nullptr, nullptr, -1.0, 1.0, 0.0));
    curve.SetValue(function);
}

// Arguments: samples per pixel, anti-aliased (1) or not (0).
void CurveGraphDraw(benchmark::State& state)
{
    DataModel::Objects::CCaptureCurve curve;
    SetUpCurve(curve, *Math::TFunction<&Math::FunctionsLibrary::Sin>::GetInstance());
    DataModel::Controls::CCurveViewer viewer(curve);
    DataModel::GUIWidgets::CCurveGraphics graphics(viewer);
    graphics.SetSampleRate(static_cast<float>(state.range(0)));
    graphics.SetAntiAlias(state.range(1) != 0);
    graphics.SetSize(Core::C2DSize(600, 300));
    Graphics::CDIBBitmap target(Core::C2DSize(600, 300), 32);
    std::unique_ptr<Graphics::IDrawSurface> const canvas(target.GetDrawSurface());
    for (auto _ : state)
        graphics.Draw(*canvas, nullptr);
}
BENCHMARK(CurveGraphDraw)->Args({1, 0})->Args({1, 1})->Args({4, 0})->Args({4, 1})->Unit(benchmark::kMicrosecond);

// The grid of 13 × 9 positions with one subdivision, a horizontal and a vertical ruler.
void GridAndRulersDraw(benchmark::State& state)
{
    DataModel::Objects::CCaptureCurve curve;
    SetUpCurve(curve, *Math::TFunction<&Math::FunctionsLibrary::Sin>::GetInstance());
    DataModel::Controls::CCurveViewer viewer(curve);
    viewer.GetXAxisConfig().SetStepsCount(13);
    viewer.GetYAxisConfig().SetStepsCount(9);
    DataModel::GUIWidgets::CGridGraphics grid(viewer.GetXAxisConfig(), viewer.GetYAxisConfig());
    grid.SetXSubdivCount(1);
    grid.SetYSubdivCount(1);
    grid.SetSize(Core::C2DSize(600, 300));
    DataModel::GUIWidgets::CGUIRulerGraphics xRuler(viewer.GetXAxisConfig());
    xRuler.SetSize(Core::C2DSize(600, 16));
    DataModel::GUIWidgets::CGUIRulerGraphics yRuler(viewer.GetYAxisConfig());
    yRuler.SetOrientation(1);
    yRuler.SetSize(Core::C2DSize(40, 300));
    Graphics::CDIBBitmap target(Core::C2DSize(600, 300), 32);
    std::unique_ptr<Graphics::IDrawSurface> const canvas(target.GetDrawSurface());
    for (auto _ : state)
    {
        grid.Draw(*canvas, nullptr);
        xRuler.Draw(*canvas, nullptr);
        yRuler.Draw(*canvas, nullptr);
    }
}
BENCHMARK(GridAndRulersDraw)->Unit(benchmark::kMicrosecond);

// Arguments: positions, graph style (0 dots, 1 curve).
void XYCurvesDraw(benchmark::State& state)
{
    DataModel::Objects::CCaptureCurve xCurve;
    SetUpCurve(xCurve, *Math::TFunction<&Math::FunctionsLibrary::Cos>::GetInstance());
    DataModel::Objects::CCaptureCurve yCurve;
    SetUpCurve(yCurve, *Math::TFunction<&Math::FunctionsLibrary::Sin>::GetInstance());
    DataModel::Controls::CCurveViewer xViewer(xCurve);
    DataModel::Controls::CCurveViewer yViewer(yCurve);
    DataModel::GUIWidgets::CXYCurvesGraphics graphics(xViewer, yViewer);
    graphics.SetPositionsCount(static_cast<int>(state.range(0)));
    graphics.SetGraphStyle(static_cast<DataModel::GUIWidgets::CXYCurvesGraphics::EGraphStyle>(state.range(1)));
    graphics.SetSize(Core::C2DSize(400, 400));
    Graphics::CDIBBitmap target(Core::C2DSize(400, 400), 32);
    std::unique_ptr<Graphics::IDrawSurface> const canvas(target.GetDrawSurface());
    for (auto _ : state)
        graphics.Draw(*canvas, nullptr);
}
BENCHMARK(XYCurvesDraw)
    ->Args({1024, 0})
    ->Args({1024, 1})
    ->Args({65536, 0})
    ->Args({65536, 1})
    ->Unit(benchmark::kMicrosecond);
}
