/*
 * Holds the process-wide default settings and moves them between memory and an XML document.
 * PrepareForParameters has to run before LoadGlobalSettings for stored MIDI mappings to survive,
 * since it sizes both lists and overwrites them with factory mappings. Loading resets the values
 * first and then lets the document replace those it can read. Input mappings, output mappings and
 * the two strings are guarded by three separate locks, while the refresh rates are atomics.
 * Loading and preparing change values silently; change events come from the setters.
 */
#include "Vela/Audio/Plugin/CAudioPluginDefaultSettings.h"

#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/PluginFolders.h"
#include "Vela/Audio/Plugin/StoredSkinFile.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/TVectorDeSerializer.h"
#include "Vela/Serialization/TVectorSerializer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace Vela::Audio::Plugin
{
namespace
{
constexpr std::int32_t kDocumentVersion = 3;
// Older documents stored a rate that the plug-in did not honour yet.
constexpr std::int32_t kFirstVersionWithRefreshRate = 3;
constexpr double kFactoryOutputRefreshRate = 50.0;
// Both the user's settings document and the factory settings file are opened with this root name.
char const kRootName[] = "GlobalSettings";
char const kItemKey[] = "item";
char const kWebSiteKey[] = "webSite";
// Up to this many inputs each gets its own controller number on any channel.
constexpr int kControllersPerChannel = 128;
constexpr int kChannelCount = 16;

// Whether text starts with the scheme (lower case, with its "://") in any case and has more.
bool HasScheme(char const* text, char const* scheme)
{
    // A text shorter than the scheme is not read past its end: its terminating zero differs from
    // the scheme's character there and ends the loop.
    std::size_t const length = std::strlen(scheme);
    for (std::size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != scheme[i])
            return false;
    return text[length] != '\0';
}

}

CAudioPluginDefaultSettings::CAudioPluginDefaultSettings(IAudioPluginDataPath const& dataPaths)
    : m_SkinFile(dataPaths.GetDefaultSkinFilePath())
    , m_DataPaths(dataPaths)
    , m_OutputRefreshRate(kFactoryOutputRefreshRate)
    , m_DefaultOutputRefreshRate(kFactoryOutputRefreshRate)
{
    // The folder path is fetched once and handed to m_DataFolder instead of being freed here;
    // storing and resolving the skin file both measure against it.
    char* dataFolder = nullptr;
    GetModuleDataFolderPath(dataFolder);
    m_DataFolder.Attach(dataFolder);
}

bool CAudioPluginDefaultSettings::SerializeTo(Vela::Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteInt("version", kDocumentVersion);
    {
        Vela::Core::CAutoLock const lock(&m_SkinFileLock);
        // The write stands before "&& written" so that an earlier failure does not skip it: the
        // document gets as many values as possible, and the result still reports the failure.
        written = stream.WriteString("skinFile", MakeStoredSkinFile(m_SkinFile, m_DataFolder)) && written;
    }
    {
        Vela::Core::CAutoLock const lock(&m_InputLock);
        written =
            stream.WriteObject("inputCCSettings",
                               Vela::Serialization::TVectorSerializer<CMIDICCSettings>(m_InputSettings, kItemKey)) &&
            written;
    }
    {
        Vela::Core::CAutoLock const lock(&m_OutputLock);
        written =
            stream.WriteObject("outputCCSettings",
                               Vela::Serialization::TVectorSerializer<CMIDICCSettings>(m_OutputSettings, kItemKey)) &&
            written;
    }
    return stream.WriteDouble("outputRefreshRate", m_OutputRefreshRate.load()) && written;
}

bool CAudioPluginDefaultSettings::DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream)
{
    // Stays 0 when the document has no version, which makes it count as older than the first one
    // with a usable refresh rate.
    std::int32_t version = 0;
    bool read = stream.ReadInt("version", version);

    char* stored = nullptr;
    if (stream.ReadString("skinFile", stored))
    {
        Vela::Core::CCharString skinFile;
        // The path is resolved into a local first, so the lock is held only for the assignment.
        if (!ResolveStoredSkinFile(stored, m_DataFolder, skinFile))
            skinFile = m_DataPaths.GetDefaultSkinFilePath();
        Vela::Core::CAutoLock const lock(&m_SkinFileLock);
        m_SkinFile = skinFile;
    }
    else
    {
        read = false;
    }
    // Freed on both paths; after a failed read that left it null, this does nothing.
    delete[] stored;

    {
        Vela::Core::CAutoLock const lock(&m_InputLock);
        Vela::Serialization::TVectorDeSerializer<CMIDICCSettings> inputs(m_InputSettings, kItemKey);
        read = stream.ReadObject("inputCCSettings", inputs) && read;
    }
    {
        Vela::Core::CAutoLock const lock(&m_OutputLock);
        Vela::Serialization::TVectorDeSerializer<CMIDICCSettings> outputs(m_OutputSettings, kItemKey);
        read = stream.ReadObject("outputCCSettings", outputs) && read;
    }

    // An incremental stream may leave out the version, so its rate is looked for regardless. A
    // full document of version 2 skips this branch and gets the default rate even if it stores
    // one.
    if (version >= kFirstVersionWithRefreshRate || stream.IsIncremental())
    {
        double rate = 0.0;
        if (stream.ReadDouble("outputRefreshRate", rate))
        {
            // A hand-edited or damaged file must not stall or flood the output refresh.
            m_OutputRefreshRate = IsAcceptableRate(rate) ? rate : m_DefaultOutputRefreshRate.load();
        }
        else
        {
            // A missing rate means "unchanged" in an incremental stream, so the current one stays;
            // a full document falls back to the default.
            read = false;
            if (!stream.IsIncremental())
                m_OutputRefreshRate = m_DefaultOutputRefreshRate.load();
        }
    }
    else
    {
        m_OutputRefreshRate = m_DefaultOutputRefreshRate.load();
    }
    return read || stream.IsIncremental();
}

