// One text drawer drawing a 24-character label into an area that fits only its first 6
// characters, into a 32-bit bitmap, in each shortening mode: 0 draws the whole text, 1 cuts
// one character per measurement, 2 abbreviates the whole text and measures once per dropped
// character on every draw.
#include "Vela/DataModel/CCaptureText.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/CTextDrawer.h"
#include "Vela/Graphics/DefaultFont.h"
#include "Vela/Graphics/IDrawSurface.h"
#include "Vela/Graphics/SurfaceFunctions.h"

#include <benchmark/benchmark.h>

#include <memory>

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
}
