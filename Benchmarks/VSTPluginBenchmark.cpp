// Cost of the built chorus plug-ins as a host drives them through the VST 2 entry, per
// sample and channel, 48 kHz, blocks of 512: with parameters that stay put, with one, four
// or all of them moved by the host every block, and with an input decaying into silence.
// The bare filters run here too, so that the printed ratios show the wrapper's and the
// engine's overhead within one run.
#include "ChorusBlocks.h"
#include "RatioReport.h"
#include "ScratchHome.h"

#include "Plugins/Filters/CStereoChorus.h"
#include "VSTTestHost/CHostedPlugin.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int kBlockSize = 512;
constexpr float kSampleRate = 48000.0f;

void UseScratchHome()
{
    static CScratchHome const home;
}

void ProcessBlocks(benchmark::State& state, char const* path, int channels, EAutomation automation,
                   EInput kind = EInput::kSine)
{
    UseScratchHome();
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    if (!plugin.Load(path, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    plugin.Start(kSampleRate, kBlockSize);

    std::vector<std::vector<float>> inputs = MakeInput(kind, channels, kBlockSize);
    std::vector<std::vector<float>> outputs(channels, std::vector<float>(kBlockSize));
    std::vector<float*> inputPointers;
    std::vector<float*> outputPointers;
    for (int c = 0; c < channels; ++c)
    {
        inputPointers.push_back(inputs[c].data());
        outputPointers.push_back(outputs[c].data());
    }

    // Host indices: the gain alone; gain, delay, rate and phase (or spread), as in the chorus
    // benchmark; or every filter parameter, shape included.
    int const first = 1;
    int const last = automation == EAutomation::kAll ? 8 : 7;
    int block = 0;
    for (auto _ : state)
    {
        if (automation != EAutomation::kNone)
        {
            float const position = (block++ & 1) != 0 ? 0.75f : 0.25f;
            for (int index = first; index <= last; ++index)
            {
                bool const moves =
                    automation == EAutomation::kAll ||
                    (automation == EAutomation::kFour ? index == 1 || index == 4 || index >= 6 : index == 1);
                if (moves)
                    plugin.SetParameter(index, position);
            }
        }
        plugin.ProcessReplacing(inputPointers.data(), outputPointers.data(), kBlockSize);
        benchmark::DoNotOptimize(outputs[0].data());
        benchmark::ClobberMemory();
    }
    state.counters["per_sample_channel"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBlockSize * channels,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    plugin.Unload();
}

void StereoPluginStatic(benchmark::State& state)
{
    ProcessBlocks(state, VELA_CHORUS_STEREO, 2, EAutomation::kNone);
}
void StereoPluginAutomatedOne(benchmark::State& state)
{
    ProcessBlocks(state, VELA_CHORUS_STEREO, 2, EAutomation::kOne);
}
void StereoPluginAutomated(benchmark::State& state)
{
    ProcessBlocks(state, VELA_CHORUS_STEREO, 2, EAutomation::kFour);
}
void StereoPluginAutomatedAll(benchmark::State& state)
{
    ProcessBlocks(state, VELA_CHORUS_STEREO, 2, EAutomation::kAll);
}
void StereoPluginDecaying(benchmark::State& state)
{
    ProcessBlocks(state, VELA_CHORUS_STEREO, 2, EAutomation::kNone, EInput::kDecaying);
}
void MonoPluginStatic(benchmark::State& state)
{
    ProcessBlocks(state, VELA_CHORUS_MONO, 1, EAutomation::kNone);
}
void MonoPluginAutomated(benchmark::State& state)
{
    ProcessBlocks(state, VELA_CHORUS_MONO, 1, EAutomation::kFour);
}
void StereoStatic(benchmark::State& state)
{
    ProcessChorusBlocks<PluginsFilters::CStereoChorus>(state, 2, EAutomation::kNone);
}
void MonoStatic(benchmark::State& state)
{
    ProcessChorusBlocks<PluginsFilters::CChorus>(state, 1, EAutomation::kNone);
}
}

BENCHMARK(StereoStatic)->Arg(kBlockSize);
BENCHMARK(MonoStatic)->Arg(kBlockSize);
BENCHMARK(MonoPluginStatic);
BENCHMARK(MonoPluginAutomated);
BENCHMARK(StereoPluginStatic);
BENCHMARK(StereoPluginAutomatedOne);
BENCHMARK(StereoPluginAutomated);
BENCHMARK(StereoPluginAutomatedAll);
BENCHMARK(StereoPluginDecaying);

int main(int argc, char** argv)
{
    return RunAndPrintRatios(argc, argv,
                             {
                                 {"StereoPluginStatic", "StereoStatic/512"},
                                 {"MonoPluginStatic", "MonoStatic/512"},
                                 {"StereoPluginAutomatedOne", "StereoPluginStatic"},
                                 {"StereoPluginAutomated", "StereoPluginStatic"},
                                 {"StereoPluginAutomatedAll", "StereoPluginStatic"},
                                 {"StereoPluginDecaying", "StereoPluginStatic"},
                                 {"MonoPluginAutomated", "MonoPluginStatic"},
                             });
}
