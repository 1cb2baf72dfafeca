#pragma once

#include "Plugins/Filters/CChorus.h"
#include "Vela/Audio/DSP/CAudioStream.h"
#include "Vela/Audio/DSP/CAudioStreams.h"
#include "Vela/Audio/DSP/CFilterPropertiesVariations.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <iterator>
#include <vector>

// What moves from one block to the next, the way a host's automation moves it.
enum class EAutomation
{
    kNone,
    // Gain alone.
    kOne,
    // Gain, Delay, Rate and Phase (or Spread).
    kFour,
    // Every parameter, Shape included.
    kAll,
};

// The block's input: a steady sine, or a decay from 1e-30 down through the denormals (below
// 1.2e-38) to zero within every block, as a tail fading into silence.
enum class EInput
{
    kSine,
    kDecaying,
};

// One block of input per channel, the same for every block: a sine a little apart on each
// channel, steady or decaying.
inline std::vector<std::vector<float>> MakeInput(EInput kind, int channels, int blockSize)
{
    std::vector<std::vector<float>> input(channels, std::vector<float>(blockSize));
    double const decay = std::pow(1e-16, 1.0 / blockSize);
    for (int c = 0; c < channels; ++c)
    {
        double level = 1e-30;
        for (int i = 0; i < blockSize; ++i)
        {
            double const sine = std::sin(0.01 * (i + 31 * c));
            input[c][i] = static_cast<float>(kind == EInput::kDecaying ? sine * level : sine);
            level *= decay;
        }
    }
    return input;
}

// Cost of a bare chorus filter per sample and channel at 48 kHz: blocks of range(0) samples,
// separate input and output buffers, the per-sample figure as the "per_sample_channel" counter.
template <class Filter>
void ProcessChorusBlocks(benchmark::State& state, int channels, EAutomation automation, EInput kind = EInput::kSine)
{
    int const blockSize = static_cast<int>(state.range(0));
    Filter filter;
    Vela::Audio::DSP::CFilterPropertiesVariations variations;
    variations.ResetToDefaults(filter, 1);
    Vela::Audio::DSP::CProcessSetup setup;
    setup.applyDefaults = true;
    setup.maxBlockSize = blockSize;
    filter.Initialize(setup, 48000.0);
    variations.CommitEndValues();

    std::vector<std::vector<float>> input = MakeInput(kind, channels, blockSize);
    std::vector<std::vector<float>> output(channels, std::vector<float>(blockSize));
    std::vector<Vela::Audio::DSP::CAudioStream> inStreams(channels);
    std::vector<Vela::Audio::DSP::CAudioStream> outStreams(channels);
    for (int c = 0; c < channels; ++c)
    {
        inStreams[c].SetBuffer(input[c].data());
        inStreams[c].SetSize(blockSize);
        outStreams[c].SetBuffer(output[c].data());
        outStreams[c].SetSize(blockSize);
    }
    Vela::Audio::DSP::CAudioStreams inputs(channels, inStreams.data());
    Vela::Audio::DSP::CAudioStreams outputs(channels, outStreams.data());

    using PluginsFilters::CChorus;
    // Two values per parameter that the automation swings between.
    double const swing[][2] = {{-3.0, 3.0},  {100.0, 80.0}, {50.0, 70.0}, {10.0, 20.0},
                               {50.0, 60.0}, {0.5, 1.5},    {40.0, 60.0}, {0.0, 1.0}};
    static_assert(std::size(swing) == CChorus::kParamCount, "two values for each parameter");
    int const four[] = {CChorus::kGain, CChorus::kDelay, CChorus::kRate, CChorus::kPhase};
    int block = 0;
    for (auto _ : state)
    {
        if (automation != EAutomation::kNone)
        {
            int const side = block++ & 1;
            auto& end = variations.GetEndProperties();
            auto const move = [&](int index)
            {
                end.GetParamsValues().SetValue(index, swing[index][side]);
                end.GetDirtyFlags(0).GetAt(index).SetDirty();
            };
            if (automation == EAutomation::kOne)
                move(CChorus::kGain);
            else if (automation == EAutomation::kFour)
                for (int index : four)
                    move(index);
            else
                for (int index = 0; index < CChorus::kParamCount; ++index)
                    move(index);
            variations.ComputeVariations(blockSize);
        }
        bool const automated = automation != EAutomation::kNone;
        filter.Process({&inputs, &outputs, blockSize, automated ? &variations : nullptr, nullptr, nullptr});
        if (automated)
            variations.CommitEndValues();
        benchmark::DoNotOptimize(output[0].data());
        benchmark::ClobberMemory();
    }
    state.counters["per_sample_channel"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * blockSize * channels,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
