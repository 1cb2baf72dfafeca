// Time of one text label as the drawing surface draws it: the font made anew for the draw,
// the line measured, then drawn into a 32-bit bitmap with the framework's flip.
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Drawing.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/PixelFormats.h"
#include "Platform/Graphics/TextLine.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{
using namespace Platform::Graphics;

void MeasureAndDrawLabel(benchmark::State& state)
{
    int const width = 120;
    int const height = 20;
    std::vector<std::uint32_t> pixels(width * height);
    CColorSpace* const colorSpace = CreateRGBColorSpace();
    CNativeContext* const context =
        CreateContextForPixels(pixels.data(), width, height, 8, width * 4, colorSpace, kBitmapInfoPremultipliedARGB);
    Release(colorSpace);
    TranslateContext(context, 0.0, height);
    ScaleContext(context, 1.0, -1.0);
    SetTextMatrix(context, {1.0, 0.0, 0.0, -1.0, 0.0, 0.0});
    for (auto _ : state)
    {
        CNativeFont* const font = CreateFont("DejaVu Sans", 12.0);
        CTextLine* const line = CreateTextLine("Delay 12ms", {font});
        CTypographicBounds const bounds = GetLineTypographicBounds(line);
        SetTextPosition(context, 2.0, bounds.ascent);
        DrawTextLine(context, line);
        benchmark::DoNotOptimize(bounds.width);
        Release(line);
        Release(font);
    }
    state.counters["draws"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Release(context);
}
BENCHMARK(MeasureAndDrawLabel);
}
