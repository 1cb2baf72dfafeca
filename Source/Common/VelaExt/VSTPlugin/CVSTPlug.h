#pragma once

#include "VelaExt/VSTPlugin/CChunkTexts.h"
#include "VelaExt/VSTPlugin/CHostStreams.h"
#include "VelaExt/VSTPlugin/CVSTParamsAdapter.h"

#include "Platform/VST2/AudioEffectX.h"
#include "Platform/VST2/VstEvents.h"
#include "Vela/Audio/MIDI/CMIDIEvent.h"
#include "Vela/Audio/Plugin/CAudioPluginDescription.h"
#include "Vela/Audio/Plugin/CAudioPluginInternals.h"
#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TDynamicVector.h"
#include "Vela/Core/TEqualOperatorCopier.h"
#include "Vela/Serialization/ISerializable.h"

#include <atomic>
#include <vector>

namespace VelaExt::VSTPlugin
{
// The effect that a VST 2 host sees. It owns the plug-in engine and maps the host's calls
// onto it, its filter and two sets of parameter adapters. Host parameter indices: 0 is the
// engine's "Bypass", 1 to N-1 the filter's input parameters, N to N+E-1 the filter's extra
// (output-side) parameters, which the host sees named "OUT:...".
// Made by CreateVSTPlug; the host deletes it through effClose.
// Thread: host for construction, open, suspend, resume and destruction; processing from any of
// the host's processing threads, one call at a time; parameter calls from any host thread, and
// they take no lock here.
class CVSTPlug : public Platform::VST2::AudioEffectX, public virtual Vela::Serialization::ISerializable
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

    // The sample rates the effect runs at; the host's others are ignored, and the effect keeps
    // the rate it had (the delay line's memory grows with the rate).
    static constexpr float kMinSampleRate = 8000.0f;
    static constexpr float kMaxSampleRate = 768000.0f;
    // The longest block the engine is set up for, whatever block size the host announces;
    // processReplacing runs a longer block as slices of this length.
    static constexpr int kMaxBlockSize = 8192;

    // Thread: host.
    void open() override;
    void suspend() override;
    // Sets the engine up for the announced block size, cut to kMaxBlockSize. Frees the chunk
    // text that this thread was handed.
    void resume() override;
    // Takes rates from kMinSampleRate to kMaxSampleRate and ignores any other.
    void setSampleRate(float sampleRate) override;

    // One block through the engine's bypass manager and filter, then the host learns the filter's
    // extra values and outgoing MIDI: the only calls to the host made here are its own work's (a
    // controller's edits, the outputs, the transport), never what an editor's gesture owes. A
    // block longer than kMaxBlockSize goes through as consecutive slices of that length, each with
    // the queued events that fall in it. The whole block holds the engine's processing
    // lock, the filter's part its filter lock. The host may process on any of its threads; debug
    // builds report a block that overlaps another thread's audio call.
    // Thread: audio. No allocation, no log, no file; waits for the processing lock only while
    // the host thread sets the engine up.
    void processReplacing(float** inputs, float** outputs, Platform::VST2::VstInt32 sampleFrames) override;
    // Queues the MIDI events for the next block (2048 at most; the engine's MIDI control sees
    // every one) and ignores other events. Always 1. Debug builds report a call that overlaps
    // another thread's audio call.
    // Thread: audio. No allocation, no lock of its own, no log, no file.
    Platform::VST2::VstInt32 processEvents(Platform::VST2::VstEvents* events) override;

