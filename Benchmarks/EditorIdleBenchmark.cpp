// Cost of the host's idle call into an open editor with nothing to do: one pass of the GUI
// thread's run loop (X events, timers, posted calls, drawing) of the built stereo plug-in with
// its default skin, in the test host's X11 window. Needs a display (scripts/with-xvfb).
#include "VSTTestHost/CEditorWindow.h"
#include "VSTTestHost/CHostedPlugin.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
void EditorIdlePass(benchmark::State& state)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    if (!plugin.Load(VELA_CHORUS_STEREO, error))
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
    // The skin is built and drawn before the measured passes.
    editor.Idle(500);
    for (auto _ : state)
        plugin.EditIdle();
    editor.Close();
}
BENCHMARK(EditorIdlePass);
}
