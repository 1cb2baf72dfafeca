#pragma once

#include "VSTTestHost/CEditorWindow.h"
#include "VSTTestHost/CHostedPlugin.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// Opens the loaded plug-in's editor in a test host window, then measures each reopening in the
// same window: until effEditOpen returns or, with untilFirstFrame, until the window shows the
// picture that the first opening settled on (read back after each idle pass, a few
// milliseconds of reading each). Needs a display.
inline void MeasureEditorReopenings(benchmark::State& state, VSTTestHost::CHostedPlugin& plugin, bool untilFirstFrame)
{
    // How long an idle loop waits for the complete picture.
    constexpr auto kFrameTimeout = std::chrono::seconds(5);
    VSTTestHost::CEditorWindow editor(plugin);
    std::string error;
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