void CAudioPluginDefaultSettings::LoadGlobalSettings()
{
    // Comes before the path check because the web address is read from the factory settings file
    // and is wanted even when there is no user document.
    LoadWebSite();
    char const* const path = m_DataPaths.GetGlobalSettingsFilePath();
    if (path[0] == '\0')
        return;
    {
        // The defaults go in before the file is opened, so a missing or partly readable document
        // leaves defaults rather than values from an earlier load.
        Vela::Core::CAutoLock const lock(&m_SkinFileLock);
        m_SkinFile = m_DataPaths.GetDefaultSkinFilePath();
    }
    {
        Vela::Core::CAutoLock const lock(&m_InputLock);
        // This call takes m_InputLock a second time on the same thread, so the lock has to be
        // re-entrant; the output list below relies on the same.
        ResetInputCCSettingsToDefaults(m_InputSettings);
    }
    {
        Vela::Core::CAutoLock const lock(&m_OutputLock);
        ResetOutputCCSettingsToDefaults(m_OutputSettings);
    }
    m_OutputRefreshRate = m_DefaultOutputRefreshRate.load();

    Vela::Serialization::CXmlDataObject document(kRootName);
    if (document.LoadFromFile(path))
        DeSerializeFrom(document);
}

bool CAudioPluginDefaultSettings::SaveGlobalSettings()
{
    char const* const path = m_DataPaths.GetGlobalSettingsFilePath();
    if (path[0] == '\0')
        return false;
    Vela::Serialization::CXmlDataObject document(kRootName);
    bool const written = SerializeTo(document);
    // The file is saved even when a value failed to be written; the answer is true only when both
    // steps succeeded.
    return document.SaveToFile(path) && written;
}

void CAudioPluginDefaultSettings::SetSkinFile(char const* path)
{
    bool changed = false;
    {
        Vela::Core::CAutoLock const lock(&m_SkinFileLock);
        // Compared before the assignment, under the same lock, so that setting the current path
        // again raises no event.
        changed = m_SkinFile != path;
        m_SkinFile = path;
    }
    // Outside the lock: a listener on another thread may be waiting for it to read back.
    if (changed)
        m_SkinFileChanged.Notify();
}

