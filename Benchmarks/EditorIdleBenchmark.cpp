// Cost of the host's calls into an open editor of the built stereo plug-in with its default
// skin, in the test host's X11 window: the idle call with nothing to do (one pass of the GUI
// thread's run loop: X events, timers, posted calls, drawing), and the longest host call while
// the main menu is open and the pointer moves over it. Needs a display (scripts/with-xvfb).
#include "Platform/HostWindow/CHostWindow.h"
#include "VSTTestHost/CEditorWindow.h"
#include "VSTTestHost/CHostedPlugin.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace
{
// Loads the built stereo plug-in and opens its editor; false, with the benchmark skipped for the
// reason, when either fails.
bool OpenStereoEditor(benchmark::State& state, VSTTestHost::CHostedPlugin& plugin, VSTTestHost::CEditorWindow& editor)
{
    std::string error;
    if (plugin.Load(VELA_CHORUS_STEREO, error) && editor.Open(error))
        return true;
    state.SkipWithError(error.c_str());
    return false;
}

void EditorIdlePass(benchmark::State& state)
{
    VSTTestHost::CHostedPlugin plugin;
    VSTTestHost::CEditorWindow editor(plugin);
    if (!OpenStereoEditor(state, plugin, editor))
        return;
    // The skin is built and drawn before the measured passes.
    editor.Idle(500);
    for (auto _ : state)
        plugin.EditIdle();
    editor.Close();
}
BENCHMARK(EditorIdlePass);

// One round of host calls while the main menu stays open: the pointer moves to the next row of
// the menu (highlighting it) and the host idles, sets a parameter and reads and restores its
// chunk. The counter is the longest single call over all rounds; the goal is 20 ms.
void HostCallsWithTheMainMenuOpen(benchmark::State& state)
{
    VSTTestHost::CHostedPlugin plugin;
    VSTTestHost::CEditorWindow editor(plugin);
    if (!OpenStereoEditor(state, plugin, editor))
        return;
    editor.Idle(500);
    Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
    int const shownBefore = window.CountShownScreenWindows();
    // A right click on the skin's top-left background opens the menu there.
    int constexpr kClickX = 6;
    int constexpr kClickY = 6;
    window.MovePointer(kClickX, kClickY);
    editor.Idle(30);
    window.SetButton(3, true);
    editor.Idle(30);
    window.SetButton(3, false);
    if (!editor.Idle(3000, [&] { return window.CountShownScreenWindows() > shownBefore; }))
    {
        state.SkipWithError("the main menu did not open");
        return;
    }
    std::vector<char> chunk = plugin.GetChunk(false);
    double longest = 0.0;
    auto const timed = [&longest](auto&& call)
    {
        auto const start = std::chrono::steady_clock::now();
        call();
        longest = std::max(longest,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    int row = 0;
    for (auto _ : state)
    {
        // Rows 22 pixels apart below the menu's margin, over its first eight items.
        window.MovePointer(kClickX + 40, kClickY + 15 + 22 * (row++ % 8));
        timed([&] { plugin.EditIdle(); });
        timed([&] { plugin.SetParameter(1, 0.5F); });
        timed([&] { chunk = plugin.GetChunk(false); });
        timed([&] { plugin.SetChunk(chunk, false); });
    }
    if (window.CountShownScreenWindows() <= shownBefore)
        state.SkipWithError("the main menu closed during the calls");
    state.counters["longest_call_ms"] = longest;
    window.SetKey("Escape", true);
    window.SetKey("Escape", false);
    editor.Idle(100);
    editor.Close();
}
BENCHMARK(HostCallsWithTheMainMenuOpen)->Iterations(200);
}
