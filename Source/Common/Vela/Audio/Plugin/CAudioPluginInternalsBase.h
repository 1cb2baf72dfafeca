#pragma once

#include "Vela/Audio/DSP/CFilterBypassManager.h"
#include "Vela/Audio/DSP/CFilterProductInfo.h"
#include "Vela/Audio/DSP/CFilterPropertiesVariations.h"
#include "Vela/Audio/DSP/COutputDataSync.h"
#include "Vela/Audio/DSP/CProcessContext.h"
#include "Vela/Audio/DSP/IFilter.h"
#include "Vela/Audio/MIDI/IMIDIEvent.h"
#include "Vela/Audio/Plugin/CAudioPluginDescription.h"
#include "Vela/Audio/Plugin/CAudioPluginModel.h"
#include "Vela/Audio/Plugin/CEditorHistory.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/CInputObjects.h"
#include "Vela/Audio/Plugin/CMIDIController.h"
#include "Vela/Audio/Plugin/COutputPublisher.h"
#include "Vela/Audio/Plugin/CPackageInfo.h"
#include "Vela/Audio/Plugin/CPluginPresets.h"
#include "Vela/Audio/Plugin/CStateLoadTracker.h"
#include "Vela/Audio/Plugin/IPresetOwner.h"
#include "Vela/Audio/Plugin/IPresetsManager.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/Containers/TConstVectorMux.h"
#include "Vela/Core/CoreUtilities/TCollection.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Core/TValue.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CFileJobs.h"
#include "Vela/System/CLockableBool.h"
#include "Vela/System/CMTEventProvider.h"
#include "Vela/System/CMessageLoop.h"
#include "Vela/System/CThreadRole.h"
#include "Vela/System/ThreadChecks.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Vela::Serialization
{
class CXmlDataObject;
}

