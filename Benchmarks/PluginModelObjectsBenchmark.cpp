// Cost of publishing the stereo chorus engine in a skin model: creating every "dsp." and
// "midi." object without an exposure table, and one timer tick over all their proxies after
// every input parameter changed.
#include "Common/Vela/Audio/Plugin/Support/CHostParams.h"
#include "Common/Vela/Audio/Plugin/Support/CNoDataPaths.h"
#include "Plugins/Filters/CStereoChorus.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/PluginModelObjects.h"
#include "Vela/System/ITimerProvider.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using Vela::Audio::Plugin::CAudioPluginInternalsBase;

class CManualTimer : public Vela::System::ITimerProvider
{
public:
    void AddTimer(int, Vela::Core::ICommand* command) override { m_Commands.push_back(command); }
    void RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand) override
    {
        m_Commands.erase(std::remove(m_Commands.begin(), m_Commands.end(), command), m_Commands.end());
        if (deleteCommand)
            delete command;
    }
    void Tick()
    {
        for (Vela::Core::ICommand* command : m_Commands)
            command->Execute();
    }
    std::size_t GetCount() const { return m_Commands.size(); }

private:
    std::vector<Vela::Core::ICommand*> m_Commands;
};

// The engine over a stereo chorus, connected as the host wrapper connects it, and its snapshot.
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
        snapshot.CopyFrom(&m_Engine->GetConnections());
    }

    Vela::Audio::Plugin::CGUIConnections snapshot;

private:
    Vela::Testing::CTestStaticSettings m_Settings;
    Vela::Testing::CHostParams m_Inputs;
    Vela::Testing::CHostParams m_Extras;
    std::unique_ptr<CAudioPluginInternalsBase> m_Engine;
};

void CreateEveryObject(benchmark::State& state)
{
    CChorusEngine engine;
    CManualTimer timers;
    for (auto _ : state)
    {
        Vela::AppEngine::CSkinModel model(&timers, nullptr, nullptr);
        Vela::Audio::Plugin::CreatePluginModelObjects(engine.snapshot, model, nullptr, nullptr, nullptr, nullptr,
                                                      nullptr);
        benchmark::DoNotOptimize(timers.GetCount());
    }
}
BENCHMARK(CreateEveryObject);

void TickEveryProxy(benchmark::State& state)
{
    CChorusEngine engine;
    CManualTimer timers;
    Vela::AppEngine::CSkinModel model(&timers, nullptr, nullptr);
    Vela::Audio::Plugin::CreatePluginModelObjects(engine.snapshot, model, nullptr, nullptr, nullptr, nullptr, nullptr);
    auto& inputs = *engine.snapshot.GetInputParams();
    double value = 0.0;
    for (auto _ : state)
    {
        value = value == 0.0 ? 1.0 : 0.0;
        for (int i = 0; i < inputs.GetCount(); ++i)
            inputs.GetAt(i).SetValue(value);
        timers.Tick();
    }
    state.counters["proxies"] = static_cast<double>(timers.GetCount());
}
BENCHMARK(TickEveryProxy);
}
