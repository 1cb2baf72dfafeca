/*
 * Builds the editor's actions from three constant tables, one for each target class, and files
 * each action under its EAction value, where Get finds it by index. A row decides whether its
 * target's member function runs at once, is posted through the invoker, or is posted with the menu
 * place kept. Undo and redo stand apart: Connect makes them anew for the connections' history and
 * ReleaseHistory drops them. GetReferencedBy lends a skin the actions whose identifiers it refers
 * to, so a skin's undo and redo pointers are stale after the next Connect or ReleaseHistory.
 */
#include "Vela/Audio/Plugin/SkinGUI/CEditorActions.h"

#include "Vela/AppEngine/ISkinModelExposure.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"
#include "Vela/Audio/Plugin/SkinGUI/CPresetCommands.h"
#include "Vela/Audio/Plugin/SkinGUI/CSettingsCommands.h"
#include "Vela/Core/TIValue.h"
#include "Vela/DataModel/Objects/CActionWrapperBase.h"
#include "Vela/DataModel/Objects/TActionWrapper.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/System/TAsyncCommand.h"

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>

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

// A deferred action whose target opens a menu: the menu place that held where the action was
// run (a key on a button, which puts the menu under the button) holds again when the target
// opens the menu. A call posted before the action dies and not yet started does nothing.
// Thread: GUI.
template <class Target>
class TDeferredMenuAction : public DataModel::Objects::CActionWrapperBase
{
public:
    // The deferred command is bound to this object's address, so the action has to stay where it
    // was made; MakeActions keeps it on the heap behind a unique_ptr.
    TDeferredMenuAction(System::IThreadInvoker* invoker, Target* target, void (Target::*open)(),
                        bool (Target::*isEnabled)() const)
        : m_Deferred(Core::TCommand<TDeferredMenuAction>(&TDeferredMenuAction::Open, this), invoker)
        , m_Target(target)
        , m_Open(open)
        , m_IsEnabled(isEnabled)
    {
    }

    // A null predicate means that the action is enabled; the test comes first because calling
    // through a null member pointer is undefined.
    bool IsEnabled() const override { return m_IsEnabled == nullptr || (m_Target->*m_IsEnabled)(); }

    // Allocates the posted call; never waits for it.
    void Execute() override
    {
        // Taken now, as the place holds only while the action is being run and would be gone by
        // the time Open is called. A second Execute before Open replaces the place of the first.
        m_Place = GUI::FindMenuPlace();
        m_Deferred.Execute();
    }

private:
    void Open()
    {
        // Declared outside the if so that the place, when there is one, lives until Open returns
        // and thus covers the target's call below.
        std::optional<GUI::CMenuPlace> place;
        if (m_Place.has_value())
            place.emplace(*m_Place);
        // Emptied before the target runs: an Execute that comes from within that call stores a new
        // place, which a reset afterwards would wipe out.
        m_Place.reset();
        (m_Target->*m_Open)();
    }

    System::TAsyncCommand<TDeferredMenuAction> m_Deferred;
    Target* m_Target;
    void (Target::*m_Open)();
    bool (Target::*m_IsEnabled)() const;
    // Set by Execute and emptied by Open; also empty in between when no menu place held at the
    // time of Execute.
    std::optional<Core::C2DPoint> m_Place;
};

// How an action runs its target's operation: at once, or deferred (the skin's click or the
// menu that triggers it has ended before it runs), as those that open a dialog or a menu are.
enum class ERun
{
    kAtOnce,
    kDeferred,
    // Deferred through TDeferredMenuAction, which brings the menu place along; plain kDeferred
    // does not keep it.
    kDeferredMenu
};

// One action over an operation of its target. The unnamed ones are never a menu row.
template <class Target>
struct TRow
{
    CEditorActions::EAction action;
    // Null for an action without a menu row, in which case Named leaves the name alone.
    char const* name;
    ERun run;
    void (Target::*execute)();
    // Null where the target sets no condition; in the tables below only PastePreset gives one.
    bool (Target::*isEnabled)() const = nullptr;
};

// The rows' actions over the target, each into its slot.
template <class Target, std::size_t Count, class Slot>
void MakeActions(Target& target, System::IThreadInvoker& invoker, TRow<Target> const (&rows)[Count], Slot const& slot)
{
    for (TRow<Target> const& row : rows)
    {
        // Held by the read-only interface, the one type that all three wrappers share here;
        // Connect has to cast back to IAction to disable a row.
        std::unique_ptr<DataModel::Objects::IConstAction> action;
        if (row.run == ERun::kDeferredMenu)
            action = Named(std::make_unique<TDeferredMenuAction<Target>>(&invoker, &target, row.execute, row.isEnabled),
                           row.name);
        else if (row.run == ERun::kDeferred)
            action = Named(std::make_unique<DataModel::Objects::TConstAsyncActionWrapper<Target>>(
                               &invoker, &target, row.execute, row.isEnabled),
                           row.name);
        else
            action =
                Named(std::make_unique<DataModel::Objects::TActionWrapper<Target>>(&target, row.execute, row.isEnabled),
                      row.name);
        // The slot is found by the row's action and not by its position, so a table's rows can
        // stand in any order.
        slot(row.action) = std::move(action);
    }
}
}

