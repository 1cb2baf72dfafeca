#include "Vela/Audio/Plugin/CAudioPluginDefaultSettings.h"

#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/PluginFolders.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/TVectorDeSerializer.h"
#include "Vela/Serialization/TVectorSerializer.h"
#include "Vela/System/CFilePath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Vela::Audio::Plugin
{
namespace
{
constexpr std::int32_t kDocumentVersion = 3;
// Older documents stored a rate that the plug-in did not honour yet.
constexpr std::int32_t kFirstVersionWithRefreshRate = 3;
constexpr double kFactoryOutputRefreshRate = 50.0;
char const kRootName[] = "GlobalSettings";
char const kItemKey[] = "item";
// Up to this many inputs each gets its own controller number on any channel.
constexpr int kControllersPerChannel = 128;
constexpr int kChannelCount = 16;

}

CAudioPluginDefaultSettings::CAudioPluginDefaultSettings(IAudioPluginDataPath const& dataPaths)
    : m_skinFile(dataPaths.GetDefaultSkinFilePath())
    , m_dataPaths(dataPaths)
    , m_outputRefreshRate(kFactoryOutputRefreshRate)
    , m_defaultOutputRefreshRate(kFactoryOutputRefreshRate)
{
    char* dataFolder = nullptr;
    GetModuleDataFolderPath(dataFolder);
    m_dataFolder.Attach(dataFolder);
}

bool CAudioPluginDefaultSettings::SerializeTo(Vela::Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteInt("version", kDocumentVersion);
    {
        Vela::Core::CAutoLock const lock(&m_skinFileLock);
        Vela::System::CFilePath relative(m_skinFile);
        written = stream.WriteString("skinFile", relative.MakeRelativeTo(m_dataFolder) ? relative.GetString()
                                                                                       : m_skinFile.GetString()) &&
                  written;
    }
    {
        Vela::Core::CAutoLock const lock(&m_inputLock);
        written =
            stream.WriteObject("inputCCSettings",
                               Vela::Serialization::TVectorSerializer<CMIDICCSettings>(m_inputSettings, kItemKey)) &&
            written;
    }
    {
        Vela::Core::CAutoLock const lock(&m_outputLock);
        written =
            stream.WriteObject("outputCCSettings",
                               Vela::Serialization::TVectorSerializer<CMIDICCSettings>(m_outputSettings, kItemKey)) &&
            written;
    }
    return stream.WriteDouble("outputRefreshRate", m_outputRefreshRate.load()) && written;
}

bool CAudioPluginDefaultSettings::DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream)
{
    std::int32_t version = 0;
    bool read = stream.ReadInt("version", version);

    char* stored = nullptr;
    if (stream.ReadString("skinFile", stored))
    {
        Vela::Core::CCharString const skinFile = ResolveStoredSkinFile(stored);
        Vela::Core::CAutoLock const lock(&m_skinFileLock);
        m_skinFile = skinFile;
    }
    else
    {
        read = false;
    }
    delete[] stored;

    {
        Vela::Core::CAutoLock const lock(&m_inputLock);
        Vela::Serialization::TVectorDeSerializer<CMIDICCSettings> inputs(m_inputSettings, kItemKey);
        read = stream.ReadObject("inputCCSettings", inputs) && read;
    }
    {
        Vela::Core::CAutoLock const lock(&m_outputLock);
        Vela::Serialization::TVectorDeSerializer<CMIDICCSettings> outputs(m_outputSettings, kItemKey);
        read = stream.ReadObject("outputCCSettings", outputs) && read;
    }

    if (version >= kFirstVersionWithRefreshRate || stream.IsIncremental())
    {
        double rate = 0.0;
        if (stream.ReadDouble("outputRefreshRate", rate))
        {
            // A hand-edited or damaged file must not stall or flood the output refresh.
            m_outputRefreshRate = IsAcceptableRate(rate) ? rate : m_defaultOutputRefreshRate.load();
        }
        else
        {
            read = false;
            if (!stream.IsIncremental())
                m_outputRefreshRate = m_defaultOutputRefreshRate.load();
        }
    }
    else
    {
        m_outputRefreshRate = m_defaultOutputRefreshRate.load();
    }
    return read || stream.IsIncremental();
}

