// Cost of the stereo chorus engine's state document as the host's chunk carries it: writing
// the state into a "Preset" document and printing its text, and parsing that text and
// restoring the state from it.
#include "Common/Vela/Audio/Plugin/Support/CHostParams.h"
#include "Common/Vela/Audio/Plugin/Support/CNoDataPaths.h"
#include "Plugins/Filters/CStereoChorus.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace
{
using Vela::Audio::Plugin::CAudioPluginInternalsBase;

// The engine over a stereo chorus, connected to parameter objects as the host wrapper does.
class CChorusEngine
{
public:
    CChorusEngine()
        : m_Settings(nullptr)
    {
        Vela::Audio::Plugin::CAudioPluginDescription description;
        description.filter = new PluginsFilters::CStereoChorus();
        m_Engine = std::make_unique<CAudioPluginInternalsBase>(description, m_Settings);
        Vela::Testing::FillHostParams(m_Inputs, m_Engine->GetInputParamsInfo());
        Vela::Testing::FillHostParams(m_Extras, m_Engine->GetExtraParamsInfo());
        m_Engine->Connect(&m_Inputs, &m_Extras, nullptr, nullptr);
    }

    CAudioPluginInternalsBase& Get() { return *m_Engine; }

private:
    Vela::Testing::CTestStaticSettings m_Settings;
    Vela::Testing::CHostParams m_Inputs;
    Vela::Testing::CHostParams m_Extras;
    std::unique_ptr<CAudioPluginInternalsBase> m_Engine;
};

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

void LoadState(benchmark::State& state)
{
    CChorusEngine engine;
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
BENCHMARK(LoadState);
}
