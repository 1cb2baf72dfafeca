// Cost of the host's calls into an open editor of the built stereo plug-in with its default
// skin, in the test host's X11 window: the idle call with nothing to do (one pass of the GUI
// thread's run loop: X events, timers, posted calls, drawing), the longest host call while the
// main menu or a settings dialog is open and the pointer moves over it, and the longest idle
// call while the presets menu's commands run, the first idle call after effEditOpen and the
// longest idle call while "Preset Settings..." opens. Needs a display (scripts/with-xvfb).
#include "Platform/HostWindow/CHostWindow.h"
#include "VSTTestHost/CEditorWindow.h"
#include "VSTTestHost/CHostedPlugin.h"

#include "ForkedRuns.h"
#include "ScratchHome.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The preset commands write the user presets folder: a scratch one, not the user's.
CScratchHome const s_Home;

// Loads the built stereo plug-in and opens its editor on a painted desktop; the skin is then
// built and drawn before anything is measured. False, with the benchmark skipped for the
// reason, when either fails.
bool OpenStereoEditor(benchmark::State& state, VSTTestHost::CHostedPlugin& plugin, VSTTestHost::CEditorWindow& editor)
{
    std::string error;
    if (plugin.Load(VELA_CHORUS_STEREO, error) && editor.Open(error))
    {
        editor.GetWindow()->PaintDesktop();
        editor.Idle(500);
        return true;
    }
    state.SkipWithError(error.c_str());
    return false;
}

void EditorIdlePass(benchmark::State& state)
{
    VSTTestHost::CHostedPlugin plugin;
    VSTTestHost::CEditorWindow editor(plugin);
    if (!OpenStereoEditor(state, plugin, editor))
        return;
    for (auto _ : state)
        plugin.EditIdle();
    editor.Close();
}
BENCHMARK(EditorIdlePass);

// The main menu ends with "Preset Settings...", "Global Settings...", the user manual, the legal
// information and About: the settings are that many items above its end.
int constexpr kPresetSettingsAboveTheEnd = 5;
int constexpr kGlobalSettingsAboveTheEnd = 4;

// A right click on the skin's top-left background opens the main menu there.
int constexpr kMenuX = 6;
int constexpr kMenuY = 6;

// Opens the main menu; false, with the benchmark skipped, when it does not show.
bool OpenMainMenu(benchmark::State& state, VSTTestHost::CEditorWindow& editor, int shownBefore)
{
    Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
    window.MovePointer(kMenuX, kMenuY);
    editor.Idle(30);
    window.SetButton(3, true);
    editor.Idle(30);
    window.SetButton(3, false);
    if (editor.Idle(3000, [&] { return window.CountShownScreenWindows() > shownBefore; }))
        return true;
    state.SkipWithError("the main menu did not open");
    return false;
}

void PressKey(VSTTestHost::CEditorWindow& editor, char const* key)
{
    editor.GetWindow()->SetKey(key, true);
    editor.Idle(20);
    editor.GetWindow()->SetKey(key, false);
    editor.Idle(20);
}

