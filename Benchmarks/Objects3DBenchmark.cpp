// The 3D objects' work for one frame apart from OpenGL: the vertices and colours of a 128 × 128
// colour surface and of 1,024-position XYZ curves, handed to a drawing that only adds them up.
#include "Vela/DataModel/GUIWidgets/C3DColorSurface.h"
#include "Vela/DataModel/GUIWidgets/C3DXYZCurves.h"

#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/DataModel/Objects/CCaptureSurface.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/GUI/OpenGL/I3DDrawing.h"
#include "Vela/Math/TBinaryFunction.h"
#include "Vela/Math/TFunction.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace Vela;

// Both benchmarks set all their axes from one such info, so the surface and the two curves share
// the same ranges.
DataModel::Objects::CParamInfo MakeUnitAxis()
{
    return DataModel::Objects::CParamInfo(DataModel::Objects::kParamTypeReal, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, 0.0, 1.0, 0.0);
}

// Sums what it is given, so that none of it can be left out.
class CSummingDrawing final : public GUI::OpenGL::I3DDrawing
{
public:
    // The state calls do nothing, so a frame's time holds the object's own work and the virtual
    // calls. With Translate ignored, vertices are summed exactly as they are passed.
    void PushMatrix() override {}
    void PopMatrix() override {}
    void Translate(float, float, float) override {}
    void SetPolygonMode(EPolygonMode) override {}
    void Begin(EPrimitive) override {}
    void Color(double red, double green, double blue, double alpha) override { m_Sum += red + green + blue + alpha; }
    // A vertex at (0.5, 0.5, 0.25) adds 1.25.
    void Vertex(double x, double y, double z) override { m_Sum += x + y + z; }
    void End() override {}

    // Runs on over all iterations and is never reset; the benchmarks read it once, after their
    // loop.
    double m_Sum = 0.0;
};

void ColorSurfaceFrame(benchmark::State& state)
{
    DataModel::Objects::CParamInfo const axis = MakeUnitAxis();
    DataModel::Objects::CCaptureSurface surface;
    surface.GetWritableInfo().SetXAxisInfo(axis);
    surface.GetWritableInfo().SetYAxisInfo(axis);
    surface.GetWritableInfo().SetZAxisInfo(axis);
    // The function is a temporary that ends with this statement, so it must not be needed
    // afterwards.
    surface.SetValue(Math::TBinaryFunction<&Math::FunctionsLibrary::Product>());
    // Declared after the surface, so it is destroyed before it. Building it here keeps
    // construction out of the timing.
    DataModel::GUIWidgets::C3DColorSurface object(surface);
    // The two colours differ in red, green and blue alike.
    object.SetLowColor(0, 0, 128);
    object.SetHighColor(255, 255, 0);
    CSummingDrawing drawing;
    // Nothing changes between iterations, so each Draw starts from the same surface and colours.
    for (auto _ : state)
        object.Draw(drawing);
    // Makes the total observable, which keeps the compiler from dropping the additions. Once is
    // enough, as the total depends on every iteration.
    benchmark::DoNotOptimize(drawing.m_Sum);
}
BENCHMARK(ColorSurfaceFrame)->Unit(benchmark::kMillisecond);

void XYZCurvesFrame(benchmark::State& state)
{
    DataModel::Objects::CParamInfo const axis = MakeUnitAxis();
    DataModel::Objects::CCaptureCurve xCurve;
    DataModel::Objects::CCaptureCurve yCurve;
    for (DataModel::Objects::CCaptureCurve* curve : {&xCurve, &yCurve})
    {
        curve->GetWritableInfo().SetXAxisInfo(axis);
        curve->GetWritableInfo().SetYAxisInfo(axis);
    }
    // Only the x curve is given a function; the y curve keeps the value it was constructed with.
    xCurve.SetValue(*Math::TFunction<&Math::FunctionsLibrary::Square>::GetInstance());
    DataModel::GUIWidgets::C3DXYZCurves object(xCurve, yCurve);
    CSummingDrawing drawing;
    for (auto _ : state)
        object.Draw(drawing);
    benchmark::DoNotOptimize(drawing.m_Sum);
}
BENCHMARK(XYZCurvesFrame)->Unit(benchmark::kMicrosecond);
}