    // Host values are clamped to [0, 1]; a NaN and an index outside the parameters are
    // ignored. Index 0 is "Bypass": the engine is bypassed while its value is above 0.5. An input
    // value that the host's write changes is noted for the editor's undo history, which keeps it.
    // Only the host's own writes come here: the adapters store the framework's before the host
    // hears of them.
    // Thread: host or audio. No allocation. On a thread that processes effects (the host's
    // automation between blocks) the adapters only try their event locks, never wait; on the
    // host's other threads they wait for them.
    void setParameter(Platform::VST2::VstInt32 index, float value) override;
    // 0.0 for an index outside the parameters.
    float getParameter(Platform::VST2::VstInt32 index) override;
    // The host hears an extra parameter's automation only when its setting lets the host
    // automate it; a NaN and an index below 0 never. Reads the setting, nothing else.
    // Thread: host, GUI or audio. No lock; allocates only where the thread holds the call
    // (AudioEffect::callHost), never on the audio thread.
    void automate(Platform::VST2::VstInt32 index, float value,
                  Platform::VST2::IHostCallOwner* owner = nullptr) override;
    // Thread: host. At most 23 characters and a NUL; "Unknown" and the empty text outside
    // the parameters. Converting a value to text allocates.
    void getParameterLabel(Platform::VST2::VstInt32 index, char* label) override;
    void getParameterDisplay(Platform::VST2::VstInt32 index, char* text) override;
    void getParameterName(Platform::VST2::VstInt32 index, char* text) override;
    // Goes through parameter 0 like any host write. Thread: host or audio.
    bool setBypass(bool on) override;

    // The host learns every extra parameter's current value, without automation. The engine's
    // idle refresh runs it as its outputs-updated command.
    // Thread: loop.
    void SendExtraParamsToHost();
    // When the output refresh is due: the filter's extra values to the host (as automation
    // where the setting allows it) and their MIDI messages out; a refused publication of the
    // outputs is retried on every call.
    // Thread: audio or host, under the engine's processing lock.
    void UpdateHostOutputs();
    // Host input j into host output j; outputs beyond the inputs take the last input. Nothing
    // without an input or an output channel.
    // Thread: audio. No allocation, no lock, no log, no file.
    void copyInputsToOutputs(float** inputs, float** outputs, Platform::VST2::VstInt32 sampleFrames);
    // Clears target and fills it as a host MIDI event from source (its first three data bytes,
    // its time as delta frames); false, and the record left out, when source has no data byte.
    static bool FillOutgoingMIDIEvent(Vela::Audio::MIDI::IConstMIDIEvent const& source,
                                      Platform::VST2::VstMidiEvent& target);
    // The index of the filter's first I/O configuration whose channel counts (a side without
    // channels taking the other's count, none at all giving stereo) are the effect's, or -1.
    // Thread: host.
    int FindIOConfiguration() const;

    // The state chunk: the XML text of a "Preset" document with the engine's state, NUL
    // included in its length; the empty text (length 1) when the state cannot be written. The
    // text is the calling thread's (CChunkTexts): it stays valid until the same thread asks
    // again or resumes the effect, or the effect's end, whatever other threads ask meanwhile;
    // once that thread ended, until the next ask or resume from any thread.
    // Thread: host, any of its threads, at once too. Takes the engine's state lock while it
    // writes the state, then the texts lock.
    Platform::VST2::VstInt32 getChunk(void** data, bool isPreset) override;
    // 1 when the engine took the state; 0, the state unchanged, for no bytes, bytes that are
    // not XML, a document without any of the state's keys, or one that the engine refuses.
    // Thread: host, any of its threads. Takes the engine's state lock while the state loads.
    Platform::VST2::VstInt32 setChunk(void* data, Platform::VST2::VstInt32 byteSize, bool isPreset) override;
    bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override;
    // The load that the host asks for, its one entry: host automation paused on every adapter
    // for its length (on again once no other thread's load runs either), and the engine's
    // LoadState, the state load with the editor's undo history restarting at it.
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override;
    // One program, always "User Program"; choosing or renaming it does nothing.
    void setProgram(Platform::VST2::VstInt32 program) override;
    void setProgramName(char const* name) override;
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(Platform::VST2::VstInt32 category, Platform::VST2::VstInt32 index, char* text) override;

    // Pins, from the filter's current layout and the accepted speaker arrangements.
    // Thread: host.
    bool getInputProperties(Platform::VST2::VstInt32 index, Platform::VST2::VstPinProperties* properties) override;
    bool getOutputProperties(Platform::VST2::VstInt32 index, Platform::VST2::VstPinProperties* properties) override;
    // Accepts the channel counts of the filter's first matching layout, or of its main one,
    // and then sets the engine up for them; refuses any other without changing anything.
    // Thread: host. Blocks processing while the engine is set up again.
    bool setSpeakerArrangement(Platform::VST2::VstSpeakerArrangement* input,
                               Platform::VST2::VstSpeakerArrangement* output) override;
    // The product's names, cut to what hosts give room for.
    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    Platform::VST2::VstInt32 getVendorVersion() override;
    Platform::VST2::VstPlugCategory getPlugCategory() override;
    Platform::VST2::VstInt32 getGetTailSize() override;
    Platform::VST2::VstInt32 getNumMidiInputChannels() override;
    Platform::VST2::VstInt32 getNumMidiOutputChannels() override;
    Platform::VST2::VstInt32 canDo(char const* text) override;

