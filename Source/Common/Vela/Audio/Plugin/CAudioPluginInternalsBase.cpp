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
    , m_History(this)
    , m_StaticSettings(&staticSettings)
    , m_Variations()
    , m_OutputPublicationPending(false)
    , m_PackageInfo()
    , m_CurrentPresetName("Default Settings")
    , m_CurrentPresetIndex(-1)
    , m_FilterLocking(false)
    , m_InputCurves(m_Filter->GetInputCurvesInfo(), &m_InputObjectsLock)
    , m_InputStrings(m_Filter->GetInputStringsInfo(), &m_InputObjectsLock)
    , m_InputSurfaces(m_Filter->GetInputSurfacesInfo(), &m_InputObjectsLock)
    , m_InputCustomProperties(m_Filter->GetInputCustomPropertiesInfo(), &m_InputObjectsLock)
    , m_OutputParams()
    , m_OutputCurves(m_Filter->GetOutputCurvesInfo(), m_Filter->GetOutputCurvesValues(), &m_OutputObjectsLock)
    , m_OutputStrings(m_Filter->GetOutputStringsInfo(), m_Filter->GetOutputStringsValues(), &m_OutputObjectsLock)
    , m_OutputSurfaces(m_Filter->GetOutputSurfacesInfo(), m_Filter->GetOutputSurfacesValues(), &m_OutputObjectsLock)
    , m_OutputCustomProperties(m_Filter->GetOutputCustomPropertiesInfo(), m_Filter->GetOutputCustomPropertiesValues(),
                               &m_OutputObjectsLock)
    , m_ConnectionListener(nullptr)
    , m_OutputDataSync()
    , m_FactoryPresets()
    , m_FactoryPresetsFolder("Factory Presets")
    , m_UserPresets()
    , m_UserPresetsFolder("User Presets")
    , m_DefaultPreset(nullptr)
    , m_PropertiesSent(false)
    , m_Options(description.options)
    , m_MessageLoop()
    , m_InputObjectsTimerCommand(nullptr)
    , m_ProcessingSeen(false)
    , m_ProcessingLock(true)
    , m_WatchdogTimerCommand(nullptr)
    , m_IdleTickCount(0)
    , m_OutputsUpdatedCommand(nullptr)
    , m_ShutDown(false)
    , m_LoadingState(false)
    , m_Initialized(false)
{
    if (description.packageInfo != nullptr)
    {
        m_PackageInfo.Assign(*description.packageInfo);
        m_Connections.packageInfo = &m_PackageInfo;
    }

    CParamInfoList const& outputInfos = m_Filter->GetOutputParamsInfo();
    m_OutputParams.SetCount(outputInfos.GetCount(), false);
    for (int i = 0; i < outputInfos.GetCount(); ++i)
    {
        DataModel::Objects::CMTCaptureParam& param = m_OutputParams.GetItem(i);
        param.GetWritableInfo() = outputInfos.GetAt(i);
        param.SetValue(outputInfos.GetAt(i).GetDefault());
    }

    CAudioPluginDefaultSettings& defaults = GetDefaultSettings();
    m_InputCCSettingsListener =
        std::make_unique<CCommand>(&CAudioPluginInternalsBase::OnDefaultInputCCSettingsChanged, this);
    m_OutputCCSettingsListener =
        std::make_unique<CCommand>(&CAudioPluginInternalsBase::OnDefaultOutputCCSettingsChanged, this);
    m_RefreshRateListener = std::make_unique<CCommand>(&CAudioPluginInternalsBase::OnOutputRefreshRateChanged, this);
    defaults.GetInputCCSettingsChangedEvents().AddCommand(m_InputCCSettingsListener.get());
    defaults.GetOutputCCSettingsChangedEvents().AddCommand(m_OutputCCSettingsListener.get());
    defaults.GetOutputRefreshRateChangedEvents().AddCommand(m_RefreshRateListener.get());

    if (description.productInfo != nullptr)
        m_ProductInfo = std::make_unique<DSP::CFilterProductInfo>(*description.productInfo);

    m_Variations.SetFilter(*m_Filter, 2);
    m_Variations.ResetToDefaults(*m_Filter, 2);

    m_History.SetMaxUndoLevels(128);
    m_History.SetIncrementalMode(true);

    defaults.SetDefaultOutputRefreshRate(description.defaultOutputRefreshRate);
    m_StaticSettings->InitializeOnce(&m_InputParamsInfo, m_ExtraParamsInfo);
    defaults.GetInputCCSettings(m_MIDIController.GetInputSettings());
    defaults.GetOutputCCSettings(m_MIDIController.GetOutputSettings());

    m_OutputDataSync.SetRefreshRate(defaults.GetOutputRefreshRate());
    if (DSP::IOutputDataSync* const filterSync = m_Filter->GetOutputDataSync())
        filterSync->SetRefreshRate(defaults.GetOutputRefreshRate());

    SetUpFactoryPresets();
    RefreshPresets();

    m_FilterLocking = m_Filter->GetInternalState() != nullptr;

    if (HasInputObjects())
    {
        m_MessageLoop.Start();
        m_InputObjectsTimerCommand = new CCommand(&CAudioPluginInternalsBase::ReleaseUnusedInputValues, this);
        m_MessageLoop.AddTimer(100, m_InputObjectsTimerCommand);
    }

    DSP::IProcessInfo const& processInfo = m_Filter->GetProcessInfo();
    m_InputChannelCount.SetValue(processInfo.GetInputs().GetCount());
    m_OutputChannelCount.SetValue(processInfo.GetOutputs().GetCount());

    if (!m_MessageLoop.IsRunning())
        m_MessageLoop.Start();
    m_WatchdogTimerCommand = new CCommand(&CAudioPluginInternalsBase::OnIdleTimer, this);
    m_MessageLoop.AddTimer(50, m_WatchdogTimerCommand);
}

