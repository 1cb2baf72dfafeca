// The colour maps' periodic work: one timer step of a 1000 × 300 curve-over-time map (ten new
// columns of 300 samples at the default 5 s duration) and one whole pass of a 400 × 300
// surface map (sampling every pixel, then stretching the image into a bitmap).
#include "Vela/DataModel/GUIWidgets/CGUICurveOverTimeColorMapDrawer.h"
#include "Vela/DataModel/GUIWidgets/CGUISurfaceColorMapDrawer.h"

#include "Vela/DataModel/Controls/CCurveViewer.h"
#include "Vela/DataModel/Controls/CSurfaceViewer.h"
#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/DataModel/Objects/CCaptureSurface.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/IDrawSurface.h"
#include "Vela/Math/TBinaryFunction.h"
#include "Vela/Math/TFunction.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace
{
using namespace Vela;

// Time as the curve-over-time drawer's watch reads it. It moves only when the benchmark advances
// it, so the work of a step doesn't depend on how fast the machine runs. It is never reset: when
// the library calls the benchmark function again, time goes on from where it stood.
std::uint64_t s_Now = 0;

std::uint64_t ReadClock()
{
    return s_Now;
}

DataModel::Objects::CParamInfo MakeAxis(double min, double max)
{
    return DataModel::Objects::CParamInfo(DataModel::Objects::kParamTypeReal, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, min, max, min);
}

void CurveOverTimeTick(benchmark::State& state)
{
    DataModel::Objects::CCaptureCurve curve;
    curve.GetWritableInfo().SetXAxisInfo(MakeAxis(0.0, 1.0));
    curve.GetWritableInfo().SetYAxisInfo(MakeAxis(0.0, 1.0));
    curve.SetValue(*Math::TFunction<&Math::FunctionsLibrary::Square>::GetInstance());
    DataModel::Controls::CCurveViewer viewer(curve);
    DataModel::GUIWidgets::CGUICurveOverTimeColorMapDrawer drawer(viewer, System::CPreciseCPUWatch(&ReadClock, 1, 1));
    drawer.SetSize(Core::C2DSize(1000, 300));
    // One call before the timed loop, so that whatever only the first call has to do stays out of
    // the measured steps.
    drawer.OnTimer();
    for (auto _ : state)
    {
        // The duration of 5 s over 1000 columns gives 5 ms a column, so a step of 50 ms, here
        // 50,000,000 ns, brings ten new columns. Without this step the clock would stand still
        // between calls.
        s_Now += 50000000U;
        drawer.OnTimer();
    }
}
BENCHMARK(CurveOverTimeTick);

void SurfaceMapPass(benchmark::State& state)
{
    DataModel::Objects::CCaptureSurface surface;
    surface.GetWritableInfo().SetXAxisInfo(MakeAxis(0.0, 1.0));
    surface.GetWritableInfo().SetYAxisInfo(MakeAxis(0.0, 1.0));
    // X and Y run from 0 to 1, so their difference lies between -1 and 1, the whole of this axis.
    surface.GetWritableInfo().SetZAxisInfo(MakeAxis(-1.0, 1.0));
    surface.SetValue(Math::TBinaryFunction<&Math::FunctionsLibrary::Difference>());
    DataModel::Controls::CSurfaceViewer viewer(surface);
    DataModel::GUIWidgets::CGUISurfaceColorMapDrawer drawer(viewer);
    drawer.SetLowColor(0, 0, 128);
    drawer.SetHighColor(255, 255, 0);
    drawer.SetSize(Core::C2DSize(400, 300));
    Graphics::CDIBBitmap target(Core::C2DSize(400, 300), 32);
    // Owned here and declared after the bitmap, so the surface is destroyed before the bitmap it
    // draws into.
    std::unique_ptr<Graphics::IDrawSurface> const canvas(target.GetDrawSurface());
    for (auto _ : state)
        drawer.Draw(*canvas, nullptr);
}
BENCHMARK(SurfaceMapPass)->Unit(benchmark::kMillisecond);
}
