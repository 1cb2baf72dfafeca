#pragma once

#include "VelaExt/VSTPlugin/CVSTParamsAdapter.h"

#include "Platform/VST2/AudioEffectX.h"
#include "Platform/VST2/VstEvents.h"
#include "Vela/Audio/MIDI/CMIDIEvent.h"
#include "Vela/Audio/Plugin/CAudioPluginDescription.h"
#include "Vela/Audio/Plugin/CAudioPluginInternals.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TDynamicVector.h"
#include "Vela/Core/TEqualOperatorCopier.h"

#include <atomic>
#include <vector>

namespace VelaExt::VSTPlugin
{
// The effect that a VST 2 host sees. It owns the plug-in engine and maps the host's calls
// onto it, its filter and two sets of parameter adapters. Host parameter indices: 0 is the
// engine's "Bypass", 1 to N-1 the filter's input parameters, N to N+E-1 the filter's extra
// (output-side) parameters, which the host sees named "OUT:...".
// Made by CreateVSTPlug; the host deletes it through effClose.
// Thread: host for construction, open, suspend, resume and destruction; parameter calls come
// from the host's main or audio thread and take no lock here.
class CVSTPlug : public Platform::VST2::AudioEffectX
{
public:
    using CEngine = Vela::Audio::Plugin::CAudioPluginInternals;

    // Sets the engine up over the description (whose filter is never null), connects the
    // adapters to it and initialises it for the current sample rate.
    // Thread: host.
    CVSTPlug(Platform::VST2::audioMasterCallback audioMaster,
             Vela::Audio::Plugin::CAudioPluginDescription const& description);
    // Deletes the editor first, then shuts the engine down.
    ~CVSTPlug() override;

    // Thread: host.
    void open() override;
    void suspend() override;
    void resume() override;

    // Writes silence, so that the host never hears what its buffers held before.
    // Thread: audio. No allocation, no lock, no log, no file.
    void processReplacing(float** inputs, float** outputs, Platform::VST2::VstInt32 sampleFrames) override;

    // Host values are clamped to [0, 1]; a NaN and an index outside the parameters are
    // ignored. Index 0 also sets the bypassed flag (value above 0.5).
    // Thread: host or audio. No allocation; the adapters take their event locks.
    void setParameter(Platform::VST2::VstInt32 index, float value) override;
    // 0.0 for an index outside the parameters.
    float getParameter(Platform::VST2::VstInt32 index) override;
    // The host learns of an extra parameter's change only when its setting lets the host
    // automate it.
    void setParameterAutomated(Platform::VST2::VstInt32 index, float value) override;
    // Thread: host. At most 23 characters and a NUL; "Unknown" and the empty text outside
    // the parameters. Converting a value to text allocates.
    void getParameterLabel(Platform::VST2::VstInt32 index, char* label) override;
    void getParameterDisplay(Platform::VST2::VstInt32 index, char* text) override;
    void getParameterName(Platform::VST2::VstInt32 index, char* text) override;
    // Goes through parameter 0 like any host write. Thread: host or audio.
    bool setBypass(bool on) override;

    // The host learns every extra parameter's current value, without automation.
    // Thread: whichever runs the engine's outputs-updated command.
    void SendExtraParamsToHost();
    // The index of the filter's first I/O configuration whose channel counts (a side without
    // channels taking the other's count, none at all giving stereo) are the effect's, or -1.
    // Thread: host.
    int FindIOConfiguration() const;

    // For the editor, which hands the engine's GUI connections to the plug-in GUI.
    CEngine& GetEngine() { return m_Engine; }

private:
    // One outgoing MIDI message per extra parameter fits into one block.
    static constexpr int kMaxOutgoingEvents = 1024;
    // What the host reads after a VstEvents header: numEvents pointers.
    struct COutgoingEvents
    {
        Platform::VST2::VstInt32 numEvents;
        Platform::VST2::VstIntPtr reserved;
        Platform::VST2::VstEvent* events[kMaxOutgoingEvents];
    };
    // Incoming events queued for one block; its capacity is reserved at construction.
    static constexpr int kMIDIQueueCapacity = 2048;
    using CMIDIQueue = Vela::Core::TDynamicVector<Vela::Audio::MIDI::CMIDIEvent, Vela::Core::CStepGrowthStrategy,
                                                  Vela::Core::TEqualOperatorCopier>;
    using CSendExtrasCommand = Vela::Core::TCommand<CVSTPlug>;

    int GetInputParamCount() const { return m_InputAdapters.GetCount(); }
    int GetExtraParamCount() const { return m_ExtraAdapters.GetCount(); }
    void WriteValueText(Vela::DataModel::Objects::IConstParamInfo const& info, double value, char* text) const;

    // Members in construction order; the destructor relies on it: the engine outlives the
    // adapters that it is connected to.
    CEngine m_Engine;
    // The audio thread reads it while host and GUI threads write it.
    std::atomic<bool> m_Bypassed;
    CVSTParamsAdapter m_InputAdapters;
    CVSTParamsAdapter m_ExtraAdapters;
    int m_InputChannelCount;
    int m_OutputChannelCount;
    // Set by processing when the filter's latency moved; the next suspend tells the host.
    std::atomic<bool> m_LatencyChanged;
    COutgoingEvents m_OutgoingEvents;
    std::vector<Platform::VST2::VstMidiEvent> m_OutgoingMIDIEvents;
    CMIDIQueue m_MIDIQueue;
    // The last state chunk handed to the host.
    Vela::Core::CCharString m_ChunkText;
    CSendExtrasCommand m_SendExtrasCommand;
    std::atomic<bool> m_HostSendsTimeInfo;
};
}