namespace Vela::Audio::Plugin
{
class CAudioPluginDefaultSettings;
class IAudioPluginDataPath;

// The plug-in engine between the host wrapper and the filter; one per effect instance. It
// owns the filter and the GUI, and around them the host-visible parameter lists, the bypass
// manager, the block's property variations, the plug-in model, the MIDI controller, the undo
// history, its processing and filter locks and its timers on the message loop that every
// engine of the process shares. Three
// collaborators it owns do the rest, and the engine forwards to them: the presets
// (CPluginPresets, with the presets lock), the input objects through which non-numeric values
// reach the filter (CInputObjects, with the input objects lock and the release timer) and the
// output publisher (COutputPublisher, with the output objects lock and the pacing).
// Its locks: the state lock, held by SaveState, SerializeTo and every state load for a whole
// document (CStateLoadScope), so that a state saved for the host is one that was loaded or
// edited, never part of two; the processing lock, held by each block and by the calls that
// must not run beside one; the filter lock, only for a filter with an internal state; and the
// locks of the three collaborators. Their ranks, what each guards and which threads take them
// are in Source/LOCKS.md. The loads are DeSerializeFrom, which the host's LoadState, the preset
// files, the undo history and the preset clipboard reach, a preset file's apply (its name,
// then its document), a built-in preset and the defaults that Initialize applies. Their
// callers, and the writers of a whole state, hold no lock of the engine or of the editor; a
// load on the GUI thread holds the state lock for the document only (a whole state's new skin
// builds on a later pass). No thread calls the host while it holds a state lock: the host
// wrapper holds the calls that a load's parameters make and sends them once the thread let its
// last state lock go (the lock's row holds host calls). The audio thread and the loop never take it.
class CAudioPluginInternalsBase : public virtual Vela::Serialization::ISerializable,
                                  public virtual IPresetsManager,
                                  public virtual IPresetOwner
{
public:
    using CParamInfoList = Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstParamInfo>;
    using CParamObjects = IPluginGUIConnections::CInputParams;

    // What every engine of the process shares: the data paths and the global settings.
    // The engine receives it at construction and never deletes it.
    class IStaticSettings
    {
    public:
        // Thread: host, from each engine's constructor. Only the first call of the process
        // acts: it prepares the default settings for these input and extra parameters (null
        // means none) and loads the global settings file. A concurrent caller waits for it.
        virtual void InitializeOnce(CParamInfoList const* inputs, CParamInfoList const* extras) = 0;
        // Thread: any.
        virtual CAudioPluginDefaultSettings& GetDefaultSettings() = 0;
        // Thread: any.
        virtual IAudioPluginDataPath const& GetDataPaths() const = 0;
        virtual ~IStaticSettings() = default;
    };

    // Thread: host. Takes over the description's filter (never null) and GUI; the static
    // settings are not owned and must outlive the engine. Starts the process's engine loop
    // when no engine has yet.
    CAudioPluginInternalsBase(CAudioPluginDescription const& description, IStaticSettings& staticSettings);
    CAudioPluginInternalsBase(CAudioPluginInternalsBase const&) = delete;
    CAudioPluginInternalsBase& operator=(CAudioPluginInternalsBase const&) = delete;
    // Thread: host. Completes Shutdown, then deletes the GUI.
    ~CAudioPluginInternalsBase() override;

    // The plug-in state document, written whole under the state lock: every writer of the whole
    // state (the host's chunk, preset files, the clipboard, the undo history) goes through it.
    // Thread: host or GUI, holding no lock of the engine or the GUI.
    bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override;
    // A state load (CStateLoadScope) for the whole document. Thread: host or GUI, holding no
    // lock of the engine or the GUI.
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override;

    // Presets. Thread: host or GUI; each takes the presets lock where it reads or changes the
    // current preset.
    Vela::Containers::IVector<IPreset>& GetFactoryPresets() override;
    Vela::Containers::IFolder<int> const& GetFactoryPresetsFolder() const override;
    Vela::Containers::IVector<IPreset>& GetUserPresets() override;
    Vela::Containers::IFolder<int> const& GetUserPresetsFolder() const override;
    void RefreshPresets() override;
    char* GetCurrentPresetName() const override;
    CPresetResult SelectPreviousPreset() override;
    CPresetResult SelectNextPreset() override;
    Vela::Core::IEventProvider& GetPresetChangedEvents() override;
    CPresetResult SavePresetToFile(char const* path) override;
    CPresetResult LoadPresetFromFile(char const* path) override;
    bool LoadDefaultSettings() override;
    void SavePresetToFile(char const* path, Vela::System::IThreadInvoker& replyTo, CFileDone done) override;
    void SaveAsDefaultPreset(Vela::System::IThreadInvoker& replyTo, CFileDone done) override;
    void ResetDefaultPreset(Vela::System::IThreadInvoker& replyTo, CFileDone done) override;
    // Takes the file jobs' ends lock, then the presets lock.
    void CatchUpFileCommands() override;
    // Stores the index and takes the name of the preset it numbers (factory presets first,
    // then user presets); an index that numbers none, negative included, keeps the name.
    // Notifies the preset-changed event in every case, after releasing the presets lock.
    // Thread: host or GUI. Takes the presets lock.
    void SetCurrentProgram(int index);
    // A preset file's apply: the file is read first, so that one that cannot be loaded leaves
    // the current preset, its name and the state as they were.
    // Thread: host or GUI. One state load for the name and the document: takes the state lock
    // once the file is read, then the presets lock and the state's locks as DeSerializeFrom does.
    CPresetResult ApplyPresetFile(int index, char const* path) override;

    // Holds the engine's processing lock for the length of the block it lives in and keeps
    // the watchdog's flags: it sets the processing-seen flag, waits for the lock and sets the
    // processing-active flag; when it ends it releases the lock and sets the seen flag again.
    // Thread: audio or host; built and destroyed on the same thread.
    class CProcessingScope
    {
    public:
        explicit CProcessingScope(CAudioPluginInternalsBase& engine);
        ~CProcessingScope();
        CProcessingScope(CProcessingScope const&) = delete;
        CProcessingScope& operator=(CProcessingScope const&) = delete;

    private:
        CAudioPluginInternalsBase& m_Engine;
    };

    // A whole state load for its length: holds the state lock and marks the load
    // (GetStateLoads). Loads nest.
    // Thread: host or GUI, holding no lock of the engine or the GUI.
    class CStateLoadScope
    {
    public:
        explicit CStateLoadScope(CAudioPluginInternalsBase& engine);
        CStateLoadScope(CStateLoadScope const&) = delete;
        CStateLoadScope& operator=(CStateLoadScope const&) = delete;

    private:
        Vela::Core::CAutoLock const m_Lock;
        CStateLoadTracker::CScope const m_Load;
    };

    // The state for the host's chunk; with the state-saving option off nothing is written
    // and the answer is true.
    // Thread: host, any of its threads, holding no lock of the engine or the GUI. Takes the
    // state lock for the whole document.
    bool SaveState(Vela::Serialization::IWriteDataStream& stream) const;
    // The load that the host asks for: one state load (DeSerializeFrom), then the GUI's undo
    // history starts again at the loaded state, since the host's load is the host's to undo
    // (IPluginGUI::RestartHistory, which costs nothing while the editor is closed).
    bool LoadState(Vela::Serialization::IReadDataStream const& stream);

    // The filter's own output pacing, or the engine's when the filter has none.
    Vela::Audio::DSP::IOutputDataSync& GetOutputDataSync();
    // Thread: audio, under the processing lock. Counts the samples on the engine's pacing
    // only when the filter has none. No allocation, no lock.
    void AddProcessedSamples(int sampleCount);
    // The channel counts of the filter's process information (a side without channels takes
    // the other's count, none at all gives stereo).
    void GetChannelCounts(int& inputs, int& outputs) const;
    // The description's product information, else the filter's, else an empty one.
    Vela::Audio::DSP::IConstFilterProductInfo const& GetProductInfo() const;
    // Thread: host, once, right after construction and before any processing. Fills the
    // connections, hands them to the model and the GUI, subscribes listener (may be null) to
    // every input string, curve, surface and custom-property object and keeps
    // outputsUpdated (may be null). The parameter objects stay the caller's: one per entry of
    // the input and the extra parameter lists, in list order.
    void Connect(CParamObjects* inputParams, CParamObjects* extraParams, Vela::Core::INotify* listener,
                 Vela::Core::ICommand* outputsUpdated);
    // True when the filter declares input strings, curves, surfaces or custom properties.
    bool HasInputObjects() const;
    // Brings the current preset index into the range of both lists (wrapping) and applies
    // the preset it numbers, after releasing the presets lock.
    void ApplyPresetIndex();
    // Every input parameter object (after Connect) and then every input object back to its
    // description's default.
    void ResetInputsToDefaults();
    void ResetInputObjectsToDefaults();

    // Thread: host (creation, resume, speaker arrangement). Sets the engine and the filter up
    // for the sample rate, block size and I/O configuration and hands the filter every input
    // value; values set after it start the next block (see PrepareBlock). Takes the state lock
    // when it applies the defaults, then the processing lock, then the input objects, output
    // objects and filter locks in turn.
    void Initialize(Vela::Audio::DSP::CProcessSetup const& setup, double sampleRate);
    // Thread: host. Takes the processing lock and the filter lock.
    void Suspend();
    // Thread: host, after the last processing call. Waits for the preset files asked for
    // (CFileJobs::kCloseLimit at most), removes the timers from the shared loop (waiting while
    // one of them runs), disconnects the GUI and the model and deletes the filter; later calls
    // do nothing.
    void Shutdown();
    // The wait of Shutdown for the preset files asked for so far, on its own: an owner that
    // shuts the engine down under a lock that other threads wait for (the image's GUI lock)
    // waits here first, without it. The ends of those jobs no longer run; Shutdown then waits
    // only for a file asked for meanwhile.
    // Thread: host, before Shutdown.
    void FinishFileJobs();
    // Thread: host (Shutdown); the input objects' release timer does the same on the loop
    // every 100 ms. Frees replaced input values that nobody holds any more; takes each input
    // factory's list lock.
    void ReleaseUnusedInputValues();

    // The end values of the variations with the inputs that changed since the last commit
    // flagged, or null when none changed. While the filter has not been handed a set since
    // Initialize, every item is flagged.
    // Thread: audio or host, under the processing lock. Takes the input objects lock only
    // when the filter declares non-numeric inputs. No allocation.
    Vela::Audio::DSP::IFilterProperties* CollectInputValues();
    // Hands the collected changes to the filter without processing audio, then commits.
    // Thread: host (Initialize) or loop (the idle refresh), under the processing lock. Takes
    // the filter lock.
    void ApplyInputChanges();
    // Publishes the filter's output parameters, then its other output values; false when the
    // output objects lock was busy (never with force) and only the parameters went out.
    // Thread: audio, host or loop, under the processing lock. With force (host) waits for the
    // output objects lock, otherwise only tries it. No allocation.
    bool PublishOutputs(bool force);
    // Thread: loop, every 50 ms. Once it takes the outputs over from a host that stopped
    // processing, the next audio call may come from another thread. Does nothing while a state
    // load runs, so that the filter never takes half a state.
    void OnIdleTimer();

    // One block, called by the host wrapper in this order while it holds the processing lock:
    // PrepareBlock, ProcessBlock, EndBlock, then the outputs update (BeginOutputsUpdate, the
    // extra parameters with MakeMIDIOutputEvent, EndOutputsUpdate) and CheckLatency. None of
    // them allocates, logs or touches a file.
    // Thread: audio, under the processing lock. Takes the input objects lock only when the
    // filter declares non-numeric inputs. The variations for sampleCount samples, or null when
    // no input changed since the last commit. Values that a state load set, and in the first
    // block since Initialize every value, start the block (StartOnEndValues): no sound was made
    // with the old ones. Others ramp over it.
    Vela::Audio::DSP::CFilterPropertiesVariations* PrepareBlock(int sampleCount);
    // Thread: audio, under the processing lock. Takes the filter lock. Runs the bypass manager:
    // its silent-input path when silent and the context has input channels, else its ordinary
    // path.
    void ProcessBlock(Vela::Audio::DSP::CProcessContext const& context, bool silent);
    // Thread: audio, under the processing lock. No lock. Counts the processed samples, then
    // commits the variations that PrepareBlock gave (null: nothing to commit).
    void EndBlock(int sampleCount, Vela::Audio::DSP::CFilterPropertiesVariations* variations);
    // Thread: audio, or host when the wrapper resumes; under the processing lock. Takes the
    // filter lock. True when a refresh is due: the pacing restarts and the filter brings its output values up to date; the wrapper
    // then hands the extra values to the host and builds their MIDI events.
    bool BeginOutputsUpdate();
    // Thread: audio, or host when the wrapper resumes; under the processing lock. Tries the
    // output objects lock, never waits for it. Publishes when due and retries a publication that a busy reader refused before.
    void EndOutputsUpdate(bool due);
    // Thread: audio. No lock. True when the filter's latency differs from announced, which then
    // takes it.
    bool CheckLatency(int& announced) const;
    // Debug builds report a call from another thread than the engine's audio thread: the
    // thread inside the host wrapper's audio call (CAudioCall), else the thread of the first
    // audio call since construction, Initialize, Suspend or the idle refresh taking over.
    // PrepareBlock, ProcessBlock, EndBlock, CheckLatency and ApplyMIDIInputEvent check
    // themselves.
    // Thread: audio. No allocation, no lock; only a breach is written to a stream.
    void ExpectAudioThread(char const* call) const;
    // One of the host wrapper's audio calls (a block, the host's events) for its length: the
    // calling thread is the engine's audio thread, which a host may change from one call to the
    // next (it processes on any of its threads). Debug builds report a call that overlaps
    // another thread's: two threads processing the effect at once.
    // Thread: audio, any of the host's processing threads. No allocation, no lock; only a
    // breach is written to a stream.
    class CAudioCall
    {
    public:
        CAudioCall(CAudioPluginInternalsBase const& engine, char const* call)
            : m_Call(engine.m_AudioThread, call)
        {
        }

    private:
        Vela::System::CThreadRoleCall const m_Call;
    };

    // Thread: loop, under the processing lock. The idle refresh's outputs update: the inputs
    // reach the filter and its outputs the data model, as after a block, without MIDI output.
    void UpdateOutputsIfDue();
    // Thread: host, before processing starts. Takes the idle timer off the shared loop;
    // whoever calls this drives OnIdleTimer itself from then on.
    void DetachIdleTimer();

    // Thread: audio (the host's event call), outside the processing lock. No allocation; waits
    // for no lock that the parameter objects' gestures and values do not wait for (the host
    // wrapper's only try their event locks there). A control change is first learnt by every
    // input setting that is learning (CMIDIController::LearnControlChange), then moves every
    // input parameter whose CC setting it matches, each as a whole edit gesture (the end left
    // out while someone else holds the parameter) whose value the editor's undo history then
    // keeps (NoteOutsideChange), and is written into record; false for other messages and
    // before Connect.
    bool ApplyMIDIInputEvent(Vela::Audio::MIDI::IConstMIDIEvent const& event, CMIDICCMessage& record);
    // A value that the host gave input parameter index (the host's numbering) by its automation
    // or its own set, in the parameter's unit: the editor's undo history never takes it back.
    // The wrapper calls it for the host's writes that changed a value; a control change that
    // moves a parameter notes itself.
    // Thread: any, audio included. No allocation, no lock.
    void NoteOutsideChange(int index, double value) { m_History.NoteOutsideChange(index, value); }
    // Thread: audio, or host when the wrapper resumes; in the outputs update under the
    // processing lock. No allocation, no lock.
    // Builds the control change of extra parameter index when its output setting is on and its
    // 7-bit value differs from the last one sent since Initialize.
    bool MakeMIDIOutputEvent(int index, Vela::Audio::MIDI::IMIDIEvent& event);

    // Index 0 is "Bypass", index k + 1 the filter's input parameter k.
    CParamInfoList const& GetInputParamsInfo() const { return m_InputParamsInfo; }
    CParamInfoList const& GetExtraParamsInfo() const { return *m_ExtraParamsInfo; }
    // Null after Shutdown.
    Vela::Audio::DSP::IFilter* GetFilter() const { return m_Filter.get(); }
    Vela::Audio::DSP::CFilterBypassManager& GetBypassManager() { return m_BypassManager; }
    Vela::Audio::DSP::CFilterPropertiesVariations& GetVariations() { return m_Variations; }
    CMIDIController& GetMIDIController() { return m_MIDIController; }
    IPluginGUIConnections const& GetConnections() const { return m_Connections; }
    CAudioPluginModel& GetModel() { return m_Model; }
    // The shared loop that runs the engine's timers, for its owner's own timers, which it
    // removes before the engine goes.
    // Thread: any.
    Vela::System::ITimerProvider& GetLoop() { return m_MessageLoop; }
    CAudioPluginDefaultSettings& GetDefaultSettings() const;
    // What a state load marks for its length (the state document's reader does; so does a
    // built-in preset, which sets the parameters itself); the block road and the idle refresh
    // read it. Thread: any.
    CStateLoadTracker& GetStateLoads() { return m_StateLoads; }
    // Thread: any.
    int GetCurrentPresetIndex() const;
    bool IsInitialized() const { return m_Initialized.load(); }
    bool IsProcessingActive() const { return m_ProcessingLock.GetValue(); }

private:
    using CBypassParams = Vela::CoreUtilities::TCollection<Vela::DataModel::Objects::CParamInfo,
                                                           Vela::DataModel::Objects::IConstParamInfo, CParamInfoList>;
    using CInputParamsMux =
        Vela::Containers::TConstVectorMux<Vela::DataModel::Objects::IConstParamInfo, CParamInfoList>;
    using CBoolValue = Vela::Core::TValue<bool, Vela::System::CMTEventProvider>;
    using CIntValue = Vela::Core::TValue<int, Vela::System::CMTEventProvider>;
    using CDoubleValue = Vela::Core::TValue<double, Vela::System::CMTEventProvider>;
    using CCommand = Vela::Core::TCommand<CAudioPluginInternalsBase>;

    static Vela::DataModel::Objects::CParamInfo const& GetBypassParamInfo();
    // The process's one loop for every engine's timers, started on the first call and kept
    // until the module unloads.
    // Thread: any.
    static Vela::System::CMessageLoop& GetSharedLoop();

    void OnDefaultInputCCSettingsChanged();
    void OnDefaultOutputCCSettingsChanged();
    void OnOutputRefreshRateChanged();
    void SetUpCustomPropertyValues();
    void DisconnectPreferences();
    // The filter lock when the filter has an internal state, else null: a CAutoLock over it
    // then guards nothing.
    Vela::Core::ILock* GetFilterLock() const;
    // Thread: host, once, while the engine is built: the filter's built-in presets, or else the
    // preset files of the factory presets folder.
    void SetUpFactoryPresets();
    // A save's first half: the file's name becomes the current name (the previous one goes to
    // previousName), then the state goes into the document (nothing with the state-saving
    // option off); false when the state could not be written.
    // Thread: host or GUI, holding no lock of the engine or the GUI. Takes the state lock for
    // both, and the presets lock inside it.
    bool WritePresetDocument(char const* path, Vela::Core::CCharString& previousName,
                             Vela::Serialization::CXmlDataObject& document);
    // A save's second half: a failure gives the name back; then the lists are scanned again
    // and the preset change announced.
    // Thread: host, or the end of a file command: the editor's thread, or the file worker's
    // when the editor closed first. Takes the presets lock.
    void EndPresetSave(bool saved, Vela::Core::CCharString const& previousName);

    // Members in construction order; the destructor relies on it.
    std::unique_ptr<Vela::Audio::DSP::IFilter> m_Filter;
    std::unique_ptr<IPluginGUI> m_GUI;
    Vela::Audio::DSP::CFilterBypassManager m_BypassManager;
    CBypassParams m_BypassParams;
    CInputParamsMux m_InputParamsInfo;
    CParamInfoList const* m_ExtraParamsInfo;
    CGUIConnections m_Connections;
    CAudioPluginModel m_Model;
    std::unique_ptr<Vela::Audio::DSP::CFilterProductInfo> m_ProductInfo;
    CMIDIController m_MIDIController;
    CBoolValue m_UseDefaultMIDIInput;
    CBoolValue m_UseDefaultMIDIOutput;
    CIntValue m_InputChannelCount;
    CIntValue m_OutputChannelCount;
    CDoubleValue m_SampleRate;
    CDoubleValue m_MaxBlockSize;
    // -1: nothing sent yet for that extra parameter.
    std::vector<int> m_LastMIDIOutputValues;
    CEditorHistory m_History;
    IStaticSettings* m_StaticSettings;
    Vela::Audio::DSP::CFilterPropertiesVariations m_Variations;
    CPackageInfo m_PackageInfo;
    // Guards the filter, not this object: const readers such as the state writer take it too.
    mutable Vela::System::CCriticalSection m_FilterLock{Platform::Locks::ELock::Filter};
    // Fixed at construction, before the publisher that takes the filter lock.
    bool m_FilterLocking;
    // The shared loop; before the input objects, whose release timer it runs until Shutdown.
    Vela::System::CMessageLoop& m_MessageLoop;
    CPluginPresets m_Presets;
    // The preset files' writes and removals on the file worker. Once Shutdown finished them,
    // none of their ends runs.
    Vela::System::CFileJobs m_FileJobs;
    CInputObjects m_InputObjects;
    COutputPublisher m_Outputs;
    std::unique_ptr<CCommand> m_InputCCSettingsListener;
    std::unique_ptr<CCommand> m_OutputCCSettingsListener;
    std::unique_ptr<CCommand> m_RefreshRateListener;
    Vela::Core::INotify* m_ConnectionListener;
    bool m_PropertiesSent;
    CPluginOptions m_Options;
    // The audio thread sets it and the loop's watchdog clears it, both without a lock.
    std::atomic<bool> m_ProcessingSeen;
    // Its flag is the processing-active flag.
    Vela::System::CLockableBool m_ProcessingLock;
    // Owned until the loop deletes it when Shutdown removes its timer.
    CCommand* m_WatchdogTimerCommand;
    int m_IdleTickCount;
    // Atomic: the watchdog runs from construction on, before Connect stores it.
    std::atomic<Vela::Core::ICommand*> m_OutputsUpdatedCommand;
    bool m_ShutDown;
    CStateLoadTracker m_StateLoads;
    // Held by SaveState and the state loads (Source/LOCKS.md).
    mutable Vela::System::CCriticalSection m_StateLock{Platform::Locks::ELock::State};
    // No block since Initialize: set by it on the host's thread, taken by the next block on
    // the audio thread.
    std::atomic<bool> m_FirstBlockPending;
    std::atomic<bool> m_Initialized;
    // Held by each of the host wrapper's audio calls (CAudioCall), on whichever thread the host
    // makes it. A caller of the block road outside such a call claims it until Initialize,
    // Suspend or the idle refresh's take-over releases it, as these do for a breach told.
    mutable Vela::System::CThreadRole m_AudioThread{"audio"};
    // Last, so that they end first, before any member their commands reach: every instance
    // shares the defaults and may change them on its own thread while this one goes.
    std::vector<Vela::Core::CSubscription> m_DefaultsSubscriptions;
};
}
