#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/Objects/IAction.h"
#include "Vela/DataModel/Objects/TConstAsyncActionWrapper.h"
#include "Vela/Serialization/IHistoryManager.h"

#include <memory>
#include <utility>
#include <vector>

namespace Vela::AppEngine
{
class ISkinModelExposure;
}

namespace Vela::System
{
class IThreadInvoker;
}

namespace Vela::Audio::Plugin
{
class CAudioPluginSkinGUI;
class CGUIConnections;
class CPresetCommands;
class CSettingsCommands;

// The editor's standing actions: the main menu's rows and the skins' named actions around the
// editor's own operations and its preset and settings commands, the undo and redo of the
// connected history, and the commands that clear the default MIDI settings. The editor owns it
// and lends its actions to menus and skins.
// Thread: GUI unless a method says otherwise.
class CEditorActions
{
public:
    // In the order the main menu and the skins know them.
    enum class EAction
    {
        OpenMenu,
        Presets,
        LoadPreset,
        NextPreset,
        PreviousPreset,
        About,
        SavePresetAs,
        SaveAsDefault,
        ResetDefault,
        UserManual,
        CheckForUpdates,
        ResetPresetMIDISettings,
        LegalInformation,
        CopyPreset,
        PastePreset,
    };
    using CHistoryAction = DataModel::Objects::TConstAsyncActionWrapper<Serialization::IHistoryManager>;
    // Identifier and action, for publishing into a skin model; the action is borrowed.
    using CNamedAction = std::pair<char const*, DataModel::Objects::IConstAction*>;

    // What the actions run: the editor's menus, boxes and openings (its overridable operations),
    // the preset commands and the settings commands. Borrowed; they may still be under
    // construction, as no action runs before the editor is built.
    struct CTargets
    {
        CAudioPluginSkinGUI& editor;
        CPresetCommands& presets;
        CSettingsCommands& settings;
    };

    // Those that open a menu or a dialog run through the invoker, on a later pass of the GUI
    // thread's run loop. The targets, the invoker and the connections that the commands read
    // are borrowed and outlive this.
    // Thread: host.
    CEditorActions(CTargets const& targets, System::IThreadInvoker& invoker, CGUIConnections const& connections);
    CEditorActions(CEditorActions const&) = delete;
    CEditorActions& operator=(CEditorActions const&) = delete;
    ~CEditorActions();

    DataModel::Objects::IConstAction& Get(EAction action) { return *m_Actions[static_cast<int>(action)]; }

    // Thread: any, with the editor lock held.
    // Drops the undo and redo of the history connected so far.
    void ReleaseHistory();
    // Undo and redo for the connections' history (none without one); the preset saving rows
    // enabled as the engine saves its state.
    void Connect();
    // Null without a connected history.
    std::unique_ptr<CHistoryAction> const& GetUndo() const { return m_Undo; }
    std::unique_ptr<CHistoryAction> const& GetRedo() const { return m_Redo; }

    // The named actions that the skin refers to; the preset ones only with presets.
    std::vector<CNamedAction> GetReferencedBy(AppEngine::ISkinModelExposure const& skin, bool presets);

    // What the skin's MIDI setting objects run when the user picks a port: the connections'
    // default flag is cleared. Thread: any; the flags change on the GUI thread.
    Core::ICommand& GetClearDefaultMIDIInputCommand() { return m_ClearDefaultMIDIInput; }
    Core::ICommand& GetClearDefaultMIDIOutputCommand() { return m_ClearDefaultMIDIOutput; }

private:
    static constexpr int kActionCount = static_cast<int>(EAction::PastePreset) + 1;

    void ClearDefaultMIDIInput();
    void ClearDefaultMIDIOutput();

    CGUIConnections const& m_Connections;
    std::unique_ptr<DataModel::Objects::IConstAction> m_Actions[kActionCount];
    System::IThreadInvoker& m_Invoker;
    std::unique_ptr<CHistoryAction> m_Undo;
    std::unique_ptr<CHistoryAction> m_Redo;
    Core::TCommand<CEditorActions> m_ClearDefaultMIDIInput{&CEditorActions::ClearDefaultMIDIInput, this};
    Core::TCommand<CEditorActions> m_ClearDefaultMIDIOutput{&CEditorActions::ClearDefaultMIDIOutput, this};
};
}
