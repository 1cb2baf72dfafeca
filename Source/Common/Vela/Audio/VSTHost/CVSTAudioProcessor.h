#pragma once

#include "Platform/VST2/AEffect.h"
#include "Platform/VST2/VstEvents.h"
#include "Platform/VST2/VstTimeInfo.h"
#include "Vela/Audio/DSP/CDynamicAudioStreams.h"
#include "Vela/Audio/DSP/CMultiChannelDelay.h"
#include "Vela/Audio/DSP/CProcessInfo.h"
#include "Vela/Audio/Plugin/IAudioProcessor.h"
#include "Vela/Audio/VSTHost/CVSTHostParamsAdapter.h"
#include "Vela/System/CThreadRole.h"

#include <atomic>
#include <memory>

namespace Vela::Audio::DSP
{
class ITransportInfo;
}

namespace Vela::Audio::VSTHost
{
// The audio side of a hosted VST 2 effect: blocks, MIDI and transport turned into
// processReplacing, effProcessEvents and the time record the plug-in reads back through the
// host callback. A plug-in that cannot bypass itself is bypassed through a per-channel delay
// line as long as its latency, kept filled with the input while the plug-in runs. Owned by the
// hosted plug-in, which opens the effect before and closes it after; it owns the parameter
// adapters. Everything that Process uses is prepared at construction and by Initialize: pins
// that the plug-in adds later run on silence until the next Initialize.
class CVSTAudioProcessor : public virtual Plugin::IAudioProcessor
{
public:
    // The most pins prepared for, and the most latency, in seconds, the bypass line holds.
    static constexpr int kMaxPins = 64;
    static constexpr double kMaxLatencySeconds = 10.0;
    // The block size while none is set, and the most MIDI events handed over per call.
    static constexpr int kDefaultBlockSize = 1024;
    static constexpr int kMaxEvents = 2048;

    // Reads the parameters and pin labels, asks "bypass" and "receiveTimeInfo", prepares
    // blocks of kDefaultBlockSize. The effect must be open and not null.
    // Thread: host. Allocates; calls the plug-in's dispatcher.
    CVSTAudioProcessor(Platform::VST2::AEffect* effect, Platform::VST2::audioMasterCallback hostCallback);
    CVSTAudioProcessor(CVSTAudioProcessor const&) = delete;
    CVSTAudioProcessor& operator=(CVSTAudioProcessor const&) = delete;
    // Sends nothing to the plug-in.
    ~CVSTAudioProcessor() override;

    DSP::IProcessInfo const& GetProcessInfo() const override { return m_ProcessInfo; }
    // effGetTailSize: 0 (the plug-in's default) gives -1, 1 (no tail) gives 0.
    int GetTailLength() override;
    // The effect's initialDelay.
    int GetLatency() const override;
    // Stop, rate, block size (kDefaultBlockSize when the setup has none), speaker arrangements
    // when both setup channel counts are 0 or more, start, then buffers and the bypass line
    // for the plug-in's pins and latency.
    void Initialize(DSP::CProcessSetup const& setup, double sampleRate) override;
    // effMainsChanged 1 when switched off; nothing otherwise.
    void StartProcessing() override;
    // One block. Contiguous host streams go to the plug-in as they are; one host input feeds
    // every plug-in input and missing ones read silence; a block longer than prepared runs in
    // pieces of the prepared length. Host outputs beyond the plug-in's: a plug-in with one
    // output feeds them all, else the input of the same index passes, else silence.
    void Process(DSP::CProcessContext const& context) override;
    // Nothing to reset in a hosted VST 2 plug-in.
    void Reset() override {}
    // effMainsChanged 0 when switched on; nothing otherwise.
    void StopProcessing() override;
    // A plug-in that bypasses itself gets effSetBypass with every call.
    void SetBypass(bool bypass) override;
    bool IsBypassed() const override { return m_Bypassed.load(std::memory_order_relaxed); }
    Containers::IVector<CParam>& GetParams() override { return m_Params; }
    Containers::IConstVector<CParam> const& GetParams() const override { return m_Params; }
    void SetParamValue(int index, double value) override;

