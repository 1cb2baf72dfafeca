// Cost of the parameter calls that cross threads in the built stereo plug-in, nothing owed to the
// host or to the parameter's listeners: a learned controller's message on the audio thread and the
// host's setParameter on its processing thread between blocks, each with the editor closed (/0)
// and open (/1: the default skin in the test host's X11 window, idled every tenth call), and one
// editor's idle call while 2, 8 or 16 editors of the image are open. Needs a display
// (scripts/with-xvfb). Each benchmark runs a fixed number of calls, whose instructions are counted
// under callgrind, one benchmark at a time, and divided by the calls:
//   ControllerMessage:   --toggle-collect='*ApplyMIDIInputEvent*', the total
//   HostSetParameter:    --toggle-collect='*SetParameterEntry*', the total
//   IdleWithEditorsOpen: --toggle-collect='*VSTPlugEditor::idle*', the total less the inclusive
//                        cost of idle's calls of Platform::Cocoa::RunOnce (the run loop's pass,
//                        the same whatever the editors, which nests passes of its own); the
//                        benchmark zeroes callgrind's counts as its loop starts, so that the total
//                        is the loop's idle calls' alone, not those that open and settle the editors
// as in
//   valgrind --tool=callgrind --toggle-collect=... <this program> --benchmark_filter=ControllerMessage/1
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/VstEvents.h"
#include "VSTTestHost/CEditorWindow.h"
#include "VSTTestHost/CHostedPlugin.h"

#include "ScratchHome.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
CScratchHome const s_Home;

constexpr int kBlockSize = 64;
// Wet, learned on this controller number, as a learn leaves it.
constexpr int kWet = 3;
constexpr int kWetCC = 20;
constexpr int kCalls = 2000;
constexpr int kIdleCalls = 200;

// The plug-in's state with Wet's MIDI setting on kWetCC; empty when the state is not the one
// expected.
std::vector<char> WithWetLearnt(std::vector<char> const& chunk)
{
    if (chunk.empty())
        return {};
    std::string text(chunk.data());
    std::string const defaults = "MIDIInputDefault=\"1\"";
    std::size_t const at = text.find(defaults);
    if (at == std::string::npos)
        return {};
    text.replace(at, defaults.size(), "MIDIInputDefault=\"0\"");
    std::size_t const rootEnd = text.find('>', text.find("<Preset"));
    text.insert(rootEnd + 1, "<MIDIInputSettings><setting3 version=\"3\" number=\"" + std::to_string(kWetCC) +
                                 "\" midiEnabled=\"1\" automationEnabled=\"1\"/></MIDIInputSettings>");
    return std::vector<char>(text.begin(), text.end() + 1);
}

// The stereo plug-in started, Wet learned, its editor open when asked; false, with the benchmark
// skipped for the reason, when any of it fails.
bool Prepare(benchmark::State& state, VSTTestHost::CHostedPlugin& plugin, VSTTestHost::CEditorWindow& editor, bool open)
{
    std::string error;
    if (!plugin.Load(VELA_CHORUS_STEREO, error))
    {
        state.SkipWithError(error.c_str());
        return false;
    }
    std::vector<char> const learnt = WithWetLearnt(plugin.GetChunk(false));
    if (learnt.empty() || plugin.SetChunk(learnt, false) != 1)
    {
        state.SkipWithError("the controller could not be learned");
        return false;
    }
    plugin.Start(48000.0f, kBlockSize);
    if (open && !editor.Open(error))
    {
        state.SkipWithError(error.c_str());
        return false;
    }
    if (open)
        editor.Idle(500);
    return true;
}

// One block of silence on the calling thread, which becomes a processing thread of the host.
void ProcessBlock(VSTTestHost::CHostedPlugin& plugin)
{
    std::vector<float> silence(kBlockSize, 0.0f);
    float* channels[] = {silence.data(), silence.data()};
    plugin.ProcessReplacing(channels, channels, kBlockSize);
}

// Each call one controller message in effProcessEvents and the block that applies it; the
// messages move Wet between its ends, so every one is a gesture with a value.
void ControllerMessage(benchmark::State& state)
{
    VSTTestHost::CHostedPlugin plugin;
    VSTTestHost::CEditorWindow editor(plugin);
    bool const open = state.range(0) != 0;
    if (!Prepare(state, plugin, editor, open))
        return;
    Platform::VST2::VstMidiEvent change{};
    change.type = Platform::VST2::kVstMidiType;
    change.byteSize = sizeof(change);
    change.midiData[0] = static_cast<char>(0xB0);
    change.midiData[1] = static_cast<char>(kWetCC);
    int message = 0;
    for (auto _ : state)
    {
        change.midiData[2] = static_cast<char>((message % 2) * 127);
        plugin.SendMidiEvents({change});
        ProcessBlock(plugin);
        ++message;
        if (open && message % 10 == 0)
            editor.IdleOnce();
    }
    if (open)
        editor.Close();
}
BENCHMARK(ControllerMessage)->Arg(0)->Arg(1)->Iterations(kCalls);

// Each call one setParameter of Wet on the thread that processed the last block, as a host plays
// its automation, moving Wet between two values.
void HostSetParameter(benchmark::State& state)
{
    VSTTestHost::CHostedPlugin plugin;
    VSTTestHost::CEditorWindow editor(plugin);
    bool const open = state.range(0) != 0;
    if (!Prepare(state, plugin, editor, open))
        return;
    ProcessBlock(plugin);
    Platform::VST2::AEffect* const effect = plugin.GetEffect();
    int call = 0;
    for (auto _ : state)
    {
        effect->setParameter(effect, kWet, (call % 2) != 0 ? 0.25f : 0.75f);
        ++call;
        if (open && call % 10 == 0)
            editor.IdleOnce();
    }
    if (open)
        editor.Close();
}
BENCHMARK(HostSetParameter)->Arg(0)->Arg(1)->Iterations(kCalls);

// Each call one idle of the first editor while the others stay open and are not idled.
void IdleWithEditorsOpen(benchmark::State& state)
{
    auto const count = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<VSTTestHost::CHostedPlugin>> plugins;
    std::vector<std::unique_ptr<VSTTestHost::CEditorWindow>> editors;
    std::string error;
    for (std::size_t i = 0; i < count; ++i)
    {
        plugins.push_back(std::make_unique<VSTTestHost::CHostedPlugin>());
        editors.push_back(std::make_unique<VSTTestHost::CEditorWindow>(*plugins.back()));
        if (!plugins.back()->Load(VELA_CHORUS_STEREO, error) || !editors.back()->Open(error))
        {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    editors.front()->Idle(500);
    CALLGRIND_ZERO_STATS;
    for (auto _ : state)
        editors.front()->IdleOnce();
    for (auto& editor : editors)
        editor->Close();
}
BENCHMARK(IdleWithEditorsOpen)->Arg(2)->Arg(8)->Arg(16)->Iterations(kIdleCalls);
}
