// Lines and points into a 512 × 512 bitmap, drawn in software by the bitmap's own surface
// beside the same drawn by the platform (a CDrawSurface over the same context). The grey
// bitmap's platform drawing goes through its 32-bit scratch copy at every call.
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/CDrawSurface.h"

#include "Platform/Graphics/Context.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using namespace Vela;

int constexpr kSide = 512;
int constexpr kCount = 1000;

// A curve over the whole bitmap, as a meter or curve drawing makes one.
std::vector<Core::C2DFloatPoint> MakeCurve()
{
    std::vector<Core::C2DFloatPoint> points;
    for (int i = 0; i < kCount; ++i)
    {
        float const x = float(i) * (kSide - 1) / (kCount - 1);
        points.emplace_back(x, float((i * 7919) % (kSide * 8)) / 8.0F);
    }
    return points;
}

// Lines between scattered points, some reaching outside the bitmap.
std::vector<Core::C2DPoint> MakeEnds()
{
    std::vector<Core::C2DPoint> points;
    unsigned seed = 12345;
    for (int i = 0; i < 2 * kCount; ++i)
    {
        seed = seed * 1103515245U + 12345U;
        int const x = int(seed >> 8) % (kSide + 64) - 32;
        seed = seed * 1103515245U + 12345U;
        int const y = int(seed >> 8) % (kSide + 64) - 32;
        points.emplace_back(x, y);
    }
    return points;
}

// Argument 0: bits per pixel; argument 1: 1 for the software surface, 0 for the platform's.
std::unique_ptr<Graphics::IDrawSurface> MakeSurface(Graphics::CDIBBitmap& bitmap, bool software)
{
    if (software)
        return std::unique_ptr<Graphics::IDrawSurface>(bitmap.GetDrawSurface());
    return std::make_unique<Graphics::CDrawSurface>(Platform::Graphics::Retain(bitmap.GetNativeContext()));
}

void DrawFloatPolyline(benchmark::State& state)
{
    Graphics::CDIBBitmap bitmap(Core::C2DSize(kSide, kSide), int(state.range(0)));
    std::unique_ptr<Graphics::IDrawSurface> const surface = MakeSurface(bitmap, state.range(1) != 0);
    std::vector<Core::C2DFloatPoint> const curve = MakeCurve();
    surface->SetPenColor(Graphics::CRGBColor(40, 200, 90));
    for (auto _ : state)
    {
        surface->DrawPolyline(curve.data(), int(curve.size()));
        benchmark::DoNotOptimize(bitmap.GetBits());
    }
}
BENCHMARK(DrawFloatPolyline)->ArgsProduct({{32, 8}, {1, 0}})->Unit(benchmark::kMicrosecond);

void DrawIntegerLines(benchmark::State& state)
{
    Graphics::CDIBBitmap bitmap(Core::C2DSize(kSide, kSide), int(state.range(0)));
    std::unique_ptr<Graphics::IDrawSurface> const surface = MakeSurface(bitmap, state.range(1) != 0);
    std::vector<Core::C2DPoint> const ends = MakeEnds();
    surface->SetPenColor(Graphics::CRGBColor(40, 200, 90));
    for (auto _ : state)
    {
        for (std::size_t i = 0; i + 1 < ends.size(); i += 2)
            surface->DrawLine(ends[i], ends[i + 1]);
        benchmark::DoNotOptimize(bitmap.GetBits());
    }
}
BENCHMARK(DrawIntegerLines)->ArgsProduct({{32, 8}, {1, 0}})->Unit(benchmark::kMicrosecond);
}
