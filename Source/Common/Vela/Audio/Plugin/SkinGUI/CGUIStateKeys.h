#pragma once

namespace Vela::Serialization
{
class IReadDataStream;
class IWriteDataStream;
}

namespace Vela::Audio::Plugin
{
class CPresetStatus;
class CSkinFiles;
class IAudioPluginDefaultSettings;

// The editor's own keys in the engine's state document ("version", the skin choice's keys and
// "changedSincePresetLoaded"), and the count of reads: a read that let the editor lock go sees
// that a later one brought newer values meanwhile. The editor owns it; the skin's own state
// travels beside these keys.
// Thread: any, with the editor lock held.
class CGUIStateKeys
{
public:
    // What a read changed.
    struct CRead
    {
        bool m_ChoiceChanged = false;
        // The changed flag was set without its event, which the caller notifies on the thread
        // that the event's listeners belong to.
        bool m_ChangedFlagChanged = false;
    };

    // False when a write failed.
    static bool Write(Serialization::IWriteDataStream& stream, CSkinFiles const& files, CPresetStatus const& status);
    // Counts the read. The settings give the global and factory skins (null: none).
    CRead Read(Serialization::IReadDataStream const& stream, CSkinFiles& files, CPresetStatus& status,
               IAudioPluginDefaultSettings const* settings);
    int GetReadCount() const { return m_ReadCount; }

private:
    int m_ReadCount = 0;
};
}