void CAudioPluginDefaultSettings::SetInputCCSettings(Vela::Containers::IConstVector<IMIDICCSetting> const& settings)
{
    Vela::Core::CAutoLock const lock(&m_InputLock);
    CopyMIDICCSettings(settings, m_InputSettings);
    m_InputChanged.Notify();
}

void CAudioPluginDefaultSettings::SetOutputCCSettings(Vela::Containers::IConstVector<IMIDICCSetting> const& settings)
{
    Vela::Core::CAutoLock const lock(&m_OutputLock);
    CopyMIDICCSettings(settings, m_OutputSettings);
    m_OutputChanged.Notify();
}

void CAudioPluginDefaultSettings::SetOutputRefreshRate(double rate)
{
    // The exchange stores the rate and returns the old one in a single step, so when two threads
    // set the same new rate only one of them notifies. With 50 current, setting 60 notifies and
    // setting 60 again does not.
    if (!IsAcceptableRate(rate) || m_OutputRefreshRate.exchange(rate) == rate)
        return;
    m_RefreshRateChanged.Notify();
}

void CAudioPluginDefaultSettings::GetSkinFile(char*& path) const
{
    Vela::Core::CAutoLock const lock(&m_SkinFileLock);
    // The copy is made under the lock, so a later SetSkinFile cannot change the text the caller
    // holds.
    path = m_SkinFile.Duplicate();
}

void CAudioPluginDefaultSettings::GetInputCCSettings(Vela::Containers::IVector<IMIDICCSetting>& settings) const
{
    Vela::Core::CAutoLock const lock(&m_InputLock);
    CopyMIDICCSettings(m_InputSettings, settings);
}

void CAudioPluginDefaultSettings::GetOutputCCSettings(Vela::Containers::IVector<IMIDICCSetting>& settings) const
{
    Vela::Core::CAutoLock const lock(&m_OutputLock);
    CopyMIDICCSettings(m_OutputSettings, settings);
}

double CAudioPluginDefaultSettings::GetOutputRefreshRate() const
{
    return m_OutputRefreshRate.load();
}

void CAudioPluginDefaultSettings::GetWebSite(char*& address) const
{
    // The web address has no lock of its own and shares the skin file's.
    Vela::Core::CAutoLock const lock(&m_SkinFileLock);
    address = m_WebSite.Duplicate();
}

void CAudioPluginDefaultSettings::LoadWebSite()
{
    // Everything up to the final assignment works on this local, so the file is read without
    // holding the lock.
    Vela::Core::CCharString address;
    Vela::Serialization::CXmlDataObject document(kRootName);
    char* stored = nullptr;
    if (document.LoadFromFile(m_DataPaths.GetFactorySettingsFilePath()) && document.ReadString(kWebSiteKey, stored))
        address.Attach(stored);
    char const* const text = address.GetString();
    std::size_t const length = std::strlen(text);
    // The address reaches the desktop's opener: only web pages are offered.
    bool const web = HasScheme(text, "http://") || HasScheme(text, "https://");
    if (length > 0 && !web)
    {
        // text points into address, so it has to be printed before address is cleared, and it is
        // not used after either branch has changed address.
        std::fprintf(stderr, "Web site \"%s\" refused: only http and https addresses are opened\n", text);
        address = "";
    }
    else if (web && text[length - 1] != '/')
    {
        address.Append("/", false);
    }
    Vela::Core::CAutoLock const lock(&m_SkinFileLock);
    m_WebSite = address;
}

void CAudioPluginDefaultSettings::GetDefaultSkinFile(char*& path) const
{
    // No lock is needed: the path comes from m_DataPaths, not from the guarded m_SkinFile.
    path = Vela::Core::CCharString(m_DataPaths.GetDefaultSkinFilePath()).Duplicate();
}

