// Cost of publishing the stereo chorus engine in a skin model: creating every "dsp." and
// "midi." object without an exposure table, and one timer tick over all their proxies after
// every input parameter changed.
#include "CChorusEngine.h"
#include "CManualTimer.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/PluginModelObjects.h"

#include <benchmark/benchmark.h>

namespace
{
void CreateEveryObject(benchmark::State& state)
{
    CChorusEngine engine;
    Vela::Audio::Plugin::CGUIConnections snapshot;
    snapshot.CopyFrom(&engine.Get().GetConnections());
    CManualTimer timers;
    for (auto _ : state)
    {
        Vela::AppEngine::CSkinModel model(&timers, nullptr, nullptr);
        Vela::Audio::Plugin::CreatePluginModelObjects(snapshot, model, nullptr, nullptr, nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(timers.GetCount());
    }
}
BENCHMARK(CreateEveryObject);

void TickEveryProxy(benchmark::State& state)
{
    CChorusEngine engine;
    Vela::Audio::Plugin::CGUIConnections snapshot;
    snapshot.CopyFrom(&engine.Get().GetConnections());
    CManualTimer timers;
    Vela::AppEngine::CSkinModel model(&timers, nullptr, nullptr);
    Vela::Audio::Plugin::CreatePluginModelObjects(snapshot, model, nullptr, nullptr, nullptr, nullptr, nullptr);
    auto& inputs = *snapshot.GetInputParams();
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
