/*
 * Gives plug-in property values their shared behaviour: look-up by GUID, comparison, a name and
 * the set-up of the hosted plug-in's audio processor. InitAudio stores the host's set-up and
 * passes it on through InitializePlugin, whereas SetPlugin only swaps the holder, so a plug-in set
 * later needs an InitializePlugin call of its own. Comparison and name use the plug-in when there
 * is one and otherwise what the subclass reports.
 */
#include "Vela/Audio/PluginHost/CAudioPluginPropertyValue.h"

#include "Vela/Core/MTRefCountItem.h"
#include "Vela/Core/OwnedPtr.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/System/CFilePath.h"

#include <algorithm>
#include <cstring>

namespace Vela::Audio::PluginHost
{
namespace
{
// Looked up by other values to compare themselves with this one.
constexpr char kAudioPluginPropertyValueGuid[] = "{5E522DDD-C426-466f-ACBD-6CBAA35C2FE6}";

bool Is(char const* name, char const* guid)
{
    return std::strcmp(name, guid) == 0;
}
}

void* CAudioPluginPropertyValue::GetProperty(char const* name)
{
    return const_cast<void*>(GetConstProperty(name));
}

void const* CAudioPluginPropertyValue::GetConstProperty(char const* name) const
{
    if (name == nullptr)
        return nullptr;
    // IsEqual casts this pointer straight back from void, so it must leave here as a
    // CAudioPluginPropertyValue; the interfaces below are cast first because a base may lie at
    // another address.
    if (Is(name, GetClassGUID()) || Is(name, kAudioPluginPropertyValueGuid))
        return this;
    if (Is(name, Runtime::InterfaceGuid::IAudioPluginPropertyValue))
        return static_cast<IAudioPluginPropertyValue const*>(this);
    if (Is(name, Runtime::InterfaceGuid::IAudioInit))
        return static_cast<DSP::IAudioInit const*>(this);
    if (Is(name, Runtime::InterfaceGuid::IPreferencesConnect))
        return static_cast<Plugin::IPreferencesConnect const*>(this);
    if (Is(name, Runtime::InterfaceGuid::IAudioPlugin))
        return m_Plugin.Get() != nullptr ? m_Plugin.Get()->GetValue() : nullptr;
    return nullptr;
}

bool CAudioPluginPropertyValue::IsEqual(DataModel::Objects::IDynamicPropertyValue const& other) const
{
    auto const* const value =
        static_cast<CAudioPluginPropertyValue const*>(other.GetConstProperty(kAudioPluginPropertyValueGuid));
    if (value == nullptr)
        return false;
    // A value with a plug-in and one without differ here, even when path and ID match.
    if (m_Plugin.Get() != nullptr || value->m_Plugin.Get() != nullptr)
        return m_Plugin.Get() == value->m_Plugin.Get();
    return GetPath() == value->GetPath() && GetPluginID() == value->GetPluginID();
}

Core::CCharString CAudioPluginPropertyValue::GetPluginName() const
{
    if (m_Plugin.Get() != nullptr)
        return Core::CCharString(m_Plugin.Get()->GetValue()->GetProductInfo().GetName());
    Core::CCharString name;
    name.Attach(System::CFilePath(GetPath()).GetNameWithoutExtension());
    return name;
}

void CAudioPluginPropertyValue::InitAudio(DSP::CAudioSetup const& setup)
{
    if (setup.sampleRate == m_Setup.sampleRate && setup.maxBlockSize == m_Setup.maxBlockSize &&
        setup.inputCount == m_Setup.inputCount && setup.outputCount == m_Setup.outputCount)
        return;
    m_Setup = setup;
    InitializePlugin(false);
}

void CAudioPluginPropertyValue::InitializePlugin(bool applyDefaults)
{
    if (m_Plugin.Get() == nullptr)
        return;
    Plugin::IAudioProcessor& processor = m_Plugin.Get()->GetValue()->GetAudioProcessor();
    DSP::IProcessInfo const& info = processor.GetProcessInfo();
    // With 1 input and 2 outputs at the host, cap is 2: a plug-in with 6 inputs gets 2, and one
    // with 1 input keeps 1. Before a set-up arrives both counts are -1, and so would be the
    // channels passed on, so callers need HasAudioSetup to hold first.
    int const cap = std::max(m_Setup.inputCount, m_Setup.outputCount);
    DSP::CProcessSetup setup;
    setup.applyDefaults = applyDefaults;
    setup.maxBlockSize = m_Setup.maxBlockSize;
    setup.variationsOrder = 2;
    setup.ioConfiguration = -1;
    setup.inputChannels = std::min(info.GetInputs().GetCount(), cap);
    setup.outputChannels = std::min(info.GetOutputs().GetCount(), cap);
    processor.Initialize(setup, m_Setup.sampleRate);
}

void CAudioPluginPropertyValue::SetPlugin(Plugin::IAudioPlugin* plugin)
{
    if (plugin == nullptr)
    {
        m_Plugin = nullptr;
        return;
    }
    auto* const holder = new Core::MTRefCountItem<Plugin::IAudioPlugin*, Core::OwnedPtr<Plugin::IAudioPlugin>>(plugin);
    m_Plugin = holder;
    // The pointer took its own reference.
    holder->Release();
}
}
