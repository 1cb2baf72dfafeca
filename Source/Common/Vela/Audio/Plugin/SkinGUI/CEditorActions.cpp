#include "Vela/Audio/Plugin/SkinGUI/CEditorActions.h"

#include "Vela/AppEngine/ISkinModelExposure.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"
#include "Vela/Audio/Plugin/SkinGUI/CPresetCommands.h"
#include "Vela/Audio/Plugin/SkinGUI/CSettingsCommands.h"
#include "Vela/Core/TIValue.h"
#include "Vela/DataModel/Objects/TActionWrapper.h"

#include <cstddef>
#include <initializer_list>
#include <iterator>

namespace Vela::Audio::Plugin
{
namespace
{
// The action with its menu row's name; an unnamed one keeps its empty name.
template <class Action>
std::unique_ptr<Action> Named(std::unique_ptr<Action> action, char const* name)
{
    if (name != nullptr)
        action->GetWritableInfo().SetName(name);
    return action;
}

// One action over an operation of its target. Those that open a menu or a dialog are deferred:
// the skin's click or the menu that triggers them has ended before they run. The unnamed ones
// are never a menu row.
template <class Target>
struct TRow
{
    CEditorActions::EAction action;
    char const* name;
    bool deferred;
    void (Target::*execute)();
    bool (Target::*isEnabled)() const = nullptr;
};

// The rows' actions over the target, each into its slot.
template <class Target, std::size_t Count, class Slot>
void MakeActions(Target& target, System::IThreadInvoker& invoker, TRow<Target> const (&rows)[Count], Slot const& slot)
{
    for (TRow<Target> const& row : rows)
    {
        if (row.deferred)
            slot(row.action) = Named(std::make_unique<DataModel::Objects::TConstAsyncActionWrapper<Target>>(
                                         &invoker, &target, row.execute, row.isEnabled),
                                     row.name);
        else
            slot(row.action) =
                Named(std::make_unique<DataModel::Objects::TActionWrapper<Target>>(&target, row.execute, row.isEnabled),
                      row.name);
    }
}
}

CEditorActions::CEditorActions(CTargets const& targets, System::IThreadInvoker& invoker,
                               CGUIConnections const& connections)
    : m_Connections(connections)
    , m_Invoker(invoker)
{
    using CEditor = CAudioPluginSkinGUI;
    static TRow<CEditor> const editorRows[] = {
        {EAction::OpenMenu, nullptr, true, &CEditor::OpenMenu},
        {EAction::Presets, "Presets", true, &CEditor::OpenPresetsMenu},
        {EAction::About, "About", true, &CEditor::ShowAboutBox},
        {EAction::UserManual, "User Manual", false, &CEditor::OpenUserManual},
        {EAction::CheckForUpdates, "Check for Updates", false, &CEditor::OpenPluginWebPage},
        {EAction::LegalInformation, "Legal Information", false, &CEditor::OpenLegalInformation},
    };
    static TRow<CPresetCommands> const presetRows[] = {
        {EAction::LoadPreset, "Load...", true, &CPresetCommands::OnLoadPreset},
        {EAction::NextPreset, "Next Preset", true, &CPresetCommands::Next},
        {EAction::PreviousPreset, "Previous Preset", true, &CPresetCommands::Previous},
        {EAction::SavePresetAs, "Save As...", false, &CPresetCommands::OnSavePresetAs},
        {EAction::SaveAsDefault, "Save As Default", false, &CPresetCommands::SaveAsDefault},
        {EAction::ResetDefault, "Reset Default", false, &CPresetCommands::ResetDefault},
        {EAction::CopyPreset, "Copy", false, &CPresetCommands::OnCopyPreset},
        {EAction::PastePreset, "Paste", false, &CPresetCommands::OnPastePreset, &CPresetCommands::CanPastePreset},
    };
    static TRow<CSettingsCommands> const settingsRows[] = {
        {EAction::ResetPresetMIDISettings, nullptr, false, &CSettingsCommands::ResetPresetMIDISettings},
    };
    static_assert(std::size(editorRows) + std::size(presetRows) + std::size(settingsRows) == kActionCount,
                  "a row for each action");
    auto const slot = [this](EAction action) -> std::unique_ptr<DataModel::Objects::IConstAction>&
    { return m_Actions[static_cast<int>(action)]; };
    MakeActions(targets.editor, invoker, editorRows, slot);
    MakeActions(targets.presets, invoker, presetRows, slot);
    MakeActions(targets.settings, invoker, settingsRows, slot);
}

CEditorActions::~CEditorActions() = default;

void CEditorActions::ReleaseHistory()
{
    m_Redo.reset();
    m_Undo.reset();
}

void CEditorActions::Connect()
{
    ReleaseHistory();
    if (Serialization::IHistoryManager* const history = m_Connections.GetHistoryManager())
    {
        m_Undo = std::make_unique<CHistoryAction>(&m_Invoker, history, &Serialization::IHistoryManager::Undo,
                                                  &Serialization::IHistoryManager::CanUndo,
                                                  &Serialization::IHistoryManager::GetUndoStateEvents);
        m_Undo->GetWritableInfo().SetName("Undo");
        m_Redo = std::make_unique<CHistoryAction>(&m_Invoker, history, &Serialization::IHistoryManager::Redo,
                                                  &Serialization::IHistoryManager::CanRedo,
                                                  &Serialization::IHistoryManager::GetRedoStateEvents);
        m_Redo->GetWritableInfo().SetName("Redo");
    }
    bool const savesState = m_Connections.GetOptions().IsStateSavingEnabled();
    // Made immediate by the constructor's table, so they can be disabled; a pointer cast, as
    // this runs in the host's call, where a throw would end the host.
    for (EAction const action : {EAction::SavePresetAs, EAction::SaveAsDefault})
        if (auto* const writable = dynamic_cast<DataModel::Objects::IAction*>(&Get(action)))
            writable->SetEnabled(savesState);
}

std::vector<CEditorActions::CNamedAction> CEditorActions::GetReferencedBy(AppEngine::ISkinModelExposure const& skin,
                                                                          bool presets)
{
    auto const preset = [&](EAction action) -> DataModel::Objects::IConstAction*
    { return presets ? &Get(action) : nullptr; };
    CNamedAction const rows[] = {
        {"OpenMenu", &Get(EAction::OpenMenu)},
        {"OpenPresetsMenu", &Get(EAction::Presets)},
        {"DisplayAbout", &Get(EAction::About)},
        {"OpenManual", &Get(EAction::UserManual)},
        {"OpenWebsite", &Get(EAction::CheckForUpdates)},
        {"Undo", m_Undo.get()},
        {"Redo", m_Redo.get()},
        {"LoadPreset", preset(EAction::LoadPreset)},
        {"SavePreset", preset(EAction::SavePresetAs)},
        {"SaveAsDefaultPreset", preset(EAction::SaveAsDefault)},
        {"NextPreset", preset(EAction::NextPreset)},
        {"PreviousPreset", preset(EAction::PreviousPreset)},
        {"ResetPresetMIDISettings", &Get(EAction::ResetPresetMIDISettings)},
    };
    std::vector<CNamedAction> referenced;
    for (CNamedAction const& row : rows)
        if (row.second != nullptr && skin.IsReferenced(row.first))
            referenced.push_back(row);
    return referenced;
}

void CEditorActions::ClearDefaultMIDIInput()
{
    if (Core::TIValue<bool>* const value = m_Connections.GetMIDIInputDefault())
        value->SetValue(false);
}

void CEditorActions::ClearDefaultMIDIOutput()
{
    if (Core::TIValue<bool>* const value = m_Connections.GetMIDIOutputDefault())
        value->SetValue(false);
}
}
