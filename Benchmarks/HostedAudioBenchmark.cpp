// Cost of hosting a VST 2 plug-in's audio: the multichannel delay line that bypasses it, in
// samples per second for 2 and 8 channels at delays 0, 64 and 4096, and the hosted processor
// over a stereo pass-through plug-in called directly, per sample and channel, in blocks of 64
// and 512, bare and with MIDI events and time information. The printed ratios are the
// processor's overhead over the direct call.
#include "RatioReport.h"

#include "Platform/VST2/AEffect.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Vela/Audio/DSP/CAudioStreams.h"
#include "Vela/Audio/DSP/CMultiChannelDelay.h"
#include "Vela/Audio/DSP/ITransportInfo.h"
#include "Vela/Audio/MIDI/CMIDIEvent.h"
#include "Vela/Audio/VSTHost/CVSTAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
using namespace Platform::VST2;
using namespace Vela::Audio::DSP;

// Each benchmark builds its buffers and its plug-in or delay line once, then processes one block
// per timed pass. Direct calls the pass-through plug-in through its AEffect, and Hosted gives a
// like AEffect to CVSTAudioProcessor, so the difference between the two is the processor's own
// work. Both use the same buffer layout and end in CountSamples, which makes their figures
// comparable. The event list and the transport reach the processor only through the process
// context, and main pairs the runs by their registered names.
constexpr int kStereo = 2;
constexpr int kEventsPerBlock = 8;

// Channels of samples behind contiguous stream views, as a host hands them over.
class CBlockChannels
{
public:
    CBlockChannels(int channels, int length)
        : m_Samples(static_cast<std::size_t>(channels), std::vector<float>(static_cast<std::size_t>(length), 0.25f))
        , m_Views(std::make_unique<CAudioStream[]>(static_cast<std::size_t>(channels)))
        , m_Streams(channels, m_Views.get())
    {
        for (int c = 0; c < channels; ++c)
        {
            // The stream view and the entry in m_Pointers refer to the same samples. They stay
            // valid because the vectors are not resized after construction.
            m_Views[static_cast<std::size_t>(c)].SetBuffer(m_Samples[static_cast<std::size_t>(c)].data());
            m_Views[static_cast<std::size_t>(c)].SetSize(length);
            m_Pointers.push_back(m_Samples[static_cast<std::size_t>(c)].data());
        }
    }

    CAudioStreams* Get() { return &m_Streams; }
    float** Pointers() { return m_Pointers.data(); }

private:
    // Declaration order matters here: m_Streams is initialised from m_Views.get(), so m_Views must
    // come before it.
    std::vector<std::vector<float>> m_Samples;
    std::unique_ptr<CAudioStream[]> m_Views;
    CAudioStreams m_Streams;
    std::vector<float*> m_Pointers;
};

// A stereo plug-in that copies its inputs to its outputs and takes what it is sent; it asks
// for time information when told to want it.
struct CPassThroughEffect
{
    explicit CPassThroughEffect(bool wantsTime)
        : m_WantsTime(wantsTime)
    {
        m_Effect.magic = kEffectMagic;
        m_Effect.dispatcher = &Dispatch;
        m_Effect.processReplacing = &Process;
        m_Effect.numInputs = kStereo;
        m_Effect.numOutputs = kStereo;
        m_Effect.flags = effFlagsCanReplacing;
        // Dispatch finds its way back to this object through the pointer, so the struct must stay
        // where it was built; a copy's effect would still name the first one.
        m_Effect.object = this;
    }

    static VstIntPtr Dispatch(AEffect* effect, VstInt32 opcode, VstInt32, VstIntPtr, void* ptr, float)
    {
        auto const* const self = static_cast<CPassThroughEffect const*>(effect->object);
        // The pointer is read as a string only for effCanDo, and only when time is wanted; the
        // order of the conditions keeps other opcodes' pointers from reaching strcmp.
        if (opcode == effCanDo && self->m_WantsTime &&
            std::strcmp(static_cast<char const*>(ptr), "receiveTimeInfo") == 0)
            return 1;
        // Events are acknowledged without being read, so the plug-in adds next to nothing to the
        // cost of delivering them.
        return opcode == effProcessEvents ? 1 : 0;
    }

