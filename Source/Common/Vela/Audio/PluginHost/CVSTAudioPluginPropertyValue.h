#pragma once

#include "Vela/Audio/PluginHost/CAudioPluginPropertyValue.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/RefCountItemPtr.h"
#include "Vela/DataModel/Objects/IConstStringInfo.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/System/CCriticalSection.h"

#include <cstdint>

namespace Vela::Audio::PluginHost
{
// A hosted Linux VST 2 plug-in in a custom property: where it came from (library path and
// plug-in ID), the user's VST folder from the preferences, and the saved form that a project
// or preset on another machine reloads from that user's folders.
// Thread: the thread that drives the skin model or restores state, except where a member
// says more.
class CVSTAudioPluginPropertyValue : public CAudioPluginPropertyValue
{
public:
    CVSTAudioPluginPropertyValue() = default;
    // Shares the plug-in and the preference.
    CVSTAudioPluginPropertyValue(CVSTAudioPluginPropertyValue const& other);
    CVSTAudioPluginPropertyValue& operator=(CVSTAudioPluginPropertyValue const&) = delete;

    // Loads the plug-in of that ID (0 for a library that is no shell) from the library the
    // user chose, wherever it lies, in place of the current one, which ends when nobody else
    // holds it. The path is kept even when loading fails. The plug-in is set up at once when
    // the audio set-up is known. True when a plug-in is loaded afterwards.
    // Thread: host or GUI; calls the plug-in.
    bool LoadPlugin(char const* path, std::int32_t pluginID);

    // The library last asked for, as loaded or as a state named it; empty without one.
    Core::CCharString const& GetPath() const override { return m_Path; }

    DataModel::Objects::IDynamicPropertyValue* Clone() const override;
    char const* GetClassGUID() const override;
    // Keeps "vst_plugins_path" (else "vst_plugins_path_x64") as the user's VST folder;
    // nothing when one is kept already.
    void ConnectPreferences(Runtime::INamedObjectsFactory& factory) override;
    void DisconnectPreferences() override;
    // "type", "path" (without extension, relative to the VST folder that holds the library,
    // absolute outside them), "pluginID", "savedState" and, with a plug-in, "plugin". True
    // only when every write succeeded.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // Reloads the plug-in when the stored path or ID differs from the current one, then
    // restores its state. A stored path is only loaded when it names a regular ".so" file
    // inside a VST folder: anything else is refused (logged) and leaves the value without a
    // plug-in, as a missing one would.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

protected:
    int GetPluginID() const override { return m_PluginID; }

private:
    using CStringObject = DataModel::TIConstCaptureObject<char const*, DataModel::Objects::IConstStringInfo>;

    // The preference's folder, normalised; empty when no preference is kept.
    // Thread: any; takes the folder lock while reading the preference.
    Core::CCharString GetPreferenceFolder() const;
    // The library that a stored path names: from the preference's folder, else the first
    // VST folder that holds it, else (missing) the first place it would go.
    Core::CCharString ComposeStoredPath(char const* storedPath) const;
    // Whether a path that came with a state may be loaded: a regular ".so" file inside the
    // preference's folder or a folder of the search list.
    bool MayLoadFromState(char const* path) const;
    // Drops the plug-in and keeps the path, as for a missing library.
    void ForgetPlugin(char const* path);

    Core::CCharString m_Path;
    std::int32_t m_PluginID = 0;
    Core::RefCountItemPtr<CStringObject*> m_FolderPreference;
    mutable System::CCriticalSection m_FolderLock{Platform::Locks::ELock::HostedFolder};
};
}
