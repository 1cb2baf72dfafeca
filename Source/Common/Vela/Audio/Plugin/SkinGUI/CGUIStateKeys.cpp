/*
 * Saves and restores the editor's own keys in a state document; Read takes back what Write stored
 * and reports which parts really changed, so that the caller can send the events.
 */
#include "Vela/Audio/Plugin/SkinGUI/CGUIStateKeys.h"

#include "Vela/Audio/Plugin/PluginStateDocument.h"
#include "Vela/Audio/Plugin/SkinGUI/CPresetStatus.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinFiles.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <cstdint>

namespace Vela::Audio::Plugin
{
namespace
{
constexpr std::int32_t kStateVersion = 1;
}

bool CGUIStateKeys::Write(Serialization::IWriteDataStream& stream, CSkinFiles const& files, CPresetStatus const& status)
{
    bool written = stream.WriteInt("version", kStateVersion);
    // The call stands left of && so that the skin choice is still written after the version
    // failed.
    written = files.Write(stream) && written;
    return stream.WriteBool(kChangedSincePresetLoadedKey, status.IsChanged()) && written;
}

CGUIStateKeys::CRead CGUIStateKeys::Read(Serialization::IReadDataStream const& stream, CSkinFiles& files,
                                         CPresetStatus& status, IAudioPluginDefaultSettings const* settings)
{
    ++m_ReadCount;
    std::int32_t version = 0;
    stream.ReadInt("version", version);
    CRead read;
    read.m_ChoiceChanged = files.Read(stream, settings);
    // Documents before version 1 stored a flag that meant nothing.
    bool changed = false;
    // A full document whose version stays 0 leaves the flag alone; an incremental one may lack the
    // version, so its flag counts regardless.
    if ((version >= 1 || stream.IsIncremental()) && stream.ReadBool(kChangedSincePresetLoadedKey, changed))
        read.m_ChangedFlagChanged = status.ExchangeChanged(changed);
    return read;
}
}
