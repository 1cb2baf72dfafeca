#include "Vela/Audio/Plugin/SkinGUI/CPresetCommands.h"

#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Audio/DSP/IConstFilterProductInfo.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/IPackageInfo.h"
#include "Vela/Audio/Plugin/IPreset.h"
#include "Vela/Audio/Plugin/IPresetsManager.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorTracker.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorWindows.h"
#include "Vela/Audio/Plugin/SkinGUI/CPresetStatus.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TArgCommandWrapper.h"
#include "Vela/DataModel/Objects/CAction.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/IMenu.h"
#include "Vela/GUI/MacOSX/CMenu.h"
#include "Vela/GUI/MacOSX/CPopupMenu.h"
#include "Vela/GUI/MacOSX/Dialogs/CFileOpenDialog.h"
#include "Vela/GUI/MacOSX/Dialogs/CFileSaveDialog.h"
#include "Vela/Serialization/CObjectClipboard.h"
#include "Vela/Serialization/IHistoryManager.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CFilePath.h"
#include "Vela/System/CLivenessToken.h"
#include "Vela/System/MacOSX/CClipboard.h"

#include <memory>
#include <string>
#include <utility>

namespace Vela::Audio::Plugin
{
namespace
{
using CApplyPresetCommand = Core::TArgCommand<CPresetCommands, IPreset*>;

char const* const kNone = "(None)";
char const* const kPresetFileType = "Presets Files (*.preset)";
char const* const kPresetPattern = "*.preset";
char const* const kPresetExtension = "preset";
char const* const kPresetFileName = "Preset File";

std::string TextOf(char const* text)
{
    return text != nullptr ? text : "";
}

// The name under which the clipboard holds presets: one vendor, family and edition paste each
// other's presets, so that a stereo preset never reaches a mono edition.
std::string MakePresetDataType(IPluginGUIConnections const& connections)
{
    std::string type = "Preset_";
    if (IPackageInfo const* const package = connections.GetPackageInfo())
        type += TextOf(package->GetVendor()) + "_" + TextOf(package->GetFamilyTitle()) + "_" +
                TextOf(package->GetEdition());
    else if (DSP::IConstFilterProductInfo const* const product = connections.GetProductInfo())
        type += TextOf(product->GetVendor()) + "_" + TextOf(product->GetShortName()) + "_";
    return type;
}

// The current preset's name as a file name in the user presets folder: the name comes from
// preset files and host chunks, so its separators must not lead the dialog elsewhere.
std::string MakeSuggestedFileName(char const* presetName)
{
    std::string name = TextOf(presetName);
    for (char& c : name)
        if (c == '/' || c == '\\')
            c = '_';
    if (name.empty() || name == "." || name == "..")
        name = kPresetFileName;
    return name;
}

// The user presets folder joined with the name; empty without data paths.
std::string MakeInitialFile(IAudioPluginDataPath const* paths, char const* name)
{
    if (paths == nullptr)
        return {};
    System::CFilePath path(paths->GetUserPresetsPath());
    path.Append(name);
    return path.GetString();
}

std::shared_ptr<GUI::Dialogs::CFileDialog> MakeLoadDialog()
{
    return std::make_shared<GUI::Dialogs::CFileOpenDialog>();
}

std::shared_ptr<GUI::Dialogs::CFileDialog> MakeSaveDialog()
{
    auto dialog = std::make_shared<GUI::Dialogs::CFileSaveDialog>();
    dialog->SetDefaultExtension(kPresetExtension);
    return dialog;
}

// The box's text for a failed save or reset: what failed, then why when the call told it.
std::string DescribeFailure(std::string failed, CPresetResult const& result)
{
    if (result.problem.GetLength() > 0)
        failed += std::string(" ") + result.problem.GetString();
    return failed;
}

void AddDisabledNone(GUI::IMenu& menu)
{
    menu.SetItemEnabled(menu.AddItem(kNone), false);
}

// What the presets menu's items do and which one they tick.
struct CPresetItems
{
    CApplyPresetCommand apply;
    // The current preset's name: a preset of that name is the one loaded.
    std::string current;
};

void AddFolderContents(GUI::IMenu& menu, Containers::IFolder<int> const& folder, Containers::IVector<IPreset>& presets,
                       CPresetItems const& items);

// A folder as a sub-menu of the menu; an empty folder shows a disabled "(None)".
void AddFolderMenu(GUI::IMenu& menu, Containers::IFolder<int> const& folder, Containers::IVector<IPreset>& presets,
                   CPresetItems const& items)
{
    auto subMenu = std::make_unique<GUI::CMenu>(folder.GetName());
    if (folder.GetSubFolders().GetCount() == 0 && folder.GetItems().GetCount() == 0)
        AddDisabledNone(*subMenu);
    else
        AddFolderContents(*subMenu, folder, presets, items);
    menu.AddSubMenu(subMenu.release(), true);
}

// The folder's sub-folders as sub-menus, then its presets as items, the current one ticked; an
// item naming no preset of the list is left out.
void AddFolderContents(GUI::IMenu& menu, Containers::IFolder<int> const& folder, Containers::IVector<IPreset>& presets,
                       CPresetItems const& items)
{
    Containers::IConstVector<Containers::IFolder<int>> const& subFolders = folder.GetSubFolders();
    for (int i = 0; i < subFolders.GetCount(); ++i)
        AddFolderMenu(menu, subFolders.GetAt(i), presets, items);
    Containers::IConstValueVector<int> const& indices = folder.GetItems();
    for (int i = 0; i < indices.GetCount(); ++i)
    {
        int const index = indices.GetValue(i);
        if (index < 0 || index >= presets.GetCount())
            continue;
        IPreset& preset = presets.GetAt(index);
        auto action = std::make_unique<DataModel::Objects::CAction>(
            new Core::TArgCommandWrapper<CApplyPresetCommand>(items.apply, &preset, false), true);
        action->GetWritableInfo().SetName(preset.GetName());
        int const item = menu.AddAction(action.release(), true);
        if (items.current == TextOf(preset.GetName()))
            menu.SetItemChecked(item, true);
    }
}
}

CPresetCommands::CPresetCommands(CParts const& parts, CEditorCalls calls)
    : m_Parts(parts)
    , m_Calls(std::move(calls))
{
}

void CPresetCommands::FillPresetsMenu(GUI::IMenu& menu)
{
    Core::CAutoLock const lock(&m_Parts.editorLock);
    IPresetsManager* const presets = m_Parts.connections.GetPresetsManager();
    if (presets == nullptr)
        return;
    m_MenuItemsConnection = m_Parts.editor.GetConnection();
    // An end that an earlier window of the editor left to the file worker would scan the lists
    // under the menu.
    presets->CatchUpFileCommands();
    CPresetItems const items{CApplyPresetCommand(&CPresetCommands::OnApplyPreset, this),
                             Core::CCharString(presets->GetCurrentPresetName(), true).GetString()};

    // The lists as they were before the user folder is scanned again.
    if (presets->GetFactoryPresets().GetCount() == 0 && presets->GetUserPresets().GetCount() == 0)
        AddDisabledNone(menu);
    if (presets->GetFactoryPresets().GetCount() > 0)
        AddFolderMenu(menu, presets->GetFactoryPresetsFolder(), presets->GetFactoryPresets(), items);
    presets->RefreshPresets();
    AddFolderContents(menu, presets->GetUserPresetsFolder(), presets->GetUserPresets(), items);
    menu.AddSeparator();

    if (m_Parts.connections.GetPluginState() == nullptr)
        return;
    CMenuActions const& actions = m_Parts.menuActions;
    menu.AddAction(&actions.load, false);
    menu.AddAction(&actions.saveAs, false);
    menu.AddSeparator();
    menu.AddAction(&actions.copy, false);
    menu.AddAction(&actions.paste, false);
    menu.AddSeparator();
    menu.AddAction(&actions.saveAsDefault, false);
    menu.AddAction(&actions.resetDefault, false);
}

void CPresetCommands::OpenMenu()
{
    if (m_Parts.windows.IsMenuOpen())
        return;
    auto const menu = std::make_shared<GUI::CPopupMenu>();
    FillPresetsMenu(*menu);
    // The chosen command runs as the menu closes and checks the editor itself.
    m_Calls.showMenu(menu);
}

void CPresetCommands::OnApplyPreset(IPreset* preset)
{
    int connection = 0;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        connection = m_Parts.editor.GetConnection();
        // The preset belonged to the presets manager of the connection that filled the menu.
        if (preset == nullptr || m_MenuItemsConnection != connection || m_Parts.editor.IsGone(connection))
            return;
    }
    EndLoad(connection, preset->Apply());
}

