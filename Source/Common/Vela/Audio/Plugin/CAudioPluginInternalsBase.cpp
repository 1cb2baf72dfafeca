/*
 * Builds the engine around a filter, connects it to the model and the GUI, and keeps it in step
 * with the settings that all instances share. Construction reads the parameter lists from the
 * filter, loads the shared settings, prepares the presets and finally starts the idle timer;
 * Connect then publishes pointers to the engine's parts. From then on the host's threads, the GUI
 * and the message loop meet here, so the small scope classes and the lock accessor decide who may
 * touch the filter and the state.
 */
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Vela/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Vela/Audio/Plugin/ChannelCounts.h"
#include "Vela/Audio/Plugin/IPluginGUI.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/DataModel/Objects/CEnumToText.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/System/ThreadChecks.h"

namespace Vela::Audio::Plugin
{
namespace
{
// The product information of an engine left without filter: empty texts, category 9.
DSP::IConstFilterProductInfo const& GetEmptyProductInfo()
{
    static DSP::CFilterProductInfo const info(nullptr, nullptr, nullptr, nullptr, nullptr, 9, nullptr);
    return info;
}
}

// The initializers query the filter for its parameter lists, so it must not be null. Bypass comes
// first in the input list: a filter with 3 input parameters gives a count of 4, and the MIDI
// controller and the history are sized for those 4. Both lists refer to the filter's own
// descriptions and are not to be read once the filter is deleted.
CAudioPluginInternalsBase::CAudioPluginInternalsBase(CAudioPluginDescription const& description,
                                                     IStaticSettings& staticSettings)
    : m_Filter(description.filter)
    , m_GUI(description.gui)
    , m_BypassManager()
    , m_BypassParams(1, &GetBypassParamInfo())
    , m_InputParamsInfo(&m_BypassParams, &m_Filter->GetInputParamsInfo())
    , m_ExtraParamsInfo(&m_Filter->GetExtraParamsInfo())
    , m_Connections()
    , m_Model()
    , m_ProductInfo()
    , m_MIDIController(m_InputParamsInfo.GetCount(), m_ExtraParamsInfo->GetCount())
    , m_UseDefaultMIDIInput(true)
    , m_UseDefaultMIDIOutput(true)
    , m_InputChannelCount(0)
    , m_OutputChannelCount(0)
    , m_SampleRate(0.0)
    , m_MaxBlockSize(0.0)
    , m_LastMIDIOutputValues(static_cast<std::size_t>(m_ExtraParamsInfo->GetCount()), -1)
    , m_History(this, m_InputParamsInfo.GetCount())
    , m_StaticSettings(&staticSettings)
    , m_Variations()
    , m_PackageInfo()
    // Only a filter with an internal state of its own can be reached from a second thread.
    , m_FilterLocking(m_Filter->GetInternalState() != nullptr)
    , m_MessageLoop(GetSharedLoop())
    , m_Presets(*this)
    , m_FileJobs(description.fileWorker)
    , m_InputObjects(*m_Filter)
    , m_Outputs(*m_Filter, GetFilterLock())
    , m_ConnectionListener(nullptr)
    , m_PropertiesSent(false)
    , m_Options(description.options)
    , m_ProcessingSeen(false)
    , m_ProcessingLock(Platform::Locks::ELock::Processing, true)
    , m_WatchdogTimerCommand(nullptr)
    , m_IdleTickCount(0)
    , m_OutputsUpdatedCommand(nullptr)
    , m_ShutDown(false)
    , m_FirstBlockPending(false)
    , m_Initialized(false)
{
    if (description.packageInfo != nullptr)
    {
        // The connections point at the engine's own copy, so the caller's package object need not
        // outlive this constructor.
        m_PackageInfo.Assign(*description.packageInfo);
        m_Connections.packageInfo = &m_PackageInfo;
    }

    CAudioPluginDefaultSettings& defaults = GetDefaultSettings();
    m_InputCCSettingsListener =
        std::make_unique<CCommand>(&CAudioPluginInternalsBase::OnDefaultInputCCSettingsChanged, this);
    m_OutputCCSettingsListener =
        std::make_unique<CCommand>(&CAudioPluginInternalsBase::OnDefaultOutputCCSettingsChanged, this);
    m_RefreshRateListener = std::make_unique<CCommand>(&CAudioPluginInternalsBase::OnOutputRefreshRateChanged, this);
    // Each subscription is given a plain pointer to its command, so the command must exist first
    // and stay alive until the subscription ends.
    m_DefaultsSubscriptions.emplace_back(&defaults.GetInputCCSettingsChangedEvents(), m_InputCCSettingsListener.get());
    m_DefaultsSubscriptions.emplace_back(&defaults.GetOutputCCSettingsChangedEvents(),
                                         m_OutputCCSettingsListener.get());
    m_DefaultsSubscriptions.emplace_back(&defaults.GetOutputRefreshRateChangedEvents(), m_RefreshRateListener.get());

    if (description.productInfo != nullptr)
        m_ProductInfo = std::make_unique<DSP::CFilterProductInfo>(*description.productInfo);

    m_Variations.SetFilter(*m_Filter, 2);
    m_Variations.ResetToDefaults(*m_Filter, 2);

    // The description's rate goes in before the global settings are loaded, since it serves only
    // when they hold none. The reads that follow come after the loading, so the engine starts from
    // the stored CC settings and rate; the listeners above pick up later changes.
    defaults.SetDefaultOutputRefreshRate(description.defaultOutputRefreshRate);
    m_StaticSettings->InitializeOnce(&m_InputParamsInfo, m_ExtraParamsInfo);
    defaults.GetInputCCSettings(m_MIDIController.GetInputSettings());
    defaults.GetOutputCCSettings(m_MIDIController.GetOutputSettings());

    m_Outputs.SetInitialRefreshRate(defaults.GetOutputRefreshRate());

    SetUpFactoryPresets();
    RefreshPresets();

    if (HasInputObjects())
        m_InputObjects.StartReleaseTimer(m_MessageLoop);

    DSP::IProcessInfo const& processInfo = m_Filter->GetProcessInfo();
    // These are the filter's plain counts: with no inputs and 2 outputs they are 0 and 2, whereas
    // GetChannelCounts would report 2 and 2.
    m_InputChannelCount.SetValue(processInfo.GetInputs().GetCount());
    m_OutputChannelCount.SetValue(processInfo.GetOutputs().GetCount());

    // Comes last because the shared loop is already running: OnIdleTimer can be called on its
    // thread as soon as the timer is added, and needs the finished engine.
    m_WatchdogTimerCommand = new CCommand(&CAudioPluginInternalsBase::OnIdleTimer, this);
    m_MessageLoop.AddTimer(50, m_WatchdogTimerCommand);
}

CAudioPluginInternalsBase::~CAudioPluginInternalsBase()
{
    // Stops the timers and disconnects the GUI before anything is deleted. The GUI is then reset
    // by hand because its member is declared early: left to the automatic order, it would outlive
    // the connections and the model it was given. Resetting a filter that Shutdown already deleted
    // does nothing.
    Shutdown();
    m_GUI.reset();
    m_Filter.reset();
    m_ProductInfo.reset();
}

DataModel::Objects::CParamInfo const& CAudioPluginInternalsBase::GetBypassParamInfo()
{
    static DataModel::Objects::CParamInfo const info(DataModel::Objects::kParamTypeBoolean, "Bypass", "", "",
                                                     new DataModel::Objects::CEnumToText("Off;On", 0), nullptr, 0.0,
                                                     1.0, 0.0);
    return info;
}

System::CMessageLoop& CAudioPluginInternalsBase::GetSharedLoop()
{
    // A thread started and joined for each instance would cost a host that scans plug-ins or
    // opens a large project more than the rest of the instance; on a busy machine, ten times
    // more. The loop's static destruction, when the module unloads, stops and joins it.
    static System::CMessageLoop s_Loop;
    // Runs for every engine, not only the first, so Start has to accept a loop that is already
    // running.
    s_Loop.Start();
    return s_Loop;
}

CAudioPluginDefaultSettings& CAudioPluginInternalsBase::GetDefaultSettings() const
{
    return m_StaticSettings->GetDefaultSettings();
}

CAudioPluginInternalsBase::CProcessingScope::CProcessingScope(CAudioPluginInternalsBase& engine)
    : m_Engine(engine)
{
    // Set before waiting for the lock, so that a block still waiting already counts as processing
    // for the watchdog.
    m_Engine.m_ProcessingSeen.store(true);
    m_Engine.m_ProcessingLock.Lock();
    m_Engine.m_ProcessingLock.SetValue(true);
}

CAudioPluginInternalsBase::CProcessingScope::~CProcessingScope()
{
    m_Engine.m_ProcessingLock.Unlock();
    // Set again because the watchdog may have cleared the flag during the block: one that takes 60
    // ms spans a 50 ms tick. The active flag is left set, as the end of a block is not the end of
    // processing.
    m_Engine.m_ProcessingSeen.store(true);
}

// The lock member is declared before the load mark, so the mark is set after locking and removed
// before unlocking; swapping the two members would break that.
CAudioPluginInternalsBase::CStateLoadScope::CStateLoadScope(CAudioPluginInternalsBase& engine)
    : m_Lock(&engine.m_StateLock)
    , m_Load(engine.m_StateLoads)
{
}

void CAudioPluginInternalsBase::ExpectAudioThread(char const* call) const
{
    System::ExpectThread(m_AudioThread, call);
}

Core::ILock* CAudioPluginInternalsBase::GetFilterLock() const
{
    // The initializer of m_Outputs already calls this, so it may read only members declared before
    // the publisher.
    if (!m_FilterLocking)
        return nullptr;
    return &m_FilterLock;
}

DSP::IOutputDataSync& CAudioPluginInternalsBase::GetOutputDataSync()
{
    return m_Outputs.GetSync();
}

void CAudioPluginInternalsBase::AddProcessedSamples(int sampleCount)
{
    m_Outputs.AddProcessedSamples(sampleCount);
}

void CAudioPluginInternalsBase::GetChannelCounts(int& inputs, int& outputs) const
{
    if (m_Filter != nullptr)
    {
        Plugin::GetChannelCounts(m_Filter->GetProcessInfo(), inputs, outputs);
        return;
    }
    // Without a filter, as after Shutdown, both sides start at 0 and the defaults turn them into
    // stereo.
    inputs = 0;
    outputs = 0;
    ApplyDefaultChannelCounts(inputs, outputs);
}

DSP::IConstFilterProductInfo const& CAudioPluginInternalsBase::GetProductInfo() const
{
    if (m_ProductInfo != nullptr)
        return *m_ProductInfo;
    if (m_Filter != nullptr)
        return m_Filter->GetProductInfo();
    return GetEmptyProductInfo();
}

bool CAudioPluginInternalsBase::HasInputObjects() const
{
    return m_Filter != nullptr && m_InputObjects.HasAny();
}

void CAudioPluginInternalsBase::Connect(CParamObjects* inputParams, CParamObjects* extraParams, Core::INotify* listener,
                                        Core::ICommand* outputsUpdated)
{
    // Without product information of its own the engine passes on the filter's object, so this
    // pointer, like processInfo, is valid only while the filter lives. That is why the GUI and the
    // model must be disconnected before the filter is deleted.
    m_Connections.productInfo = &GetProductInfo();
    m_Connections.processInfo = m_Filter != nullptr ? &m_Filter->GetProcessInfo() : nullptr;
    m_Connections.connectedInputsCount = &m_InputChannelCount;
    m_Connections.connectedOutputsCount = &m_OutputChannelCount;
    m_Connections.inputParams = inputParams;
    m_Connections.inputStrings = &m_InputObjects.GetStrings();
    m_Connections.inputCurves = &m_InputObjects.GetCurves();
    m_Connections.inputSurfaces = &m_InputObjects.GetSurfaces();
    m_Connections.inputCustomProperties = &m_InputObjects.GetCustomProperties();
    m_Connections.outputParams = &m_Outputs.GetParams();
    m_Connections.privateOutputParams = extraParams;
    m_Connections.outputStrings = &m_Outputs.GetStrings();
    m_Connections.outputCurves = &m_Outputs.GetCurves();
    m_Connections.outputSurfaces = &m_Outputs.GetSurfaces();
    m_Connections.outputCustomProperties = &m_Outputs.GetCustomProperties();
    m_Connections.pluginModel = &m_Model;
    m_Connections.pluginState = this;
    m_Connections.historyManager = &m_History;
    m_Connections.midiController = &m_MIDIController;
    m_Connections.defaultSettings = &GetDefaultSettings();
    m_Connections.midiInputDefault = &m_UseDefaultMIDIInput;
    m_Connections.midiOutputDefault = &m_UseDefaultMIDIOutput;
    m_Connections.presetsManager = this;
    m_Connections.dataPath = &m_StaticSettings->GetDataPaths();
    m_Connections.sampleRate = &m_SampleRate;
    m_Connections.maxBlockSize = &m_MaxBlockSize;
    m_Connections.options = m_Options;

    // Handed out only once every field is filled, because the model and the GUI receive the
    // address of the one shared structure.
    m_Model.SetConnections(&m_Connections);
    if (m_GUI != nullptr)
        m_GUI->SetConnections(&m_Connections);

    m_ConnectionListener = listener;
    if (listener != nullptr)
        m_InputObjects.AddListener(listener);
    // Stored last, since the idle timer already runs on the loop's thread and may find the command
    // at any moment from here on.
    m_OutputsUpdatedCommand.store(outputsUpdated);
}

void CAudioPluginInternalsBase::ResetInputsToDefaults()
{
    // The parameter objects arrive with Connect; before it only the input objects are reset. Index
    // 0 is Bypass, so it returns to its default too.
    if (CParamObjects* const params = m_Connections.inputParams)
    {
        for (int i = 0; i < params->GetCount(); ++i)
        {
            DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>& param = params->GetAt(i);
            param.SetValue(param.GetInfo().GetDefault());
        }
    }
    ResetInputObjectsToDefaults();
}

void CAudioPluginInternalsBase::ResetInputObjectsToDefaults()
{
    m_InputObjects.ResetToDefaults();
}

void CAudioPluginInternalsBase::OnDefaultInputCCSettingsChanged()
{
    // An instance that has its own CC settings keeps them; only one still marked as using the
    // defaults copies the changed ones. The output side below follows the same rule with its own
    // flag.
    if (m_UseDefaultMIDIInput.GetValue())
        GetDefaultSettings().GetInputCCSettings(m_MIDIController.GetInputSettings());
}

void CAudioPluginInternalsBase::OnDefaultOutputCCSettingsChanged()
{
    if (m_UseDefaultMIDIOutput.GetValue())
        GetDefaultSettings().GetOutputCCSettings(m_MIDIController.GetOutputSettings());
}

// Has no per-instance flag like the CC listeners: every engine follows the shared refresh rate.
void CAudioPluginInternalsBase::OnOutputRefreshRateChanged()
{
    // The settings change on the GUI's thread while the audio thread counts samples on the
    // same pacing object, which has no lock of its own: the processing lock keeps them apart.
    Core::CAutoLock const lock(&m_ProcessingLock);
    m_Outputs.SetRefreshRate(GetDefaultSettings().GetOutputRefreshRate());
}
}
