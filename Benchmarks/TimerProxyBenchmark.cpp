// The cost of the timer proxies that republish the filter's curves on the GUI's timer: a
// source notification reaching a proxy (the audio side: a flag store, no lock, no
// allocation) and one tick over 200 proxies that each have a change pending.
#include "CManualTimer.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/DataModel/Objects/CCurveInfo.h"
#include "Vela/DataModel/TCaptureObjectTimerProxy.h"
#include "Vela/Math/CConstantFunction.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using CCurveProxy = Vela::DataModel::TConstCaptureObjectTimerProxy<Vela::Math::IFunction const&,
                                                                   Vela::DataModel::Objects::IConstCurveInfo>;

// A curve whose events the benchmark fires itself.
class CCurveSource : public Vela::DataModel::TIConstCaptureObject<Vela::Math::IFunction const&,
                                                                  Vela::DataModel::Objects::IConstCurveInfo>
{
public:
    Vela::Core::IEventProvider& GetValueChangedEventProvider() override { return changed; }
    Vela::Math::IFunction const& GetValue() const override { return m_Function; }
    Vela::DataModel::IConstObjectInfo const& GetObjectInfo() const override { return m_Info; }
    Vela::DataModel::Objects::IConstCurveInfo const& GetInfo() const override { return m_Info; }
    Vela::Core::IEventProvider& GetBeginCaptureEventProvider() override { return began; }
    Vela::Core::IEventProvider& GetEndCaptureEventProvider() override { return ended; }
    bool IsCaptured() const override { return false; }

    Vela::Core::CEventProvider changed;
    Vela::Core::CEventProvider began;
    Vela::Core::CEventProvider ended;

private:
    Vela::Math::CConstantFunction m_Function{0.5};
    Vela::DataModel::Objects::CCurveInfo m_Info;
};

void SourceNotificationReachingAProxy(benchmark::State& state)
{
    CManualTimer timer;
    CCurveSource source;
    CCurveProxy const proxy(source, &timer);
    for (auto _ : state)
        source.changed.Notify();
    benchmark::DoNotOptimize(proxy.GetValue());
}
BENCHMARK(SourceNotificationReachingAProxy);

void TickOver200ProxiesWithOneChangeEach(benchmark::State& state)
{
    constexpr int kProxies = 200;
    CManualTimer timer;
    std::vector<std::unique_ptr<CCurveSource>> sources;
    std::vector<std::unique_ptr<CCurveProxy>> proxies;
    for (int i = 0; i < kProxies; ++i)
    {
        sources.push_back(std::make_unique<CCurveSource>());
        proxies.push_back(std::make_unique<CCurveProxy>(*sources.back(), &timer));
    }
    for (auto _ : state)
    {
        // The notifications cost a few nanoseconds each (see above) next to a tick's copies.
        for (auto const& source : sources)
            source->changed.Notify();
        timer.Tick();
    }
    state.SetItemsProcessed(state.iterations() * kProxies);
    proxies.clear();
}
BENCHMARK(TickOver200ProxiesWithOneChangeEach);
}