    // For the host callback: the block size held, or kDefaultBlockSize while none is.
    // Thread: any; lock-free.
    int GetBlockSize() const;
    // For the host callback: the parameter adapter at an index that the plug-in names; null
    // outside the parameters.
    // Thread: any; lock-free.
    CVSTHostParamAdapter* FindParam(int index) { return m_Params.Find(index); }
    // For the host callback: 44100 until Initialize.
    // Thread: any; lock-free.
    double GetSampleRate() const { return m_SampleRate.load(std::memory_order_relaxed); }
    // For the host callback: the record that the plug-in reads while it processes; it lives as
    // long as the processor and is rewritten at the start of each block. Asking for it is
    // wanting it: it follows the transport from the next block on.
    // Thread: any; lock-free. The plug-in reads it on the audio thread, during its block.
    Platform::VST2::VstTimeInfo* GetTimeInfo();
    // Thread: any; lock-free.
    bool IsTimeInfoWanted() const { return m_TimeInfoWanted.load(std::memory_order_relaxed); }

private:
    struct SEventList;
    struct SPiece;

    Platform::VST2::VstIntPtr Dispatch(Platform::VST2::VstInt32 opcode, Platform::VST2::VstInt32 index = 0,
                                       Platform::VST2::VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f);
    // Sizes the scratch streams, the shared silent and discard streams and the bypass line
    // for the plug-in's pins and latency now, for blocks of length samples.
    void PrepareBuffers(int length);
    void SendSpeakerArrangements(int inputs, int outputs);

    void ResetTimeInfo();
    void UpdateTimeInfo(DSP::ITransportInfo const* transport);
    // The clock, and the defaults for a tempo or time signature of 0.
    void CompleteTimeInfo();

    void Bypass(DSP::CProcessContext const& context, int pluginOutputs);
    // The block's events that fall into the piece, as one list.
    void SendEvents(DSP::CProcessContext const& context, SPiece const& piece, int count);
    void PointInputs(DSP::CProcessContext const& context, SPiece const& piece, int pluginInputs);
    void PointOutputs(DSP::CProcessContext const& context, SPiece const& piece, int pluginOutputs);
    // Plug-in outputs below written that went to scratch streams, into their host streams.
    void CopyBackOutputs(DSP::CProcessContext const& context, SPiece const& piece, int written);
    // Host outputs from first on, after the plug-in or the bypass line wrote those below: the
    // first one for a mono plug-in, else the input of the same index, else silence.
    void FillHostOutputs(DSP::CProcessContext const& context, SPiece const& piece, int first, bool monoPlugin);

    CVSTHostParamsAdapter m_Params;
    Platform::VST2::AEffect* m_Effect;
    DSP::CProcessInfo m_ProcessInfo;
    std::atomic<double> m_SampleRate{44100.0};
    DSP::CMultiChannelDelay m_BypassDelay{1};
    // The channel arrays handed to processReplacing.
    float* m_InputPointers[kMaxPins] = {};
    float* m_OutputPointers[kMaxPins] = {};
    // Stream i holds channel i's input copy, or its output when the host's cannot be used.
    DSP::CDynamicAudioStreams m_Scratch;
    // What pins beyond the prepared ones read and write.
    DSP::CDynamicAudioStream m_Silence;
    DSP::CDynamicAudioStream m_Discard;
    // The pins and block length that the buffers were prepared for.
    int m_PreparedInputs = 0;
    int m_PreparedOutputs = 0;
    int m_PreparedLength = 0;
    // -1 before Initialize; 0 when the setup gave no block size.
    std::atomic<int> m_BlockSize{-1};
    std::unique_ptr<SEventList> m_Events;
    std::unique_ptr<Platform::VST2::VstMidiEvent[]> m_EventRecords;
    bool m_MainsOn = false;
    std::atomic<bool> m_Bypassed{false};
    bool m_PluginCanBypass = false;
    std::atomic<bool> m_TimeInfoWanted{false};
    Platform::VST2::VstTimeInfo m_TimeInfo{};
    // Held by each block on whichever thread processes it: a host may process on any of its
    // threads, one block at a time. Released as the plug-in is switched off, so that a block
    // that overlaps another thread's is told again.
    System::CThreadRole m_AudioThread{"audio"};
};
}