void CPresetCommands::Next()
{
    Step(&IPresetsManager::SelectNextPreset);
}

void CPresetCommands::Previous()
{
    Step(&IPresetsManager::SelectPreviousPreset);
}

void CPresetCommands::Step(CPresetResult (IPresetsManager::*select)())
{
    int connection = 0;
    IPresetsManager* const presets = GetPresetsManager(connection);
    if (presets == nullptr)
        return;
    EndLoad(connection, (presets->*select)());
}

IPresetsManager* CPresetCommands::GetPresetsManager(int& connection) const
{
    Core::CAutoLock const lock(&m_Parts.editorLock);
    connection = m_Parts.editor.GetConnection();
    return m_Parts.connections.GetPresetsManager();
}

void CPresetCommands::FinishChange(int connection)
{
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        if (connection != m_Parts.editor.GetConnection())
            return;
        m_Parts.presetStatus.SetChanged(false);
    }
    PostUndoSnapshot();
}

void CPresetCommands::OnLoadPreset()
{
    ChooseFile(&MakeLoadDialog, "Load Preset", false, &CPresetCommands::LoadFile, {});
}

void CPresetCommands::ChooseFile(std::shared_ptr<GUI::Dialogs::CFileDialog> (*makeDialog)(), char const* title,
                                 bool suggestPresetName, void (CPresetCommands::*use)(int, Core::CCharString const&),
                                 std::string const& chosenBefore)
{
    if (m_Parts.windows.IsFileDialogOpen())
        return;
    int connection = 0;
    std::string initialFile;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        connection = m_Parts.editor.GetConnection();
        if (m_Parts.connections.GetPresetsManager() == nullptr || m_Parts.editor.IsGone(connection))
            return;
        std::string const name =
            suggestPresetName ? MakeSuggestedFileName(m_Parts.presetStatus.GetName()) : kPresetFileName;
        initialFile =
            chosenBefore.empty() ? MakeInitialFile(m_Parts.connections.GetDataPath(), name.c_str()) : chosenBefore;
    }
    std::shared_ptr<GUI::Dialogs::CFileDialog> dialog = makeDialog();
    dialog->SetTitle(title);
    if (!initialFile.empty())
        dialog->SetFileName(initialFile.c_str());
    dialog->AddFilter(kPresetFileType, kPresetPattern);
    m_Parts.windows.BeginFileDialog(std::move(dialog),
                                    [this, connection, use](Core::CCharString const& path)
                                    {
                                        if (path.GetLength() > 0)
                                            (this->*use)(connection, path);
                                    });
}