    // For the editor, which hands the engine's GUI connections to the plug-in GUI.
    CEngine& GetEngine() { return m_Engine; }

    // Sends what the host is owed for the parameters' edits (CVSTParamAdapter::SendOwed), such
    // as the end of a drag that a host's state call ended: at the effect's own next editor call
    // (its idle and close), holding no lock.
    // Thread: GUI, inside the host's call to this effect.
    void SendOwedEdits();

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
    // As often as the editor's model publishes the parameters.
    static constexpr int kDeliverEventsMilliseconds = 50;
    using CMIDIQueue = Vela::Core::TDynamicVector<Vela::Audio::MIDI::CMIDIEvent, Vela::Core::CStepGrowthStrategy,
                                                  Vela::Core::TEqualOperatorCopier>;
    using CCommand = Vela::Core::TCommand<CVSTPlug>;

    // The host's announced block size, cut to kMaxBlockSize.
    int GetEngineBlockSize() const;
    // Frames offset to offset + sampleCount of the host's buffers as one engine block, with the
    // queued events from firstEvent on whose time falls before the slice's end (all of them for
    // the last slice), made relative to its start; firstEvent moves past them.
    // Thread: audio. No allocation, no log, no file.
    void ProcessSlice(Vela::Audio::DSP::IFilter& filter, float** inputs, float** outputs, int offset, int sampleCount,
                      bool last, int& firstEvent);
    int GetInputParamCount() const { return m_InputAdapters.GetCount(); }
    int GetExtraParamCount() const { return m_ExtraAdapters.GetCount(); }
    // Whether "Bypass" is on. Thread: any. No lock.
    bool IsBypassed() const;
    // Delivers the notifications that the audio thread left to the adapters' events: a busy
    // event lock leaves them owed for the next tick.
    // Thread: loop, every kDeliverEventsMilliseconds. Tries the events' locks, never waits.
    void DeliverOwedEvents();
    void WriteValueText(Vela::DataModel::Objects::IConstParamInfo const& info, double value, char* text) const;

    // Members in construction order; the destructor relies on it: the engine outlives the
    // adapters that it is connected to.
    CEngine m_Engine;
    CVSTParamsAdapter m_InputAdapters;
    CVSTParamsAdapter m_ExtraAdapters;
    int m_InputChannelCount;
    int m_OutputChannelCount;
    // The types of the accepted speaker arrangements; -1 until one is accepted.
    int m_InputArrangementType = -1;
    int m_OutputArrangementType = -1;
    // Set by processing when the filter's latency moved; the next suspend tells the host.
    std::atomic<bool> m_LatencyChanged;
    COutgoingEvents m_OutgoingEvents;
    std::vector<Platform::VST2::VstMidiEvent> m_OutgoingMIDIEvents;
    CMIDIQueue m_MIDIQueue;
    // The state chunks handed to the host, one per thread that asked.
    CChunkTexts m_ChunkTexts;
    CCommand m_SendExtrasCommand;
    // The loop's timer that delivers what the parameters' events owe (DeliverOwedEvents).
    CCommand m_DeliverEventsCommand;
    std::atomic<bool> m_HostSendsTimeInfo;
    // Views over the host's buffers, one per channel of the filter's own layout.
    CHostStreams m_InputStreams{m_Engine.GetFilter()->GetProcessInfo().GetInputs().GetCount()};
    CHostStreams m_OutputStreams{m_Engine.GetFilter()->GetProcessInfo().GetOutputs().GetCount()};
    // Each host event becomes this one before it is queued and handed to the engine.
    Vela::Audio::MIDI::CMIDIEvent m_InputScratchEvent;
    // The engine writes each outgoing message here before it becomes a host event.
    Vela::Audio::MIDI::CMIDIEvent m_OutputScratchEvent;
};
}