void CAudioPluginDefaultSettings::LoadGlobalSettings()
{
    char const* const path = m_dataPaths.GetGlobalSettingsFilePath();
    if (path[0] == '\0')
        return;
    {
        Vela::Core::CAutoLock const lock(&m_skinFileLock);
        m_skinFile = m_dataPaths.GetDefaultSkinFilePath();
    }
    {
        Vela::Core::CAutoLock const lock(&m_inputLock);
        ResetInputCCSettingsToDefaults(m_inputSettings);
    }
    {
        Vela::Core::CAutoLock const lock(&m_outputLock);
        ResetOutputCCSettingsToDefaults(m_outputSettings);
    }
    m_outputRefreshRate = m_defaultOutputRefreshRate.load();

    Vela::Serialization::CXmlDataObject document(kRootName);
    if (document.LoadFromFile(path))
        DeSerializeFrom(document);
}

bool CAudioPluginDefaultSettings::SaveGlobalSettings()
{
    char const* const path = m_dataPaths.GetGlobalSettingsFilePath();
    if (path[0] == '\0')
        return false;
    Vela::Serialization::CXmlDataObject document(kRootName);
    bool const written = SerializeTo(document);
    return document.SaveToFile(path) && written;
}

void CAudioPluginDefaultSettings::SetSkinFile(char const* path)
{
    bool changed = false;
    {
        Vela::Core::CAutoLock const lock(&m_skinFileLock);
        changed = m_skinFile != path;
        m_skinFile = path;
    }
    // Outside the lock: a listener on another thread may be waiting for it to read back.
    if (changed)
        m_skinFileChanged.Notify();
}

void CAudioPluginDefaultSettings::SetInputCCSettings(Vela::Containers::IConstVector<IMIDICCSetting> const& settings)
{
    Vela::Core::CAutoLock const lock(&m_inputLock);
    CopyMIDICCSettings(settings, m_inputSettings);
    m_inputChanged.Notify();
}

void CAudioPluginDefaultSettings::SetOutputCCSettings(Vela::Containers::IConstVector<IMIDICCSetting> const& settings)
{
    Vela::Core::CAutoLock const lock(&m_outputLock);
    CopyMIDICCSettings(settings, m_outputSettings);
    m_outputChanged.Notify();
}

void CAudioPluginDefaultSettings::SetOutputRefreshRate(double rate)
{
    if (!IsAcceptableRate(rate) || m_outputRefreshRate.exchange(rate) == rate)
        return;
    m_refreshRateChanged.Notify();
}

void CAudioPluginDefaultSettings::GetSkinFile(char*& path) const
{
    Vela::Core::CAutoLock const lock(&m_skinFileLock);
    path = m_skinFile.Duplicate();
}

void CAudioPluginDefaultSettings::GetInputCCSettings(Vela::Containers::IVector<IMIDICCSetting>& settings) const
{
    Vela::Core::CAutoLock const lock(&m_inputLock);
    CopyMIDICCSettings(m_inputSettings, settings);
}

void CAudioPluginDefaultSettings::GetOutputCCSettings(Vela::Containers::IVector<IMIDICCSetting>& settings) const
{
    Vela::Core::CAutoLock const lock(&m_outputLock);
    CopyMIDICCSettings(m_outputSettings, settings);
}

double CAudioPluginDefaultSettings::GetOutputRefreshRate() const
{
    return m_outputRefreshRate.load();
}

void CAudioPluginDefaultSettings::GetDefaultSkinFile(char*& path) const
{
    path = Vela::Core::CCharString(m_dataPaths.GetDefaultSkinFilePath()).Duplicate();
}