void CPresetCommands::LoadFile(int connection, Core::CCharString const& path)
{
    IPresetsManager* presets = nullptr;
    {
        // A new connection during the dialog may have taken the presets manager away.
        CEditorTracker::CLock const lock(m_Parts.editor, connection);
        if (lock.IsEditorGone())
            return;
        presets = m_Parts.connections.GetPresetsManager();
    }
    EndLoad(connection, presets->LoadPresetFromFile(path));
}

void CPresetCommands::EndLoad(int connection, CPresetResult const& result)
{
    if (result.succeeded)
    {
        FinishChange(connection);
        return;
    }
    // A load that failed changed nothing: the preset stays as edited, marked changed, and the
    // snapshot after the box adds no step, so that Undo takes back the edit before it.
    m_Calls.openBox("Could not load preset file. Invalid preset file.", "Load Preset Error", true, connection,
                    [this] { PostUndoSnapshot(); });
}

void CPresetCommands::OnSavePresetAs()
{
    ChooseFile(&MakeSaveDialog, "Save Preset As", true, &CPresetCommands::SaveFile, {});
}

void CPresetCommands::SaveFile(int connection, Core::CCharString const& path)
{
    IPresetsManager* presets = nullptr;
    {
        CEditorTracker::CLock const lock(m_Parts.editor, connection);
        if (lock.IsEditorGone())
            return;
        presets = m_Parts.connections.GetPresetsManager();
        m_Parts.presetStatus.SetChanged(false);
    }
    presets->SavePresetToFile(path, m_Parts.isolationView.GetThreadInvoker(),
                              MakeSaveEnd(connection, "Save Preset Error", path.GetString()));
}

void CPresetCommands::SaveAsDefault()
{
    int connection = 0;
    IPresetsManager* presets = nullptr;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        connection = m_Parts.editor.GetConnection();
        presets = m_Parts.connections.GetPresetsManager();
        if (presets == nullptr)
            return;
        m_Parts.presetStatus.SetChanged(false);
    }
    // A read-only or full disk must not lose the user's default silently: the failure is told in
    // "Save As..."'s words, in a box headed with the product's name.
    presets->SaveAsDefaultPreset(m_Parts.isolationView.GetThreadInvoker(), MakeSaveEnd(connection, nullptr, {}));
}

