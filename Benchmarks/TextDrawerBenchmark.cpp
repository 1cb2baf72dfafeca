// One text drawer drawing a 24-character label into an area that fits only its first 6
// characters, into a 32-bit bitmap, in each shortening mode: 0 draws the whole text, 1 cuts
// it, 2 abbreviates it, each measuring the whole text once and then a few shortenings. And a
// long text (a failed formula quoted whole, 1 KB to 1 MB) fitted into a notice-wide drawer by
// cutting and by abbreviating: the time must grow linearly with the text's length.
#include "Vela/DataModel/CCaptureText.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/CTextDrawer.h"
#include "Vela/Graphics/DefaultFont.h"
#include "Vela/Graphics/IDrawSurface.h"
#include "Vela/Graphics/SurfaceFunctions.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace
{
using namespace Vela;

char const kLabel[] = "Modulation depth (ms) LR";
char const kFittingPart[] = "Modula";

void DrawShortenedLabel(benchmark::State& state)
{
    DataModel::CCaptureText text(kLabel);
    Graphics::CTextDrawer drawer(text);
    Graphics::CTextFormat const format = drawer.GetTextFormat();
    Core::C2DSize const fits = Graphics::CalcTextSize(kFittingPart, format, 0, &Graphics::GetDefaultFont(), nullptr);
    drawer.SetAutoSize(false);
    drawer.SetSize(fits);
    drawer.SetAbbreviationMode(static_cast<int>(state.range(0)));
    Graphics::CDIBBitmap bitmap(Core::C2DSize(fits.GetWidth(), fits.GetHeight()), 32);
    std::unique_ptr<Graphics::IDrawSurface> const surface(bitmap.GetDrawSurface());
    for (auto _ : state)
    {
        drawer.Draw(*surface, nullptr);
        benchmark::ClobberMemory();
    }
    state.counters["draws"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(DrawShortenedLabel)->ArgName("mode")->Arg(0)->Arg(1)->Arg(2);

void DrawFittedLongText(benchmark::State& state, int mode)
{
    std::string text;
    for (int term = 0; text.size() < static_cast<std::size_t>(state.range(0)); ++term)
        text += "(x" + std::to_string(term) + " + ";
    text.resize(static_cast<std::size_t>(state.range(0)));
    DataModel::CCaptureText source(text.c_str());
    Graphics::CTextDrawer drawer(source);
    drawer.SetAutoSize(false);
    drawer.SetSize(Core::C2DSize(400, 20));
    drawer.SetAbbreviationMode(mode);
    Graphics::CDIBBitmap bitmap(Core::C2DSize(400, 20), 32);
    std::unique_ptr<Graphics::IDrawSurface> const surface(bitmap.GetDrawSurface());
    for (auto _ : state)
    {
        drawer.Draw(*surface, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// Texts of 1 KB to 1 MB, with the fitted slope.
void LongTextSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(DrawFittedLongText, cut, 1)->Apply(LongTextSizes);
BENCHMARK_CAPTURE(DrawFittedLongText, abbreviated, 2)->Apply(LongTextSizes);
}
