#pragma once

#include "Vela/Serialization/CMemDataObject.h"

#include <functional>
#include <memory>

namespace Vela::AppEngine
{
class CGUISkinWindow;
}

namespace Vela::System
{
class CCriticalSection;
class CLivenessToken;
}

namespace Vela::Audio::Plugin
{
class CEditorTracker;
class CEditorWindows;
class CGUIConnections;
class CPluginSettingsDialog;
class CSkinEditRelay;
class CSkinFiles;

// The editor's settings commands: "Preset Settings..." and "Global Settings..." in the settings
// dialog over working copies, committed on "Ok" only, and the reset of the preset's MIDI
// settings to the global ones. The editor owns it and runs its menu and skin actions through it.
// Thread: GUI.
class CSettingsCommands
{
public:
    // What the commands ask of their editor. Thread: GUI, without the editor lock unless said.
    struct CEditorCalls
    {
        // Begins the session of the settings dialog, whose window exists: onEnded gets whether
        // "Ok" ended it. False when none began.
        std::function<bool(CPluginSettingsDialog& dialog, std::function<void(bool accepted)> onEnded)> beginDialog;
        // The load that the user started, with its fallbacks; loaded gets whether one was built,
        // unless the editor went meanwhile.
        std::function<void(std::function<void(bool built)> loaded)> loadSkinWithFallback;
        // A settings edit outside a preset's load: the preset counts as changed and the history
        // takes a snapshot. Thread: GUI, without the editor lock (the snapshot takes the engine's
        // state lock; their order: Source/LOCKS.md).
        std::function<void()> recordPresetEdit;
    };
    // The editor's parts that the commands work on; all outlive the commands. The liveness is
    // the editor's: revoked first by its destructor, so that a dialog's end does nothing once
    // the editor began to go.
    struct CParts
    {
        System::CCriticalSection& editorLock;
        CEditorTracker const& editor;
        CGUIConnections const& connections;
        CSkinFiles& skinFiles;
        AppEngine::CGUISkinWindow& skinWindow;
        CSkinEditRelay& skinEdits;
        CEditorWindows& windows;
        System::CLivenessToken const& liveness;
    };

    CSettingsCommands(CParts const& parts, CEditorCalls calls);
    CSettingsCommands(CSettingsCommands const&) = delete;
    CSettingsCommands& operator=(CSettingsCommands const&) = delete;

    // The settings dialog of the current preset (its MIDI settings, the defaults' use and its
    // skin) or of the global settings. The call returns once the dialog shows; the edits are
    // committed when it closes, while the editor of the connection is open. Nothing while a
    // dialog of the editor is open, or without the engine's settings objects.
    // Thread: GUI, without the editor lock.
    void OnCurrentPresetSettings();
    void OnGlobalSettings();
    // The preset's MIDI settings from the global ones, then a history snapshot.
    // Thread: GUI. Takes the editor lock.
    void ResetPresetMIDISettings();

private:
    // Thread: GUI, without the editor lock. The settings dialog (whose window shows, and which run
    // keeps with what it edits) as the editor's dialog, its session begun. As it ends its tab
    // goes into state; on "Ok", while the editor of the connection is open, commit applies the
    // edits under the editor lock and says whether the skin must load again. Then the dialog goes
    // and then runs: after that load, when there was one.
    void Run(std::shared_ptr<void> const& run, std::unique_ptr<CPluginSettingsDialog>& dialog, int connection,
             Serialization::CMemDataObject& state, std::function<bool()> commit,
             std::function<void(bool reloaded)> then);

    CParts const m_Parts;
    CEditorCalls const m_Calls;
    // The dialog's state ("v", "tab") between two openings, per command.
    Serialization::CMemDataObject m_PresetDialogState;
    Serialization::CMemDataObject m_GlobalDialogState;
};
}
