// The built plug-ins' editors with their factory skin, in the test host's X11 window (needs a
// display: scripts/with-xvfb). EditOpen: the skin's loading (pre-parse, build and first layout)
// with the editor's view; FirstFrame: from EditOpen until the window shows the complete skin,
// read back after each idle pass (a few milliseconds of reading each).
#include "VSTTestHost/CEditorWindow.h"
#include "VSTTestHost/CHostedPlugin.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// How long an idle loop waits for the complete skin.
constexpr auto kFrameTimeout = std::chrono::seconds(5);

// Measures each reopening of the editor in the same host window, against the picture that the
// first opening settled on.
void FactorySkin(benchmark::State& state, char const* product, bool untilFirstFrame)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    if (!plugin.Load(product, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    VSTTestHost::CEditorWindow editor(plugin);
    if (!editor.Open(error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    editor.Idle(1000);
    std::vector<std::uint32_t> complete;
    if (!editor.GetWindow()->ReadPixels(complete))
    {
        state.SkipWithError("the window cannot be read");
        return;
    }
    std::vector<std::uint32_t> shown;
    for (auto _ : state)
    {
        plugin.EditClose();
        editor.GetWindow()->Flush();
        auto const start = std::chrono::steady_clock::now();
        bool const opened = plugin.EditOpen(editor.GetWindow()->GetHandle());
        auto end = std::chrono::steady_clock::now();
        bool framed = !untilFirstFrame;
        while (opened && !framed && end - start < kFrameTimeout)
        {
            plugin.EditIdle();
            editor.GetWindow()->Flush();
            framed = editor.GetWindow()->ReadPixels(shown) && shown == complete;
            end = std::chrono::steady_clock::now();
        }
        if (!opened || !framed)
        {
            state.SkipWithError("the editor did not show its skin");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    editor.Close();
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
