// Cost of the built chorus plug-ins as a host drives them through the VST 2 entry, per
// sample and channel, 48 kHz, blocks of 512: with parameters that stay put and with
// parameters that the host moves every block. Next to the bare filters' figures of the
// chorus benchmark, the difference is the wrapper's and the engine's overhead.
#include "VSTTestHost/CHostedPlugin.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>
#include <vector>

namespace
{
constexpr int kBlockSize = 512;
constexpr float kSampleRate = 48000.0f;

// The plug-ins create their user folders and read their settings under HOME: keep them
// away from the user's own, in a folder removed when the run ends.
class CScratchHome
{
public:
    CScratchHome()
    {
        char folder[] = "/tmp/vela-plugin-benchmark-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            return;
        m_Path = folder;
        setenv("HOME", m_Path.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_Path + "/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_Path + "/.local/share").c_str(), 1);
    }
    ~CScratchHome()
    {
        if (!m_Path.empty())
            nftw(m_Path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
    CScratchHome(CScratchHome const&) = delete;
    CScratchHome& operator=(CScratchHome const&) = delete;

private:
    static int RemoveEntry(char const* path, struct stat const*, int, FTW*) { return remove(path); }

    std::string m_Path;
};

void UseScratchHome()
{
    static CScratchHome const home;
}

void ProcessBlocks(benchmark::State& state, char const* path, int channels, bool automated)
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

    std::vector<std::vector<float>> inputs(channels, std::vector<float>(kBlockSize));
    std::vector<std::vector<float>> outputs(channels, std::vector<float>(kBlockSize));
    std::vector<float*> inputPointers;
    std::vector<float*> outputPointers;
    for (int c = 0; c < channels; ++c)
    {
        for (int i = 0; i < kBlockSize; ++i)
            inputs[c][i] = static_cast<float>(std::sin(0.01 * (i + 31 * c)));
        inputPointers.push_back(inputs[c].data());
        outputPointers.push_back(outputs[c].data());
    }

    // Host indices of the filter's gain, delay, rate and phase (or spread): each swings
    // every block, as in the chorus benchmark.
    int const automatedParameters[] = {1, 4, 6, 7};
    int block = 0;
    for (auto _ : state)
    {
        if (automated)
        {
            float const position = (block++ & 1) != 0 ? 0.75f : 0.25f;
            for (int index : automatedParameters)
                plugin.SetParameter(index, position);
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
    ProcessBlocks(state, VELA_CHORUS_STEREO, 2, false);
}
void StereoPluginAutomated(benchmark::State& state)
{
    ProcessBlocks(state, VELA_CHORUS_STEREO, 2, true);
}
void MonoPluginStatic(benchmark::State& state)
{
    ProcessBlocks(state, VELA_CHORUS_MONO, 1, false);
}
void MonoPluginAutomated(benchmark::State& state)
{
    ProcessBlocks(state, VELA_CHORUS_MONO, 1, true);
}
}

BENCHMARK(MonoPluginStatic);
BENCHMARK(MonoPluginAutomated);
BENCHMARK(StereoPluginStatic);
BENCHMARK(StereoPluginAutomated);