IPresetsManager::CFileDone CPresetCommands::MakeSaveEnd(int connection, char const* failureTitle,
                                                        std::string chosenFile)
{
    return [this, connection, failureTitle, chosenFile = std::move(chosenFile),
            alive = m_Parts.liveness.Watch()](CPresetResult const& result)
    {
        if (!System::CLivenessToken::IsAlive(alive))
            return;
        ForgetMenuItems();
        if (result.succeeded)
        {
            PostUndoSnapshot();
            return;
        }
        std::string const message = DescribeFailure("Could not save preset file.", result);
        m_Calls.openBox(message.c_str(), failureTitle, true, connection,
                        [this, chosenFile]
                        {
                            PostUndoSnapshot();
                            // "Save As..." comes back with the name the user typed, for another
                            // place or a place mended meanwhile.
                            if (!chosenFile.empty())
                                ChooseFile(&MakeSaveDialog, "Save Preset As", true, &CPresetCommands::SaveFile,
                                           chosenFile);
                        });
    };
}

void CPresetCommands::ResetDefault()
{
    int connection = 0;
    IPresetsManager* const presets = GetPresetsManager(connection);
    if (presets == nullptr)
        return;
    // A reset that did its work shows nothing and leaves the undo history alone; one that failed
    // says why (no folder for the user's presets, a file that could not be removed), so that
    // the user does not count on a default that is still there.
    presets->ResetDefaultPreset(m_Parts.isolationView.GetThreadInvoker(),
                                [this, connection, alive = m_Parts.liveness.Watch()](CPresetResult const& result)
                                {
                                    if (!System::CLivenessToken::IsAlive(alive))
                                        return;
                                    ForgetMenuItems();
                                    if (result.succeeded)
                                        return;
                                    std::string const message =
                                        DescribeFailure("Could not reset the default preset.", result);
                                    m_Calls.openBox(message.c_str(), nullptr, true, connection, {});
                                });
}

void CPresetCommands::ForgetMenuItems()
{
    Core::CAutoLock const lock(&m_Parts.editorLock);
    m_MenuItemsConnection = -1;
}

void CPresetCommands::OnCopyPreset()
{
    int connection = 0;
    Serialization::ISerializable const* state = nullptr;
    std::string dataType;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        connection = m_Parts.editor.GetConnection();
        state = m_Parts.connections.GetPluginState();
        if (state == nullptr)
            return;
        dataType = MakePresetDataType(m_Parts.connections);
    }
    // Without the editor lock, as a paste: writing the whole state takes the engine's state lock
    // (their order: Source/LOCKS.md).
    Serialization::CObjectClipboard clipboard(System::CClipboard::GetInstance());
    clipboard.Clear();
    if (!clipboard.CopyData(*state, nullptr, dataType.c_str()))
        m_Calls.openBox("Failed to copy preset to clipboard.", "Copy Preset Error", true, connection, {});
}

void CPresetCommands::OnPastePreset()
{
    int connection = 0;
    Serialization::ISerializable* state = nullptr;
    std::string dataType;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        connection = m_Parts.editor.GetConnection();
        state = m_Parts.connections.GetPluginState();
        if (state == nullptr)
            return;
        dataType = MakePresetDataType(m_Parts.connections);
    }
    Serialization::CObjectClipboard clipboard(System::CClipboard::GetInstance());
    if (!clipboard.PasteData(*state, nullptr, dataType.c_str()))
    {
        // The box's callback runs only while the editor of this connection is open.
        m_Calls.openBox("Could not paste preset from clipboard.", "Paste Preset Error", true, connection,
                        [this] { PostUndoSnapshot(); });
        return;
    }
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        if (connection != m_Parts.editor.GetConnection())
            return;
    }
    PostUndoSnapshot();
}

bool CPresetCommands::CanPastePreset() const
{
    Core::CAutoLock const lock(&m_Parts.editorLock);
    if (m_Parts.connections.GetPluginState() == nullptr)
        return false;
    Serialization::CObjectClipboard clipboard(System::CClipboard::GetInstance());
    return clipboard.IsDataAvailable(nullptr, MakePresetDataType(m_Parts.connections).c_str());
}

void CPresetCommands::PostUndoSnapshot()
{
    Core::CAutoLock const lock(&m_Parts.editorLock);
    // The view itself is the GUI thread's to ask.
    if (m_Parts.skinWindow.IsLoaded())
        System::PostGuarded(m_Parts.isolationView.GetThreadInvoker(), m_Parts.liveness, *this,
                            &CPresetCommands::TakeUndoSnapshot);
}

void CPresetCommands::TakeUndoSnapshot()
{
    Serialization::IHistoryManager* history = nullptr;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        history = m_Parts.connections.GetHistoryManager();
    }
    // Without the editor lock: the snapshot takes the engine's state lock (order: Source/LOCKS.md).
    if (history != nullptr)
        history->SaveState();
}
}
