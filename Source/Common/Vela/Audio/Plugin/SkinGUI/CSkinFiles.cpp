/*
 * Holds the choice between the global skin and the preset's own file and carries it through the
 * GUI state. Write stores the flag and, for an own file, a path made against the data folder; Read
 * resolves that path again and falls back on the files that the settings name.
 */
#include "Vela/Audio/Plugin/SkinGUI/CSkinFiles.h"

#include "Vela/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Vela/Audio/Plugin/StoredSkinFile.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <utility>

namespace Vela::Audio::Plugin
{
CSkinFiles::CSkinFiles(Core::CCharString dataFolder)
    : m_DataFolder(std::move(dataFolder))
{
}

void CSkinFiles::TakeFrom(IAudioPluginDefaultSettings const* settings, CSettingsGetter getter)
{
    if (settings != nullptr)
        m_Current = ReadFrom(settings, getter);
}

Core::CCharString CSkinFiles::ReadFrom(IAudioPluginDefaultSettings const* settings, CSettingsGetter getter)
{
    if (settings == nullptr)
        return {};
    char* path = nullptr;
    (settings->*getter)(path);
    return Core::CCharString(path, true);
}

bool CSkinFiles::Write(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteBool("useDefault", m_GlobalUsed);
    // The string is written even when the flag's write failed, since it stands before the &&; the
    // result is still false then.
    if (!m_GlobalUsed)
        written = stream.WriteString("skinFile", MakeStoredSkinFile(m_Current, m_DataFolder)) && written;
    return written;
}

bool CSkinFiles::Read(Serialization::IReadDataStream const& stream, IAudioPluginDefaultSettings const* settings)
{
    Core::CCharString const previousFile = m_Current;
    bool const previousGlobal = m_GlobalUsed;
    // A complete state without the flag keeps it; then it keeps the preset's skin file too.
    bool const flagRead = stream.ReadBool("useDefault", m_GlobalUsed);
    if (m_GlobalUsed)
    {
        TakeFrom(settings, &IAudioPluginDefaultSettings::GetSkinFile);
    }
    else if (flagRead || stream.IsIncremental())
    {
        // An incremental stream without the flag can still bring a new file for a preset that uses
        // its own skin.
        char* text = nullptr;
        if (stream.ReadString("skinFile", text))
        {
            Core::CCharString const stored(text, true);
            if (!ResolveStoredSkinFile(stored, m_DataFolder, m_Current))
                TakeFrom(settings, &IAudioPluginDefaultSettings::GetDefaultSkinFile);
        }
    }
    return m_GlobalUsed != previousGlobal || m_Current != previousFile;
}

bool CSkinFiles::TakeReloadPending()
{
    // Reading and clearing are one step, so a second call gives false until the flag is set again.
    return std::exchange(m_ReloadPending, false);
}
}
