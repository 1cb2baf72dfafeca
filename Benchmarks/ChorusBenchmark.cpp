// Cost of the bare chorus filters per sample and channel, 48 kHz, in blocks the size hosts
// commonly use, with parameters that stay put and with parameters that move every block
// (each block then ramps every value, which re-derives the working values per sample).
#include "Plugins/Filters/CChorus.h"
#include "Plugins/Filters/CStereoChorus.h"
#include "Vela/Audio/DSP/CAudioStream.h"
#include "Vela/Audio/DSP/CAudioStreams.h"
#include "Vela/Audio/DSP/CFilterPropertiesVariations.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
template <class Filter>
void ProcessBlocks(benchmark::State& state, int channels, bool automated)
{
    int const blockSize = static_cast<int>(state.range(0));
    Filter filter;
    Vela::Audio::DSP::CFilterPropertiesVariations variations;
    variations.ResetToDefaults(filter, 1);
    filter.Initialize(Vela::Audio::DSP::CProcessSetup{true, blockSize, 1, -1, -1, -1}, 48000.0);
    variations.CommitEndValues();

    std::vector<std::vector<float>> buffers(channels, std::vector<float>(blockSize));
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < blockSize; ++i)
            buffers[c][i] = static_cast<float>(std::sin(0.01 * (i + 31 * c)));
    std::vector<Vela::Audio::DSP::CAudioStream> streams(channels);
    for (int c = 0; c < channels; ++c)
    {
        streams[c].SetBuffer(buffers[c].data());
        streams[c].SetSize(blockSize);
    }
    // Processed in place, as hosts often do.
    Vela::Audio::DSP::CAudioStreams inputs(channels, streams.data());
    Vela::Audio::DSP::CAudioStreams outputs(channels, streams.data());

    int block = 0;
    for (auto _ : state)
    {
        if (automated)
        {
            // Gain, Delay and Rate swing between two values; Spread or Phase too.
            double const swing = (block++ & 1) != 0 ? 1.0 : 0.0;
            auto& end = variations.GetEndProperties();
            double const values[][2] = {{0, -3.0 + 6.0 * swing}, {3, 10.0 + 10.0 * swing}, {5, 0.5 + swing},
                                        {6, 40.0 + 20.0 * swing}};
            for (auto const& value : values)
            {
                end.GetParamsValues().SetValue(static_cast<int>(value[0]), value[1]);
                end.GetDirtyFlags(0).GetAt(static_cast<int>(value[0])).SetDirty();
            }
            variations.ComputeVariations(blockSize);
        }
        filter.Process({&inputs, &outputs, blockSize, automated ? &variations : nullptr, nullptr, nullptr});
        if (automated)
            variations.CommitEndValues();
        benchmark::DoNotOptimize(buffers[0].data());
        benchmark::ClobberMemory();
    }
    state.counters["per_sample_channel"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * blockSize * channels,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void MonoStatic(benchmark::State& state)
{
    ProcessBlocks<PluginsFilters::CChorus>(state, 1, false);
}
void MonoAutomated(benchmark::State& state)
{
    ProcessBlocks<PluginsFilters::CChorus>(state, 1, true);
}
void StereoStatic(benchmark::State& state)
{
    ProcessBlocks<PluginsFilters::CStereoChorus>(state, 2, false);
}
void StereoAutomated(benchmark::State& state)
{
    ProcessBlocks<PluginsFilters::CStereoChorus>(state, 2, true);
}
}

BENCHMARK(MonoStatic)->Arg(64)->Arg(512);
BENCHMARK(MonoAutomated)->Arg(64)->Arg(512);
BENCHMARK(StereoStatic)->Arg(64)->Arg(512);
BENCHMARK(StereoAutomated)->Arg(64)->Arg(512);