CAudioPluginInternalsBase::~CAudioPluginInternalsBase()
{
    Shutdown();
    m_GUI.reset();
    m_Filter.reset();
    m_ProductInfo.reset();
    m_FactoryPresets.reset();

    CAudioPluginDefaultSettings& defaults = GetDefaultSettings();
    defaults.GetInputCCSettingsChangedEvents().RemoveCommand(m_InputCCSettingsListener.get());
    defaults.GetOutputCCSettingsChangedEvents().RemoveCommand(m_OutputCCSettingsListener.get());
    defaults.GetOutputRefreshRateChangedEvents().RemoveCommand(m_RefreshRateListener.get());
    m_InputCCSettingsListener.reset();
    m_OutputCCSettingsListener.reset();
    m_RefreshRateListener.reset();
}

DataModel::Objects::CParamInfo const& CAudioPluginInternalsBase::GetBypassParamInfo()
{
    static DataModel::Objects::CParamInfo const info(DataModel::Objects::kParamTypeBoolean, "Bypass", "", "",
                                                     new DataModel::Objects::CEnumToText("Off;On", 0), nullptr, 0.0,
                                                     1.0, 0.0);
    return info;
}

CAudioPluginDefaultSettings& CAudioPluginInternalsBase::GetDefaultSettings() const
{
    return m_StaticSettings->GetDefaultSettings();
}

CAudioPluginInternalsBase::CProcessingScope::CProcessingScope(CAudioPluginInternalsBase& engine)
    : m_Engine(engine)
{
    m_Engine.m_ProcessingSeen.store(true);
    m_Engine.m_ProcessingLock.Lock();
    m_Engine.m_ProcessingLock.SetValue(true);
}

CAudioPluginInternalsBase::CProcessingScope::~CProcessingScope()
{
    m_Engine.m_ProcessingLock.Unlock();
    m_Engine.m_ProcessingSeen.store(true);
}

void CAudioPluginInternalsBase::ExpectAudioThread(char const* call) const
{
    System::ExpectThread(m_AudioThread, call);
}

Core::ILock* CAudioPluginInternalsBase::GetFilterLock() const
{
    if (!m_FilterLocking)
        return nullptr;
    return &m_FilterLock;
}

DSP::IOutputDataSync& CAudioPluginInternalsBase::GetOutputDataSync()
{
    if (m_Filter != nullptr)
    {
        if (DSP::IOutputDataSync* const filterSync = m_Filter->GetOutputDataSync())
            return *filterSync;
    }
    return m_OutputDataSync;
}

void CAudioPluginInternalsBase::AddProcessedSamples(int sampleCount)
{
    if (m_Filter != nullptr && m_Filter->GetOutputDataSync() != nullptr)
        return;
    m_OutputDataSync.AddSamples(sampleCount);
}

