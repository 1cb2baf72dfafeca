// The cost of the multi-thread proxies that show one model's objects on another thread: a
// source change reaching the proxy thread in push mode (the post, the loop's wake-up and the
// publication, measured as a round trip), and a pull-mode read with nothing pending, which
// every widget that draws a proxied value pays.
#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/CCaptureString.h"
#include "Vela/DataModel/TCaptureValueMTProxy.h"
#include "Vela/System/CMessageLoopThread.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace
{
// Runs every command at once on the calling thread: the benchmark's thread is the source
// thread.
class CImmediateInvoker : public Vela::System::IThreadInvoker
{
public:
    bool Invoke(Vela::Core::ICommand* command, bool deleteAfter) override
    {
        command->Execute();
        if (deleteAfter)
            delete command;
        return true;
    }
    bool Post(Vela::Core::ICommand* command, bool deleteAfter) override { return Invoke(command, deleteAfter); }
};

// Counts the publications on the proxy thread.
class CPublicationCounter
{
public:
    void OnValue() { count.fetch_add(1, std::memory_order_release); }

    std::atomic<int> count{0};
    Vela::Core::TCommand<CPublicationCounter> command{&CPublicationCounter::OnValue, this};
};

void PushModeSourceChangeReachingTheProxyThread(benchmark::State& state)
{
    CImmediateInvoker sourceThread;
    Vela::System::CMessageLoopThread proxyThread;
    Vela::DataModel::Objects::CCaptureParam source;
    source.GetWritableInfo().SetMax(1.0);
    CPublicationCounter counter;
    {
        Vela::DataModel::CConstParamMTProxy proxy(&source, &proxyThread, &sourceThread);
        proxy.GetValueChangedEventProvider().AddCommand(&counter.command);
        int expected = 0;
        for (auto _ : state)
        {
            source.SetValue(expected % 2 == 0 ? 1.0 : 0.0);
            ++expected;
            while (counter.count.load(std::memory_order_acquire) < expected)
                std::this_thread::yield();
        }
    }
}
BENCHMARK(PushModeSourceChangeReachingTheProxyThread)->UseRealTime();

template <class Proxy, class Source>
void PullModeReadWithNothingPending(benchmark::State& state)
{
    CImmediateInvoker sourceThread;
    Source source;
    Proxy const proxy(&source, nullptr, &sourceThread);
    for (auto _ : state)
        benchmark::DoNotOptimize(proxy.GetValue());
}
BENCHMARK_TEMPLATE(PullModeReadWithNothingPending, Vela::DataModel::CConstParamMTProxy,
                   Vela::DataModel::Objects::CCaptureParam);
BENCHMARK_TEMPLATE(PullModeReadWithNothingPending, Vela::DataModel::CConstStringMTProxy,
                   Vela::DataModel::Objects::CCaptureString);
}
