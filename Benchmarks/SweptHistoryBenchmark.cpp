// Time of one evaluation of a full 1024-slot history at a random time offset: the swept values
// behind a parameter's curve over time and the swept curves behind a surface over time (each
// curve a constant, so the time is the search's and the interpolation's). Appending a value
// allocates nothing (CSweptValuesTest checks it).
#include "Vela/Math/CConstantFunction.h"
#include "Vela/Math/CSweptCurvesFunction.h"
#include "Vela/Math/CSweptValues.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
int const kSlots = 1024;
// One point every 50 ms, with a little jitter as a timer gives.
double const kPeriod = 0.05;

std::vector<double> RandomOffsets()
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> offset(-kSlots * kPeriod, 0.0);
    std::vector<double> offsets(4096);
    for (double& x : offsets)
        x = offset(random);
    return offsets;
}

std::vector<double> Times()
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> jitter(-0.004, 0.004);
    std::vector<double> times;
    // Two rounds of the ring, so that it has wrapped.
    for (int i = 0; i < 2 * kSlots; ++i)
        times.push_back(i * kPeriod + jitter(random));
    return times;
}

void SweptValuesEvaluate(benchmark::State& state)
{
    Vela::Math::CSweptValues history;
    history.SetMaxPointsCount(kSlots);
    std::vector<double> const times = Times();
    for (std::size_t i = 0; i < times.size(); ++i)
        history.AddValue(times[i], static_cast<double>(i % 17));
    std::vector<double> const offsets = RandomOffsets();
    std::size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(history.Evaluate(offsets[next]));
        next = (next + 1) % offsets.size();
    }
}

void SweptCurvesEvaluate(benchmark::State& state)
{
    Vela::Math::CSweptCurvesFunction history;
    history.SetMaxPointsCount(kSlots);
    std::vector<double> const times = Times();
    for (std::size_t i = 0; i < times.size(); ++i)
        history.AddCurve(Vela::Math::CConstantFunction(static_cast<double>(i % 17)), times[i]);
    std::vector<double> const offsets = RandomOffsets();
    std::size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(history.Evaluate(offsets[next], 0.5));
        next = (next + 1) % offsets.size();
    }
}

BENCHMARK(SweptValuesEvaluate);
BENCHMARK(SweptCurvesEvaluate);
}
