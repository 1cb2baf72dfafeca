#include "Vela/Audio/Plugin/SkinGUI/CEditorActions.h"

#include "Vela/AppEngine/ISkinModelExposure.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"
#include "Vela/Core/TIValue.h"

#include <initializer_list>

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
}

CEditorActions::CEditorActions(CAudioPluginSkinGUI& editor, System::IThreadInvoker& invoker,
                               CGUIConnections const& connections)
    : m_Connections(connections)
    , m_Invoker(invoker)
{
    using Self = CAudioPluginSkinGUI;
    // Those that open a menu or a dialog are deferred: the skin's click or the menu that
    // triggers them has ended before they run. The unnamed ones are never a menu row.
    struct CRow
    {
        EAction action;
        char const* name;
        bool deferred;
        void (Self::*execute)();
        bool (Self::*isEnabled)() const;
    };
    static CRow const rows[] = {
        {EAction::OpenMenu, nullptr, true, &Self::OpenMenu, nullptr},
        {EAction::Presets, "Presets", true, &Self::OpenPresetsMenu, nullptr},
        {EAction::LoadPreset, "Load...", true, &Self::OnLoadPreset, nullptr},
        {EAction::NextPreset, "Next Preset", true, &Self::OnNextPreset, nullptr},
        {EAction::PreviousPreset, "Previous Preset", true, &Self::OnPreviousPreset, nullptr},
        {EAction::About, "About", true, &Self::ShowAboutBox, nullptr},
        {EAction::SavePresetAs, "Save As...", false, &Self::OnSavePresetAs, nullptr},
        {EAction::SaveAsDefault, "Save As Default", false, &Self::OnSaveAsDefaultPreset, nullptr},
        {EAction::ResetDefault, "Reset Default", false, &Self::OnResetDefaultPreset, nullptr},
        {EAction::UserManual, "User Manual", false, &Self::OpenUserManual, nullptr},
        {EAction::CheckForUpdates, "Check for Updates", false, &Self::OpenPluginWebPage, nullptr},
        {EAction::ResetPresetMIDISettings, nullptr, false, &Self::OnResetPresetMIDISettings, nullptr},
        {EAction::LegalInformation, "Legal Information", false, &Self::OpenLegalInformation, nullptr},
        {EAction::CopyPreset, "Copy", false, &Self::OnCopyPreset, nullptr},
        {EAction::PastePreset, "Paste", false, &Self::OnPastePreset, &Self::CanPastePreset},
    };
    static_assert(sizeof(rows) / sizeof(rows[0]) == kActionCount, "a row for each action");
    for (CRow const& row : rows)
    {
        std::unique_ptr<DataModel::Objects::IConstAction>& slot = m_Actions[static_cast<int>(row.action)];
        if (row.deferred)
            slot =
                Named(std::make_unique<Self::CDeferredAction>(&invoker, &editor, row.execute, row.isEnabled), row.name);
        else
            slot = Named(std::make_unique<Self::CImmediateAction>(&editor, row.execute, row.isEnabled), row.name);
    }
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