// Each round moves the pointer (movePointer(round)), then the host idles, sets a parameter and
// reads and restores its chunk; the counter is the longest single call over all rounds, the
// goal 20 ms. What is open must stay open throughout.
template <class Mover>
void TimeHostCalls(benchmark::State& state, VSTTestHost::CHostedPlugin& plugin, VSTTestHost::CEditorWindow& editor,
                   int shownBefore, Mover const& movePointer)
{
    Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
    std::vector<char> chunk = plugin.GetChunk(false);
    double longest = 0.0;
    auto const timed = [&longest](auto&& call)
    {
        auto const start = std::chrono::steady_clock::now();
        call();
        longest = std::max(longest,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    int round = 0;
    for (auto _ : state)
    {
        movePointer(round++);
        timed([&] { plugin.EditIdle(); });
        timed([&] { plugin.SetParameter(1, 0.5F); });
        timed([&] { chunk = plugin.GetChunk(false); });
        timed([&] { plugin.SetChunk(chunk, false); });
    }
    if (window.CountShownScreenWindows() <= shownBefore)
        state.SkipWithError("the menu or dialog closed during the calls");
    state.counters["longest_call_ms"] = longest;
    window.SetKey("Escape", true);
    window.SetKey("Escape", false);
    editor.Idle(100);
}

// The main menu stays open while the pointer highlights its rows.
void HostCallsWithTheMainMenuOpen(benchmark::State& state)
{
    VSTTestHost::CHostedPlugin plugin;
    VSTTestHost::CEditorWindow editor(plugin);
    if (!OpenStereoEditor(state, plugin, editor))
        return;
    int const shownBefore = editor.GetWindow()->CountShownScreenWindows();
    if (!OpenMainMenu(state, editor, shownBefore))
        return;
    // Rows 22 pixels apart below the menu's margin, over its first eight items.
    Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
    TimeHostCalls(state, plugin, editor, shownBefore,
                  [&window](int round) { window.MovePointer(kMenuX + 40, kMenuY + 15 + 22 * (round % 8)); });
    editor.Close();
}
BENCHMARK(HostCallsWithTheMainMenuOpen)->Iterations(200);

// The "Global Settings..." dialog stays open while the pointer crosses it: its tabs, list and
// buttons in the screen's middle, where it shows.
void HostCallsWithASettingsDialogOpen(benchmark::State& state)
{
    VSTTestHost::CHostedPlugin plugin;
    VSTTestHost::CEditorWindow editor(plugin);
    if (!OpenStereoEditor(state, plugin, editor))
        return;
    Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
    int const shownBefore = window.CountShownScreenWindows();
    if (!OpenMainMenu(state, editor, shownBefore))
        return;
    for (int item = 0; item < kGlobalSettingsAboveTheEnd; ++item)
        PressKey(editor, "Up");
    PressKey(editor, "Return");
    if (!editor.Idle(3000, [&] { return window.CountShownScreenWindows() > shownBefore; }))
    {
        state.SkipWithError("the settings dialog did not open");
        return;
    }
    // A grid of 20 by 10 points 30 pixels apart around the dialog's middle.
    TimeHostCalls(state, plugin, editor, shownBefore,
                  [&window](int round)
                  {
                      window.MovePointerOnScreen(window.GetScreenWidth() / 2 - 300 + 30 * (round % 20),
                                                 window.GetScreenHeight() / 2 - 150 + 30 * (round / 20 % 10));
                  });
    editor.Close();
}
BENCHMARK(HostCallsWithASettingsDialogOpen)->Iterations(200);
}

namespace
{
// The host's idle calls: each one timed, at the test host's rate.
class CTimedIdles
{
public:
    explicit CTimedIdles(VSTTestHost::CEditorWindow& editor)
        : m_Editor(editor)
    {
    }

    void Run(int calls)
    {
        for (int call = 0; call < calls; ++call)
        {
            auto const start = std::chrono::steady_clock::now();
            m_Editor.IdleOnce();
            double const took =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            m_Longest = std::max(m_Longest, took);
            m_Slow += took > kSlowMilliseconds ? 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(1000 / VSTTestHost::CEditorWindow::kIdleRate));
        }
    }

    // A key pressed and let go over the editor, the idle calls between timed.
    void Press(char const* key)
    {
        m_Editor.GetWindow()->SetKey(key, true);
        Run(3);
        m_Editor.GetWindow()->SetKey(key, false);
        Run(3);
    }

    // The longest call and the count of calls over the goal, as the benchmark's counters.
    void Report(benchmark::State& state) const
    {
        state.counters["longest_idle_ms"] = m_Longest;
        state.counters["idles_over_12_ms"] = m_Slow;
    }

private:
    // The goal for any one idle call.
    static constexpr double kSlowMilliseconds = 12.0;

    VSTTestHost::CEditorWindow& m_Editor;
    double m_Longest = 0.0;
    int m_Slow = 0;
};

// The main menu's first item is the presets sub-menu; its last two items are "Save As Default"
// and "Reset Default". Down stops at a menu's last item, so more presses than items reach it.
int constexpr kPastThePresetsMenusEnd = 16;

// Chooses the presets sub-menu's item that many rows above its end from the opened main menu.
void ChooseFromThePresetsMenusEnd(CTimedIdles& idles, int rowsAboveTheEnd)
{
    idles.Press("Down");
    idles.Press("Right");
    for (int row = 0; row < kPastThePresetsMenusEnd; ++row)
        idles.Press("Down");
    for (int row = 0; row < rowsAboveTheEnd; ++row)
        idles.Press("Up");
    idles.Press("Return");
}

// Each round chooses "Save As Default", then "Reset Default", through the keyboard, as a user
// does: the longest effEditIdle call over all rounds, from the menu's opening to half a second
// after each command (the goal 12 ms), and the count of calls over 12 ms. No box may show (a
// failed save tells it in one).
void PresetCommandsIdle(benchmark::State& state)
{
    VSTTestHost::CHostedPlugin plugin;
    VSTTestHost::CEditorWindow editor(plugin);
    if (!OpenStereoEditor(state, plugin, editor))
        return;
    CTimedIdles idles(editor);
    Platform::HostWindow::CHostWindow const& window = *editor.GetWindow();
    int const shownBefore = window.CountShownScreenWindows();
    int const kCallsAfterACommand = VSTTestHost::CEditorWindow::kIdleRate / 2;
    for (auto _ : state)
    {
        for (int const rowsAboveTheEnd : {1, 0})
        {
            if (!OpenMainMenu(state, editor, shownBefore))
                return;
            ChooseFromThePresetsMenusEnd(idles, rowsAboveTheEnd);
            idles.Run(kCallsAfterACommand);
            if (window.CountShownScreenWindows() != shownBefore)
            {
                state.SkipWithError("a menu or box stayed open after a preset command");
                return;
            }
        }
    }
    idles.Report(state);
    editor.Close();
}
BENCHMARK(PresetCommandsIdle)->Iterations(10)->Unit(benchmark::kMillisecond);
}