CEditorActions::CEditorActions(CTargets const& targets, System::IThreadInvoker& invoker,
                               CGUIConnections const& connections)
    : m_Connections(connections)
    , m_Invoker(invoker)
{
    using CEditor = CAudioPluginSkinGUI;
    // The tables hold only literals, enum values and member pointers, so one static copy serves
    // every editor; the objects come in with MakeActions. A pointer to a virtual function still
    // calls the override of the actual editor.
    static TRow<CEditor> const editorRows[] = {
        {EAction::OpenMenu, nullptr, ERun::kDeferredMenu, &CEditor::OpenMenu},
        {EAction::Presets, "Presets", ERun::kDeferredMenu, &CEditor::OpenPresetsMenu},
        {EAction::About, "About", ERun::kDeferred, &CEditor::ShowAboutBox},
        {EAction::UserManual, "User Manual", ERun::kAtOnce, &CEditor::OpenUserManual},
        {EAction::CheckForUpdates, "Check for Updates", ERun::kAtOnce, &CEditor::OpenPluginWebPage},
        {EAction::LegalInformation, "Legal Information", ERun::kAtOnce, &CEditor::OpenLegalInformation},
    };
    static TRow<CPresetCommands> const presetRows[] = {
        {EAction::LoadPreset, "Load...", ERun::kDeferred, &CPresetCommands::OnLoadPreset},
        {EAction::NextPreset, "Next Preset", ERun::kDeferred, &CPresetCommands::Next},
        {EAction::PreviousPreset, "Previous Preset", ERun::kDeferred, &CPresetCommands::Previous},
        {EAction::SavePresetAs, "Save As...", ERun::kAtOnce, &CPresetCommands::OnSavePresetAs},
        {EAction::SaveAsDefault, "Save As Default", ERun::kAtOnce, &CPresetCommands::SaveAsDefault},
        {EAction::ResetDefault, "Reset Default", ERun::kAtOnce, &CPresetCommands::ResetDefault},
        {EAction::CopyPreset, "Copy", ERun::kAtOnce, &CPresetCommands::OnCopyPreset},
        {EAction::PastePreset, "Paste", ERun::kAtOnce, &CPresetCommands::OnPastePreset,
         &CPresetCommands::CanPastePreset},
    };
    static TRow<CSettingsCommands> const settingsRows[] = {
        {EAction::ResetPresetMIDISettings, nullptr, ERun::kAtOnce, &CSettingsCommands::ResetPresetMIDISettings},
    };
    // With 6 editor rows, 8 preset rows and 1 settings row this is 15, and PastePreset, the last
    // action, has the value 14. Only the total is compared, so each action must also stand in
    // exactly one row: Get dereferences its slot without a test.
    static_assert(std::size(editorRows) + std::size(presetRows) + std::size(settingsRows) == kActionCount,
                  "a row for each action");
    auto const slot = [this](EAction action) -> std::unique_ptr<DataModel::Objects::IConstAction>&
    { return m_Actions[static_cast<int>(action)]; };
    // Only the targets' addresses are taken here and none of their operations is called, which is
    // why they may still be under construction.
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
    // Dropped first, so that connections without a history leave both null instead of keeping
    // actions of the earlier one.
    ReleaseHistory();
    if (Serialization::IHistoryManager* const history = m_Connections.GetHistoryManager())
    {
        // Enabling follows CanUndo, and the last argument names the history's events for that
        // state, which the tables' rows do without.
        m_Undo = std::make_unique<CHistoryAction>(&m_Invoker, history, &Serialization::IHistoryManager::Undo,
                                                  &Serialization::IHistoryManager::CanUndo,
                                                  &Serialization::IHistoryManager::GetUndoStateEvents);
        m_Undo->GetWritableInfo().SetName("Undo");
        m_Redo = std::make_unique<CHistoryAction>(&m_Invoker, history, &Serialization::IHistoryManager::Redo,
                                                  &Serialization::IHistoryManager::CanRedo,
                                                  &Serialization::IHistoryManager::GetRedoStateEvents);
        m_Redo->GetWritableInfo().SetName("Redo");
    }
    // Read anew at each Connect and passed on as it is, so the two rows are enabled again when a
    // later engine does save its state. Both must stay kAtOnce in the table, as a failed cast
    // below skips the row silently.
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
    // Null stands for "not offered": the loop below drops such rows, just as it drops undo and
    // redo when no history is connected.
    auto const preset = [&](EAction action) -> DataModel::Objects::IConstAction*
    { return presets ? &Get(action) : nullptr; };
    // These identifiers are what skins refer to, and they differ from the EAction names:
    // "OpenWebsite" runs CheckForUpdates and "SavePreset" runs SavePresetAs. ResetDefault,
    // LegalInformation, CopyPreset and PastePreset have none, so this list never lends them to a
    // skin. The table is built at each call because undo and redo change with Connect.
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
    // The null test comes before the skin is asked, and the result keeps the table's order. The
    // identifiers are literals, so they outlive the returned vector.
    for (CNamedAction const& row : rows)
        if (row.second != nullptr && skin.IsReferenced(row.first))
            referenced.push_back(row);
    return referenced;
}

void CEditorActions::ClearDefaultMIDIInput()
{
    // Null when the connections have no such flag, and then picking a port changes nothing here.
    if (Core::TIValue<bool>* const value = m_Connections.GetMIDIInputDefault())
        value->SetValue(false);
}

void CEditorActions::ClearDefaultMIDIOutput()
{
    if (Core::TIValue<bool>* const value = m_Connections.GetMIDIOutputDefault())
        value->SetValue(false);
}
}
