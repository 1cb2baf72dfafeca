// The built plug-ins' editors with their factory skin, in the test host's X11 window (needs a
// display: scripts/with-xvfb). EditOpen: the skin's loading (pre-parse, build and first layout)
// with the editor's view; FirstFrame: from EditOpen until the window shows the complete skin,
// read back after each idle pass (a few milliseconds of reading each).
#include "EditorReopenings.h"

#include "VSTTestHost/CHostedPlugin.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
void FactorySkin(benchmark::State& state, char const* product, bool untilFirstFrame)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    if (!plugin.Load(product, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    MeasureEditorReopenings(state, plugin, untilFirstFrame);
}

BENCHMARK_CAPTURE(FactorySkin, StereoEditOpen, VELA_CHORUS_STEREO, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(FactorySkin, MonoEditOpen, VELA_CHORUS_MONO, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(FactorySkin, StereoFirstFrame, VELA_CHORUS_STEREO, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(FactorySkin, MonoFirstFrame, VELA_CHORUS_MONO, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
}