void CAudioPluginInternalsBase::GetChannelCounts(int& inputs, int& outputs) const
{
    if (m_Filter != nullptr)
    {
        Plugin::GetChannelCounts(m_Filter->GetProcessInfo(), inputs, outputs);
        return;
    }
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
    if (m_Filter == nullptr)
        return false;
    return m_Filter->GetInputStringsInfo().GetCount() > 0 || m_Filter->GetInputCurvesInfo().GetCount() > 0 ||
           m_Filter->GetInputSurfacesInfo().GetCount() > 0 || m_Filter->GetInputCustomPropertiesInfo().GetCount() > 0;
}

void CAudioPluginInternalsBase::Connect(CParamObjects* inputParams, CParamObjects* extraParams, Core::INotify* listener,
                                        Core::ICommand* outputsUpdated)
{
    m_Connections.productInfo = &GetProductInfo();
    m_Connections.processInfo = m_Filter != nullptr ? &m_Filter->GetProcessInfo() : nullptr;
    m_Connections.connectedInputsCount = &m_InputChannelCount;
    m_Connections.connectedOutputsCount = &m_OutputChannelCount;
    m_Connections.inputParams = inputParams;
    m_Connections.inputStrings = &m_InputStrings;
    m_Connections.inputCurves = &m_InputCurves;
    m_Connections.inputSurfaces = &m_InputSurfaces;
    m_Connections.inputCustomProperties = &m_InputCustomProperties;
    m_Connections.outputParams = &m_OutputParams;
    m_Connections.privateOutputParams = extraParams;
    m_Connections.outputStrings = &m_OutputStrings;
    m_Connections.outputCurves = &m_OutputCurves;
    m_Connections.outputSurfaces = &m_OutputSurfaces;
    m_Connections.outputCustomProperties = &m_OutputCustomProperties;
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

    m_Model.SetConnections(&m_Connections);
    if (m_GUI != nullptr)
        m_GUI->SetConnections(&m_Connections);

    m_ConnectionListener = listener;
    if (listener != nullptr)
    {
        for (int i = 0; i < m_InputStrings.GetCount(); ++i)
            m_InputStrings.GetItem(i).GetValueChangedEventProvider().AddListener(listener);
        for (int i = 0; i < m_InputCurves.GetCount(); ++i)
            m_InputCurves.GetItem(i).GetValueChangedEventProvider().AddListener(listener);
        for (int i = 0; i < m_InputSurfaces.GetCount(); ++i)
            m_InputSurfaces.GetItem(i).GetValueChangedEventProvider().AddListener(listener);
        for (int i = 0; i < m_InputCustomProperties.GetCount(); ++i)
            m_InputCustomProperties.GetItem(i).GetValueChangedEventProvider().AddListener(listener);
    }
    m_OutputsUpdatedCommand.store(outputsUpdated);
}

void CAudioPluginInternalsBase::ResetInputsToDefaults()
{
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
    for (int i = 0; i < m_InputStrings.GetCount(); ++i)
        m_InputStrings.GetItem(i).SetValue(m_InputStrings.GetItem(i).GetInfo().GetDefault());
    for (int i = 0; i < m_InputCurves.GetCount(); ++i)
        m_InputCurves.GetItem(i).SetValue(m_InputCurves.GetItem(i).GetInfo().GetDefaultFunction());
    for (int i = 0; i < m_InputSurfaces.GetCount(); ++i)
        m_InputSurfaces.GetItem(i).SetValue(m_InputSurfaces.GetItem(i).GetInfo().GetDefaultFunction());
    for (int i = 0; i < m_InputCustomProperties.GetCount(); ++i)
        m_InputCustomProperties.GetItem(i).SetValue(m_InputCustomProperties.GetItem(i).GetInfo().GetDefaultValue());
}

void CAudioPluginInternalsBase::OnDefaultInputCCSettingsChanged()
{
    if (m_UseDefaultMIDIInput.GetValue())
        GetDefaultSettings().GetInputCCSettings(m_MIDIController.GetInputSettings());
}

void CAudioPluginInternalsBase::OnDefaultOutputCCSettingsChanged()
{
    if (m_UseDefaultMIDIOutput.GetValue())
        GetDefaultSettings().GetOutputCCSettings(m_MIDIController.GetOutputSettings());
}

void CAudioPluginInternalsBase::OnOutputRefreshRateChanged()
{
    // The settings change on the GUI's thread while the audio thread counts samples on the
    // same pacing object, which has no lock of its own: the processing lock keeps them apart.
    Core::CAutoLock const lock(&m_ProcessingLock);
    GetOutputDataSync().SetRefreshRate(GetDefaultSettings().GetOutputRefreshRate());
}
}
