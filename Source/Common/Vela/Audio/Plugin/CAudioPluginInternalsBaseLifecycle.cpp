// The engine's start-up, suspend and shut-down.
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Platform/Locks/LockOrder.h"
#include "Vela/Audio/DSP/IAudioInit.h"
#include "Vela/Audio/DSP/ISampleRate.h"
#include "Vela/Audio/Plugin/IPluginGUI.h"
#include "Vela/Audio/Plugin/IPreferencesConnect.h"
#include "Vela/Core/CAutoLock.h"

#include <cmath>
#include <cstdint>

namespace Vela::Audio::Plugin
{
namespace
{
// Unordered pairs (a NaN) count as equal, so a NaN never replaces a stored value.
bool Differs(double a, double b)
{
    return a < b || a > b;
}

// Custom-property values are shared items that never change; the preferences a value keeps
// lie outside it, so letting go of them does not change the value that others read.
void DisconnectValuePreferences(DataModel::Objects::IDynamicPropertyValue const& value)
{
    auto& writable = const_cast<DataModel::Objects::IDynamicPropertyValue&>(value);
    if (void* const found = writable.GetProperty(Runtime::InterfaceGuid::IPreferencesConnect))
        static_cast<IPreferencesConnect*>(found)->DisconnectPreferences();
}
}

void CAudioPluginInternalsBase::Initialize(DSP::CProcessSetup const& setup, double sampleRate)
{
    // The defaults below are a state load under the processing lock, an order allowed only in
    // their set-up scope (Source/LOCKS.md). Their values may reach the host under it: the defaults
    // come only at construction, when no other thread knows the effect yet, so none waits for
    // the lock.
    Core::CAutoLock const state(setup.applyDefaults ? &m_StateLock : nullptr);
    CProcessingScope const processing(*this);
    m_AudioThread.Release();

    m_SampleRate.SetValue(sampleRate);
    m_MaxBlockSize.SetValue(setup.maxBlockSize > 0 ? static_cast<double>(setup.maxBlockSize) : 0.0);

    if (m_Filter != nullptr)
        m_Variations.SetFilter(*m_Filter, setup.variationsOrder);
    m_Outputs.SetSampleRate(sampleRate);

    if (setup.applyDefaults)
    {
        // The engine's own processing lock, as its takes note it: another engine's keeps its order.
        Platform::Locks::CSetUpScope const setUp(static_cast<Vela::System::CCriticalSection const*>(&m_ProcessingLock));
        LoadDefaultSettings();
    }

    if (m_Filter != nullptr)
    {
        // The engine has just loaded the defaults into the data model, which reach the
        // filter below with every other input value.
        DSP::CProcessSetup filterSetup = setup;
        filterSetup.applyDefaults = false;
        {
            Core::CAutoLock const lock(GetFilterLock());
            m_Filter->Initialize(filterSetup, sampleRate);
        }

        DSP::IIOConfiguration const& configuration = m_Filter->GetCurrentIOConfiguration();
        m_InputChannelCount.SetValue(setup.inputChannels == -1 ? configuration.GetInputs().GetCount()
                                                               : setup.inputChannels);
        m_OutputChannelCount.SetValue(setup.outputChannels == -1 ? configuration.GetOutputs().GetCount()
                                                                 : setup.outputChannels);
    }

    m_BypassManager.Setup(m_Filter.get(), setup.maxBlockSize, sampleRate);
    m_BypassManager.SetFadeTime(10.0);

    m_PropertiesSent = false;
    SetUpCustomPropertyValues();
    ApplyInputChanges();
    // The filter is silent until the next block: what the host sets before it has no sound to
    // glide from, as when it was set before the resume. The idle refresh leaves the flag.
    m_FirstBlockPending.store(true);

    if (m_Filter != nullptr)
    {
        Core::CAutoLock const lock(GetFilterLock());
        m_Filter->OnSetupDone();
    }
    PublishOutputs(true);

    for (int& value : m_LastMIDIOutputValues)
        value = -1;
    m_Initialized.store(true);
}

void CAudioPluginInternalsBase::SetUpCustomPropertyValues()
{
    Core::CAutoLock const lock(&m_InputObjects.GetLock());
    CMTRefCountCustomPropertyFactories& factories = m_InputObjects.GetCustomProperties();
    for (int i = 0; i < factories.GetCount(); ++i)
    {
        CMTRefCountCustomPropertyFactory& factory = factories.GetItem(i);
        CMTRefCountCustomPropertyFactory::CItem const* const item = factory.GetCurrentItem();
        if (item == nullptr)
            continue;
        DataModel::Objects::IDynamicPropertyValue const& value = item->GetValue();
        if (value.GetConstProperty(Runtime::InterfaceGuid::ISampleRate) == nullptr &&
            value.GetConstProperty(Runtime::InterfaceGuid::IAudioInit) == nullptr)
            continue;

        // The item is shared and never changes: the set-up goes into a copy that replaces it.
        std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> const copy(value.Clone());
        if (copy == nullptr)
            continue;
        bool changed = false;
        if (void* const found = copy->GetProperty(Runtime::InterfaceGuid::ISampleRate))
        {
            auto* const rateValue = static_cast<DSP::ISampleRate*>(found);
            if (Differs(rateValue->GetSampleRate(), m_SampleRate.GetValue()))
            {
                rateValue->SetSampleRate(m_SampleRate.GetValue());
                changed = true;
            }
        }
        if (void* const found = copy->GetProperty(Runtime::InterfaceGuid::IAudioInit))
        {
            DSP::CAudioSetup const audioSetup{
                std::round(m_SampleRate.GetValue()),
                static_cast<std::int32_t>(std::lround(m_MaxBlockSize.GetValue())),
                m_InputChannelCount.GetValue(),
                m_OutputChannelCount.GetValue(),
            };
            static_cast<DSP::IAudioInit*>(found)->InitAudio(audioSetup);
            changed = true;
        }
        if (changed)
            factory.SetValue(*copy);
    }
}

void CAudioPluginInternalsBase::Suspend()
{
    CProcessingScope const processing(*this);
    m_AudioThread.Release();
    if (m_Filter != nullptr)
    {
        Core::CAutoLock const lock(GetFilterLock());
        m_Filter->Suspend();
    }
}

void CAudioPluginInternalsBase::Shutdown()
{
    if (m_ShutDown)
        return;

    // A save asked for just before the close reaches the disk; the ends of the jobs, posted to
    // the editor's thread or left to the worker, find the engine gone: it needs no end.
    FinishFileJobs();
    m_InputObjects.StopReleaseTimer();
    if (m_WatchdogTimerCommand != nullptr)
    {
        m_MessageLoop.RemoveTimer(m_WatchdogTimerCommand, true);
        m_WatchdogTimerCommand = nullptr;
    }

    // The input objects pair the connection's listener by hand (see CInputObjects::RemoveListener).
    if (m_ConnectionListener != nullptr)
        m_InputObjects.RemoveListener(m_ConnectionListener);
    DisconnectPreferences();

    m_OutputsUpdatedCommand.store(nullptr);
    if (m_GUI != nullptr)
        m_GUI->SetConnections(nullptr);
    m_Outputs.ReleaseFilter();
    m_Filter.reset();
    ReleaseUnusedInputValues();
    m_Model.SetConnections(nullptr);
    m_ShutDown = true;
}

void CAudioPluginInternalsBase::FinishFileJobs()
{
    m_FileJobs.Finish(System::CFileJobs::kCloseLimit);
}

void CAudioPluginInternalsBase::DisconnectPreferences()
{
    {
        Core::CAutoLock const lock(&m_InputObjects.GetLock());
        CMTRefCountCustomPropertyFactories& factories = m_InputObjects.GetCustomProperties();
        for (int i = 0; i < factories.GetCount(); ++i)
        {
            if (CMTRefCountCustomPropertyFactory::CItem const* const item = factories.GetItem(i).GetCurrentItem())
                DisconnectValuePreferences(item->GetValue());
        }
    }
    // The output factories hold the filter's own values, index for index.
    if (m_Filter == nullptr)
        return;
    auto const& values = m_Filter->GetOutputCustomPropertiesValues();
    for (int i = 0; i < m_Outputs.GetCustomProperties().GetCount() && i < values.GetCount(); ++i)
        DisconnectValuePreferences(values.GetValue(i));
}

void CAudioPluginInternalsBase::ReleaseUnusedInputValues()
{
    m_InputObjects.ReleaseUnusedValues();
}
}