    static void Process(AEffect*, float** inputs, float** outputs, VstInt32 frames)
    {
        // memcpy needs buffers that do not overlap, which holds because callers pass separate
        // input and output blocks. At 64 frames it copies 256 bytes per channel.
        for (int c = 0; c < kStereo; ++c)
            std::memcpy(outputs[c], inputs[c], sizeof(float) * static_cast<std::size_t>(frames));
    }

    static VstIntPtr HostCallback(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float) { return 0; }

    AEffect m_Effect{};
    bool m_WantsTime;
};

class CEventList : public Vela::Containers::IConstVector<Vela::Audio::MIDI::IConstMIDIEvent>
{
public:
    explicit CEventList(int blockSize)
        : m_Events(kEventsPerBlock)
    {
        // Spreads the events evenly over the block: 0, 8, ... 56 for 64 samples and 0, 64, ... 448
        // for 512. Multiplying before the integer division keeps the spacing, and the times ascend
        // and stay below the block size.
        for (int i = 0; i < kEventsPerBlock; ++i)
            m_Events[static_cast<std::size_t>(i)].SetTime(static_cast<double>(i * blockSize / kEventsPerBlock));
    }
    int GetCount() const override { return static_cast<int>(m_Events.size()); }
    Vela::Audio::MIDI::IConstMIDIEvent const& GetAt(int index) const override
    {
        return m_Events[static_cast<std::size_t>(index)];
    }

private:
    std::vector<Vela::Audio::MIDI::CMIDIEvent> m_Events;
};

// The figures agree with each other: sample 48000 at the 48 kHz set in Hosted is 1.0 second, which
// at 120 beats per minute is 2.0 quarter notes, within the bar that starts at 0.0. The position
// does not advance between blocks.
struct CPlayingTransport : public Vela::Audio::DSP::ITransportInfo
{
    double GetTempo() const override { return 120.0; }
    int GetTimeSigNumerator() const override { return 4; }
    int GetTimeSigDenominator() const override { return 4; }
    bool IsPlaying() const override { return true; }
    bool IsCycleActive() const override { return false; }
    bool IsRecording() const override { return false; }
    std::int64_t GetSamplePosition() const override { return 48000; }
    double GetTimeInSeconds() const override { return 1.0; }
    double GetPPQPosition() const override { return 2.0; }
    double GetBarStartPosition() const override { return 0.0; }
    double GetCycleStartPosition() const override { return 0.0; }
    double GetCycleEndPosition() const override { return 0.0; }
    int GetSMPTEFrameRate() const override { return 2; }
    double GetSMPTEOffset() const override { return 0.0; }
};

