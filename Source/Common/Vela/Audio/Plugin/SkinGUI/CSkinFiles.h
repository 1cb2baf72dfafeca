#pragma once

#include "Vela/Core/CCharString.h"

#include <utility>

namespace Vela::Serialization
{
class IReadDataStream;
class IWriteDataStream;
}

namespace Vela::Audio::Plugin
{
class IAudioPluginDefaultSettings;

// The editor's skin choice: the global skin or the preset's own file, the file that should
// show, the file that shows, and the data folder that the GUI state stores skin paths
// relative to; with the choice's keys in the GUI state. The editor owns it.
// Thread: any, with the editor lock held.
class CSkinFiles
{
public:
    // A getter of the global settings' skin files.
    using CSettingsGetter = void (IAudioPluginDefaultSettings::*)(char*&) const;

    explicit CSkinFiles(Core::CCharString dataFolder);

    bool IsGlobalUsed() const { return m_GlobalUsed; }
    void SetGlobalUsed(bool used) { m_GlobalUsed = used; }
    // The file that should show; empty for none yet.
    Core::CCharString const& GetCurrent() const { return m_Current; }
    void SetCurrent(Core::CCharString file) { m_Current = std::move(file); }
    // The file by the settings' getter becomes the current one; unchanged without settings.
    void TakeFrom(IAudioPluginDefaultSettings const* settings, CSettingsGetter getter);
    // The file by the settings' getter; empty without settings.
    static Core::CCharString ReadFrom(IAudioPluginDefaultSettings const* settings, CSettingsGetter getter);
    // The file the skin window shows; empty while it shows none.
    Core::CCharString const& GetBuilt() const { return m_Built; }
    void SetBuilt(Core::CCharString file) { m_Built = std::move(file); }
    Core::CCharString const& GetDataFolder() const { return m_DataFolder; }
    void SetDataFolder(Core::CCharString folder) { m_DataFolder = std::move(folder); }

    // "useDefault", and for the preset's own skin "skinFile" relative to the data folder when
    // it lies inside. False when a write failed.
    bool Write(Serialization::IWriteDataStream& stream) const;
    // The keys that the stream holds; a complete stream without "useDefault" keeps the choice.
    // A global choice takes the settings' global skin; a stored file that is empty or leaves the
    // data folder gives the factory default skin. True when the choice changed.
    bool Read(Serialization::IReadDataStream const& stream, IAudioPluginDefaultSettings const* settings);

    // A read on the host's thread that changed the open editor's choice leaves the skin to
    // build to the GUI thread's next read. Take clears it.
    void SetReloadPending() { m_ReloadPending = true; }
    bool IsReloadPending() const { return m_ReloadPending; }
    bool TakeReloadPending();

private:
    bool m_GlobalUsed = true;
    Core::CCharString m_Current;
    Core::CCharString m_Built;
    Core::CCharString m_DataFolder;
    bool m_ReloadPending = false;
};
}
