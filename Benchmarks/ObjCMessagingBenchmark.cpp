// What every event and every view drawing pays to reach its method: a message send to a
// method of a run-time class, next to a C++ virtual call.
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace
{
using namespace Platform::ObjC;

std::int64_t AddOne(Object*, Selector, std::int64_t value)
{
    return value + 1;
}

class IHandler
{
public:
    virtual ~IHandler() = default;
    virtual std::int64_t AddOne(std::int64_t value) = 0;
};

class CHandler : public IHandler
{
public:
    std::int64_t AddOne(std::int64_t value) override { return value + 1; }
};

// A view class among others, as the backend builds them: the method sits beside the root's.
Class* ViewClass()
{
    static Class* const s_Class = []
    {
        Class* const base = AllocateClass(FindClass("NSObject"), "Benchmark.CWidget_NSView");
        for (char const* name : {"mouseDown:", "mouseUp:", "mouseDragged:", "keyDown:", "keyUp:", "scrollWheel:"})
            AddMethod(base, RegisterSelector(name), reinterpret_cast<Implementation>(AddOne),
                      TMethodEncoding<std::int64_t, std::int64_t>::kText);
        RegisterClass(base);
        Class* const derived = AllocateClass(base, "Benchmark.CButton_NSButton");
        AddMethod(derived, RegisterSelector("drawRect:"), reinterpret_cast<Implementation>(AddOne),
                  TMethodEncoding<std::int64_t, std::int64_t>::kText);
        RegisterClass(derived);
        return derived;
    }();
    return s_Class;
}

void MessageSend(benchmark::State& state)
{
    Object* const view = CreateInstance(ViewClass());
    // An inherited method: the lookup starts at the subclass.
    Selector const selector = RegisterSelector("mouseDown:");
    std::int64_t value = 0;
    for (auto _ : state)
    {
        value = Send<std::int64_t>(view, selector, value);
        benchmark::DoNotOptimize(value);
    }
    Send<void>(view, RegisterSelector("release"));
}
BENCHMARK(MessageSend);

void VirtualCall(benchmark::State& state)
{
    std::unique_ptr<IHandler> handler = std::make_unique<CHandler>();
    benchmark::DoNotOptimize(handler);
    std::int64_t value = 0;
    for (auto _ : state)
    {
        value = handler->AddOne(value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(VirtualCall);
}
