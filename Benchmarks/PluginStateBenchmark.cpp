// Cost of the stereo chorus engine's state document as the host's chunk carries it: writing
// the state into a "Preset" document and printing its text, and parsing that text and
// restoring the state from it, also with the plug-in's editor whose view was never opened (as
// a host that restores a project has it): its history restart waits for the editor.
#include "CChorusEngine.h"
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace
{
using Vela::Audio::Plugin::CAudioPluginInternalsBase;

void SaveState(benchmark::State& state)
{
    CChorusEngine engine;
    for (auto _ : state)
    {
        Vela::Serialization::CXmlDataObject document("Preset");
        engine.Get().SaveState(document);
        char* text = nullptr;
        document.PrintText(text);
        Vela::Core::CCharString const chunk(text, true);
        benchmark::DoNotOptimize(chunk.GetLength());
    }
}
BENCHMARK(SaveState);

void LoadStateInto(CChorusEngine& engine, benchmark::State& state)
{
    Vela::Serialization::CXmlDataObject saved("Preset");
    engine.Get().SaveState(saved);
    char* text = nullptr;
    saved.PrintText(text);
    Vela::Core::CCharString const chunk(text, true);
    for (auto _ : state)
    {
        Vela::Serialization::CXmlDataObject document("Preset");
        document.ParseText(chunk.GetString(), chunk.GetLength());
        benchmark::DoNotOptimize(engine.Get().LoadState(document));
    }
}

void LoadState(benchmark::State& state)
{
    CChorusEngine engine;
    LoadStateInto(engine, state);
}
BENCHMARK(LoadState);

void LoadStateWithAClosedEditor(benchmark::State& state)
{
    CChorusEngine engine(new Vela::Audio::Plugin::CAudioPluginSkinGUI());
    LoadStateInto(engine, state);
}
BENCHMARK(LoadStateWithAClosedEditor);
}