void CAudioPluginDefaultSettings::ResetInputCCSettingsToDefaults(
    Vela::Containers::IVector<IMIDICCSetting>& settings) const
{
    Vela::Core::CAutoLock const lock(&m_InputLock);
    // Settings beyond the known parameters keep their values, and before PrepareForParameters
    // there are no parameters, so nothing is reset.
    int const count = std::min(settings.GetCount(), m_InputParams.GetCount());
    // Channel 0 answers any channel; larger sets spread over the channels instead.
    bool const anyChannel = count <= kControllersPerChannel;
    for (int i = 0; i < count; ++i)
    {
        IMIDICCSetting& setting = settings.GetAt(i);
        // With 128 inputs or fewer the channel is 0. With 300, input 130 gets channel 130 / 128 +
        // 1 = 2 and number 2. From input 2048 on, the channels start again at 1 and the pairs
        // repeat.
        setting.SetChannel(anyChannel ? 0 : (i / kControllersPerChannel) % kChannelCount + 1);
        setting.SetMIDIEnabled(false);
        setting.SetAutomationEnabled(true);
        setting.SetNumber(i % kControllersPerChannel);
        setting.SetMin(m_InputParams.GetAt(i).GetMin());
        setting.SetMax(m_InputParams.GetAt(i).GetMax());
    }
}

void CAudioPluginDefaultSettings::ResetOutputCCSettingsToDefaults(
    Vela::Containers::IVector<IMIDICCSetting>& settings) const
{
    // Guards m_ExtraParams, whose ranges are read below, and is taken again when the caller
    // already holds it.
    Vela::Core::CAutoLock const lock(&m_OutputLock);
    int const count = std::min(settings.GetCount(), m_ExtraParams.GetCount());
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
        setting.SetMin(m_ExtraParams.GetAt(i).GetMin());
        setting.SetMax(m_ExtraParams.GetAt(i).GetMax());
        if (++number == kControllersPerChannel)
        {
            number = 0;
            // Channel 16 is followed by channel 1, since 16 % 16 + 1 = 1.
            channel = channel % kChannelCount + 1;
        }
    }
}

void CAudioPluginDefaultSettings::SetDefaultOutputRefreshRate(double rate)
{
    // The rate in use does not change here; it takes the new default at the next load, so this has
    // to be called before LoadGlobalSettings to have an effect there.
    if (IsAcceptableRate(rate))
        m_DefaultOutputRefreshRate = rate;
}

double CAudioPluginDefaultSettings::GetDefaultOutputRefreshRate() const
{
    return m_DefaultOutputRefreshRate.load();
}

void CAudioPluginDefaultSettings::PrepareForParameters(
    Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstParamInfo> const* inputs,
    Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstParamInfo> const* extras)
{
    {
        // The input lock is released at the end of this block, before the output lock is taken, so
        // the two are not held together here.
        Vela::Core::CAutoLock const lock(&m_InputLock);
        CopyDescriptions(inputs, m_InputParams);
        // The list has to be sized before the reset, which fills no more entries than the list
        // already has.
        m_InputSettings.SetCount(m_InputParams.GetCount(), true);
        ResetInputCCSettingsToDefaults(m_InputSettings);
    }
    Vela::Core::CAutoLock const lock(&m_OutputLock);
    CopyDescriptions(extras, m_ExtraParams);
    m_OutputSettings.SetCount(m_ExtraParams.GetCount(), true);
    ResetOutputCCSettingsToDefaults(m_OutputSettings);
}

bool CAudioPluginDefaultSettings::IsAcceptableRate(double rate)
{
    // Both limits are accepted: 1 and 500 pass, while 0.5, 501, NaN and the infinities do not.
    return std::isfinite(rate) && rate >= kMinOutputRefreshRate && rate <= kMaxOutputRefreshRate;
}

void CAudioPluginDefaultSettings::CopyDescriptions(
    Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstParamInfo> const* source, CParamInfos& destination)
{
    // A null source counts as an empty one, so descriptions from an earlier call are dropped.
    int const count = source != nullptr ? source->GetCount() : 0;
    destination.SetCount(count, true);
    for (int i = 0; i < count; ++i)
        destination.GetItem(i) = source->GetAt(i);
}
}
