#pragma once

#include "Vela/Audio/DSP/AudioStreamOperations.h"
#include "Vela/Audio/DSP/CDynamicAudioStreams.h"
#include "Vela/Audio/DSP/CProcessContext.h"

namespace Vela::Audio::DSP
{
class IFilter;

// Stands between the plug-in engine and its filter and decides what reaches the outputs:
// the processed signal, the input delayed by the filter's latency (the dry signal), or a
// fade between them. A switch runs in two timed phases: the filter's input fades in from
// (or out to) silence while the output stays dry, and the output fades between dry and
// processed. While bypassed the filter keeps running on silence and its output is dropped.
// The engine owns the manager; the manager only refers to the filter. Block buffers come
// from the derived manager, which holds them.
// Thread: Setup and SetFadeTime on the host thread in the engine's Initialize, with
// processing locked out by the engine; SetBypass, Process, ProcessSilentInput and
// DelayInputs on the audio thread. No lock of its own.
class CFilterBypassManagerBase
{
public:
    enum EState
    {
        eInputFade = 0,
        eOutputFade = 1,
        eSteady = 2
    };

    explicit CFilterBypassManagerBase(CDynamicAudioStreams* blockBuffers);
    virtual ~CFilterBypassManagerBase() = default;

    // The block buffers belong to the derived manager.
    CFilterBypassManagerBase(CFilterBypassManagerBase const&) = delete;
    CFilterBypassManagerBase& operator=(CFilterBypassManagerBase const&) = delete;

    // Thread: audio, every block with the host's flag. No allocation, no lock, no log, no file.
    // A change starts a fade from the steady state, or reverses a running one from its
    // current gain; without a fade time it takes effect at the next block.
    void SetBypass(bool bypass);

    // Thread: host, in the engine's Initialize. Allocates the buffers for maxBlockSize
    // samples (below 1: none known) and the latency history; ends steady.
    void Setup(IFilter* filter, int maxBlockSize, double sampleRate);

    // Thread: host, in the engine's Initialize after Setup. The length of one fade phase;
    // a time or sample rate that gives no usable step makes switches immediate.
    void SetFadeTime(double milliseconds);

    // Thread: audio. No allocation once Setup knew the block size, no lock, no log, no file.
    // One block with sound.
    void Process(CProcessContext const& context);

    // Thread: audio. No allocation once Setup knew the block size, no lock, no log, no file.
    // One block whose inputs are all silent; returns the filter's own answer (false
    // without a filter).
    bool ProcessSilentInput(CProcessContext const& context);

    // Thread: audio. No allocation once Setup knew the block size, no lock, no log, no file.
    // The inputs delayed by the latency, valid for n samples per channel until the next
    // call: the inputs themselves without latency, else the history, which starts with
    // latency zeros after Setup.
    IConstAudioStreams const& DelayInputs(IConstAudioStreams const& inputs, int n);

    EState GetState() const { return m_State; }
    float GetGain() const { return m_Gain; }
    float GetStep() const { return m_Step; }
    bool IsProcessingEnabled() const { return m_ProcessingEnabled; }
    int GetLatency() const { return m_Latency; }

private:
    int GetInputCount() const;
    int GetOutputCount() const;
    void UpdateLatency();
    // Gives the block buffers count streams of n samples each, growing storage only.
    void SizeBlockBuffers(int count, int n);
    // Keeps the last latency samples at the front and makes room for n new ones.
    void ShiftHistory(CDynamicAudioStream& history, int n) const;

    CDynamicAudioStreams* m_BlockBuffers;
    double m_SampleRate = 0.0;
    EState m_State = eSteady;
    float m_Gain = 0.0f;
    // Signed: positive while processing is requested, negative while bypass is.
    float m_Step = 0.0f;
    bool m_ProcessingEnabled = true;
    IFilter* m_Filter = nullptr;
    CDynamicAudioStreams m_History;
    int m_Latency = 0;
};
}