void CAudioPluginDefaultSettings::ResetInputCCSettingsToDefaults(
    Vela::Containers::IVector<IMIDICCSetting>& settings) const
{
    Vela::Core::CAutoLock const lock(&m_inputLock);
    int const count = std::min(settings.GetCount(), m_inputParams.GetCount());
    // Channel 0 answers any channel; larger sets spread over the channels instead.
    bool const anyChannel = count <= kControllersPerChannel;
    for (int i = 0; i < count; ++i)
    {
        IMIDICCSetting& setting = settings.GetAt(i);
        setting.SetChannel(anyChannel ? 0 : (i / kControllersPerChannel) % kChannelCount + 1);
        setting.SetMIDIEnabled(false);
        setting.SetAutomationEnabled(true);
        setting.SetNumber(i % kControllersPerChannel);
        setting.SetMin(m_inputParams.GetAt(i).GetMin());
        setting.SetMax(m_inputParams.GetAt(i).GetMax());
    }
}

void CAudioPluginDefaultSettings::ResetOutputCCSettingsToDefaults(
    Vela::Containers::IVector<IMIDICCSetting>& settings) const
{
    Vela::Core::CAutoLock const lock(&m_outputLock);
    int const count = std::min(settings.GetCount(), m_extraParams.GetCount());
    int channel = 1;
    // Controller 0 is the bank select, so the outputs start at 1.
    int number = 1;
    for (int i = 0; i < count; ++i)
    {
        IMIDICCSetting& setting = settings.GetAt(i);
        setting.SetChannel(channel);
        setting.SetNumber(number);
        setting.SetMIDIEnabled(false);
        setting.SetAutomationEnabled(false);
        setting.SetMin(m_extraParams.GetAt(i).GetMin());
        setting.SetMax(m_extraParams.GetAt(i).GetMax());
        if (++number == kControllersPerChannel)
        {
            number = 0;
            channel = channel % kChannelCount + 1;
        }
    }
}

void CAudioPluginDefaultSettings::SetDefaultOutputRefreshRate(double rate)
{
    if (IsAcceptableRate(rate))
        m_defaultOutputRefreshRate = rate;
}

double CAudioPluginDefaultSettings::GetDefaultOutputRefreshRate() const
{
    return m_defaultOutputRefreshRate.load();
}

void CAudioPluginDefaultSettings::PrepareForParameters(
    Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstParamInfo> const* inputs,
    Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstParamInfo> const* extras)
{
    {
        Vela::Core::CAutoLock const lock(&m_inputLock);
        CopyDescriptions(inputs, m_inputParams);
        m_inputSettings.SetCount(m_inputParams.GetCount(), true);
        ResetInputCCSettingsToDefaults(m_inputSettings);
    }
    Vela::Core::CAutoLock const lock(&m_outputLock);
    CopyDescriptions(extras, m_extraParams);
    m_outputSettings.SetCount(m_extraParams.GetCount(), true);
    ResetOutputCCSettingsToDefaults(m_outputSettings);
}

bool CAudioPluginDefaultSettings::IsAcceptableRate(double rate)
{
    return std::isfinite(rate) && rate >= kMinOutputRefreshRate && rate <= kMaxOutputRefreshRate;
}

void CAudioPluginDefaultSettings::CopyDescriptions(
    Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstParamInfo> const* source, CParamInfos& destination)
{
    int const count = source != nullptr ? source->GetCount() : 0;
    destination.SetCount(count, true);
    for (int i = 0; i < count; ++i)
        destination.GetItem(i) = source->GetAt(i);
}

Vela::Core::CCharString CAudioPluginDefaultSettings::ResolveStoredSkinFile(char const* stored) const
{
    Vela::System::CFilePath path(stored);
    path.Normalize();
    char const* const text = path.GetString();
    // The user may keep a skin anywhere on disk.
    if (text[0] == '/')
        return Vela::Core::CCharString(text);
    if (!path.ResolveDotComponents() || path.GetString()[0] == '\0')
        return Vela::Core::CCharString(m_dataPaths.GetDefaultSkinFilePath());
    Vela::System::CFilePath absolute(m_dataFolder);
    absolute.Append(path.GetString());
    return Vela::Core::CCharString(absolute.GetString());
}
}