void CountSamples(benchmark::State& state, int channels, int blockSize)
{
    // Must run after the timing loop, when the iteration count is final. 1000 passes over 64
    // frames of 2 channels give 128000 samples.
    double const samples = static_cast<double>(state.iterations()) * blockSize * channels;
    state.SetItemsProcessed(static_cast<std::int64_t>(samples));
    // An inverted rate is time per sample and channel: 128000 samples in 1 ms show as about 7.8
    // ns.
    state.counters["per_sample_channel"] =
        benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Arguments: channels, delay, block size.
void DelayLine(benchmark::State& state)
{
    int const channels = static_cast<int>(state.range(0));
    int const delay = static_cast<int>(state.range(1));
    int const blockSize = static_cast<int>(state.range(2));
    Vela::Audio::DSP::CMultiChannelDelay line(channels);
    line.Configure(delay, channels);
    CBlockChannels in(channels, blockSize);
    CBlockChannels out(channels, blockSize);
    CProcessContext const context{in.Get(), out.Get(), blockSize, nullptr, nullptr, nullptr};
    for (auto _ : state)
    {
        // Set again before each block, though the value stays the same, so the cost of the call is
        // part of the measured figure.
        line.SetDelay(delay);
        line.Process(context);
        // Together with the clobber below, this makes the compiler treat the output as read, so it
        // cannot drop the writes.
        benchmark::DoNotOptimize(out.Pointers()[0]);
        benchmark::ClobberMemory();
    }
    CountSamples(state, channels, blockSize);
}

// Argument: block size.
void Direct(benchmark::State& state)
{
    int const blockSize = static_cast<int>(state.range(0));
    CPassThroughEffect plugin(false);
    CBlockChannels in(kStereo, blockSize);
    CBlockChannels out(kStereo, blockSize);
    for (auto _ : state)
    {
        // Goes through the function pointer in the AEffect, so the baseline includes the indirect
        // call that any host has to make.
        plugin.m_Effect.processReplacing(&plugin.m_Effect, in.Pointers(), out.Pointers(), blockSize);
        benchmark::DoNotOptimize(out.Pointers()[0]);
        benchmark::ClobberMemory();
    }
    CountSamples(state, kStereo, blockSize);
}

// The flag switches both sides together: whether the plug-in says it wants time information, and
// whether the context carries events and a transport.
void Hosted(benchmark::State& state, bool withEventsAndTime)
{
    int const blockSize = static_cast<int>(state.range(0));
    CPassThroughEffect plugin(withEventsAndTime);
    // The plug-in is declared before the processor and therefore outlives it, which keeps the
    // effect pointer valid.
    Vela::Audio::VSTHost::CVSTAudioProcessor processor(&plugin.m_Effect, &CPassThroughEffect::HostCallback);
    Vela::Audio::DSP::CProcessSetup setup;
    // Every block processed below has exactly this length.
    setup.maxBlockSize = blockSize;
    processor.Initialize(setup, 48000.0);
    CBlockChannels in(kStereo, blockSize);
    CBlockChannels out(kStereo, blockSize);
    // Built in the bare case too, but outside the timed loop; there the context just gets null
    // pointers instead.
    CEventList const events(blockSize);
    CPlayingTransport const transport;
    CProcessContext const context{in.Get(),
                                  out.Get(),
                                  blockSize,
                                  nullptr,
                                  withEventsAndTime ? &events : nullptr,
                                  withEventsAndTime ? &transport : nullptr};
    for (auto _ : state)
    {
        processor.Process(context);
        benchmark::DoNotOptimize(out.Pointers()[0]);
        benchmark::ClobberMemory();
    }
    CountSamples(state, kStereo, blockSize);
}

void HostedBare(benchmark::State& state)
{
    Hosted(state, false);
}

void HostedWithMIDIAndTime(benchmark::State& state)
{
    Hosted(state, true);
}
}

// Runs all 2 x 3 x 2 = 12 combinations, in the order of arguments that DelayLine reads. None of
// them takes part in the ratios.
BENCHMARK(DelayLine)->ArgsProduct({{2, 8}, {0, 64, 4096}, {64, 512}});
BENCHMARK(Direct)->Arg(64)->Arg(512);
BENCHMARK(HostedBare)->Arg(64)->Arg(512);
BENCHMARK(HostedWithMIDIAndTime)->Arg(64)->Arg(512);

int main(int argc, char** argv)
{
    // Each name is a registered function plus its argument, so renaming a benchmark or changing
    // its Arg values means changing this list as well.
    return RunAndPrintRatios(argc, argv,
                             {
                                 {"HostedBare/64", "Direct/64"},
                                 {"HostedBare/512", "Direct/512"},
                                 {"HostedWithMIDIAndTime/64", "Direct/64"},
                                 {"HostedWithMIDIAndTime/512", "Direct/512"},
                             });
}