namespace
{
// Each round opens the editor in a new host window and times the first effEditIdle, the pass
// that draws the opened skin first: the median and the longest over the rounds (the goal
// 12 ms). The first round is the process's first opening.
void FirstIdleAfterOpen(benchmark::State& state)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    if (!plugin.Load(VELA_CHORUS_STEREO, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> firstIdles;
    for (auto _ : state)
    {
        VSTTestHost::CEditorWindow editor(plugin);
        if (!editor.Open(error))
        {
            state.SkipWithError(error.c_str());
            return;
        }
        editor.GetWindow()->PaintDesktop();
        auto const start = std::chrono::steady_clock::now();
        plugin.EditIdle();
        firstIdles.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        editor.Idle(200);
        editor.Close();
    }
    state.counters["first_idle_ms"] = Median(firstIdles);
    state.counters["longest_first_idle_ms"] = *std::max_element(firstIdles.begin(), firstIdles.end());
}
BENCHMARK(FirstIdleAfterOpen)->Iterations(20)->Unit(benchmark::kMillisecond);

// Each round chooses "Preset Settings..." from the main menu through the keyboard, as a user
// does, then closes the dialog with Escape: the longest effEditIdle call from the choice until
// half a second after it (the goal 12 ms), and the count of calls over 12 ms.
void PresetSettingsOpeningIdle(benchmark::State& state)
{
    VSTTestHost::CHostedPlugin plugin;
    VSTTestHost::CEditorWindow editor(plugin);
    if (!OpenStereoEditor(state, plugin, editor))
        return;
    Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
    int const shownBefore = window.CountShownScreenWindows();
    CTimedIdles idles(editor);
    for (auto _ : state)
    {
        if (!OpenMainMenu(state, editor, shownBefore))
            return;
        for (int item = 0; item < kPresetSettingsAboveTheEnd; ++item)
            PressKey(editor, "Up");
        idles.Press("Return");
        idles.Run(VSTTestHost::CEditorWindow::kIdleRate / 2);
        if (window.CountShownScreenWindows() <= shownBefore)
        {
            state.SkipWithError("the preset settings dialog did not open");
            return;
        }
        PressKey(editor, "Escape");
        if (!editor.Idle(3000, [&] { return window.CountShownScreenWindows() == shownBefore; }))
        {
            state.SkipWithError("the preset settings dialog did not close");
            return;
        }
    }
    idles.Report(state);
    editor.Close();
}
BENCHMARK(PresetSettingsOpeningIdle)->Iterations(10)->Unit(benchmark::kMillisecond);
}
