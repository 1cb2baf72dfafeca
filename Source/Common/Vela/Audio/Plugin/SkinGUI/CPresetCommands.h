#pragma once

#include "Vela/Audio/Plugin/IPresetsManager.h"
#include "Vela/Audio/Plugin/SkinGUI/OpenEditorBox.h"

#include <functional>
#include <memory>
#include <string>

namespace Vela::AppEngine
{
class CGUISkinWindow;
}

namespace Vela::DataModel::Objects
{
class IConstAction;
}

namespace Vela::GUI
{
class CIsolationWidget;
class CPopupMenu;
class IMenu;
namespace Dialogs
{
class CFileDialog;
}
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
class CPresetStatus;
class IPreset;

// The editor's preset commands: the presets menu, preset files, the default preset, stepping
// through the presets and the preset clipboard, each followed by the undo snapshot of the
// change. The editor owns it and runs its menu and skin actions through it.
// Every command runs on the GUI thread without the editor lock: the engine reads the GUI state
// back on this thread as it loads a preset, under its state lock (the order of the two locks:
// Source/LOCKS.md).
class CPresetCommands
{
public:
    // What the commands ask of their editor. Thread: GUI, without the editor lock.
    struct CEditorCalls
    {
        COpenEditorBox openBox;
        // The menu where menus open (GUI::GetMenuScreenPosition), kept with the editor until it
        // closes.
        std::function<void(std::shared_ptr<GUI::CPopupMenu> menu)> showMenu;
    };
    // The editor's parts that the commands work on; all outlive the commands. The liveness is
    // the editor's: revoked first by its destructor, so that an end posted back to the GUI
    // thread does nothing once the editor began to go.
    // The presets menu's file, clipboard and default preset actions, borrowed.
    struct CMenuActions
    {
        DataModel::Objects::IConstAction& load;
        DataModel::Objects::IConstAction& saveAs;
        DataModel::Objects::IConstAction& copy;
        DataModel::Objects::IConstAction& paste;
        DataModel::Objects::IConstAction& saveAsDefault;
        DataModel::Objects::IConstAction& resetDefault;
    };
    struct CParts
    {
        System::CCriticalSection& editorLock;
        CEditorTracker const& editor;
        CGUIConnections const& connections;
        CPresetStatus& presetStatus;
        AppEngine::CGUISkinWindow const& skinWindow;
        GUI::CIsolationWidget& isolationView;
        CEditorWindows& windows;
        CMenuActions menuActions;
        System::CLivenessToken const& liveness;
    };

    CPresetCommands(CParts const& parts, CEditorCalls calls);
    CPresetCommands(CPresetCommands const&) = delete;
    CPresetCommands& operator=(CPresetCommands const&) = delete;

    // The presets menu into the menu, once the file commands' ends that an earlier window of
    // the editor left ran: a disabled "(None)" when both preset lists were empty, the factory
    // folder as a sub-menu, the user folder's sub-folders and presets (scanned again) at the top
    // level, a separator, then with the plug-in state the file, clipboard and default preset
    // actions (borrowed). Nothing without a presets manager. The preset items are valid until
    // the presets are scanned again or the GUI connected anew.
    // Thread: GUI. Takes the editor lock, then the engine's file jobs' ends lock and presets lock.
    void FillPresetsMenu(GUI::IMenu& menu);
    // The presets menu alone where menus open, unless a menu of the editor is open; the chosen
    // item's command runs as the menu closes.
    void OpenMenu();

    // "Load..." and "Save As..." return once their file dialog shows and load or save when it
    // closes (nothing while a file dialog of the editor is open). The saves and "Reset Default"
    // leave the file to the engine's file worker and end on a later pass, once it is written. A
    // failure opens a box; what follows it runs once the box closed.
    void OnLoadPreset();
    void Next();
    void Previous();
    void OnSavePresetAs();
    void SaveAsDefault();
    void ResetDefault();
    void OnCopyPreset();
    void OnPastePreset();
    // Whether the clipboard holds a preset of this vendor, family and edition. Takes the editor lock.
    bool CanPastePreset() const;

private:
    // The command of the presets menu's preset items: applies the preset unless the GUI was
    // connected anew, the editor closed or the lists were scanned again since the menu was
    // filled; a preset that fails to load is told as "Load..." tells it.
    void OnApplyPreset(IPreset* preset);
    // Next or previous preset, ended as a preset item's load (EndLoad); nothing without a
    // presets manager.
    void Step(CPresetResult (IPresetsManager::*select)());
    // Takes the editor lock. The presets manager (null without one) and the connection count.
    IPresetsManager* GetPresetsManager(int& connection) const;
    // A preset change's end: clears the changed flag and posts the undo snapshot, unless the
    // GUI was connected anew since the connection count.
    void FinishChange(int connection);
    // The file dialog of "Load..." or "Save As...", made by makeDialog, titled, at the file
    // chosen before (a failed save's) or else at the user presets folder with the current
    // preset's name (suggestPresetName) or a general name; use gets the chosen file and the
    // connection it was chosen for.
    void ChooseFile(std::shared_ptr<GUI::Dialogs::CFileDialog> (*makeDialog)(), char const* title,
                    bool suggestPresetName, void (CPresetCommands::*use)(int, Core::CCharString const&),
                    std::string const& chosenBefore);
    // What "Load..." and "Save As..." do with the chosen file, unless the editor went.
    void LoadFile(int connection, Core::CCharString const& path);
    void SaveFile(int connection, Core::CCharString const& path);
    // A preset load's end, from a preset item, a step or "Load...": FinishChange when it loaded;
    // when it failed, the "Load Preset Error" box, and once it closed only the undo snapshot.
    void EndLoad(int connection, CPresetResult const& result);
    // What a save hands the presets manager for its end on the GUI thread: the undo snapshot
    // posted, after the box of that title (null: the product's name) that tells a failure and
    // its reason closed, and then, for a file chosen in "Save As..." (empty: none), that dialog
    // again at it; nothing once the editor began to go.
    IPresetsManager::CFileDone MakeSaveEnd(int connection, char const* failureTitle, std::string chosenFile);
    // After a file command's end scanned the lists again: the items of a presets menu opened
    // while the file was written point into the old lists, so choosing one does nothing.
    // Takes the editor lock.
    void ForgetMenuItems();
    // Thread: any. Takes the editor lock. While the skin window has its view, posts an undo
    // snapshot of the engine's state to the GUI thread, taken after the change settled.
    void PostUndoSnapshot();
    // Thread: GUI, without the editor lock. Takes the editor lock to find the history. The posted
    // snapshot, in the history connected then.
    void TakeUndoSnapshot();

    CParts const m_Parts;
    CEditorCalls const m_Calls;
    // The connection count when the presets menu's preset items were made; -1 once they point
    // into lists scanned again since. The editor lock guards it.
    int m_MenuItemsConnection = -1;
};
}
