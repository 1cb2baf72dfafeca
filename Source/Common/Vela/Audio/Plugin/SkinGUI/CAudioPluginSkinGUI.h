#pragma once

#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorActions.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorOpenings.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorTracker.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorWindows.h"
#include "Vela/Audio/Plugin/SkinGUI/CGUIStateKeys.h"
#include "Vela/Audio/Plugin/SkinGUI/CPresetCommands.h"
#include "Vela/Audio/Plugin/SkinGUI/CPresetStatus.h"
#include "Vela/Audio/Plugin/SkinGUI/CSettingsCommands.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinEditRelay.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinFiles.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinLoader.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinNotice.h"
#include "Vela/Audio/Plugin/SkinGUI/ICustomPluginGUI.h"
#include "Vela/Audio/PluginHost/CLoadAudioPluginActionFactory.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Objects/TActionWrapper.h"
#include "Vela/DataModel/Objects/TConstAsyncActionWrapper.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/Serialization/IHistoryManager.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CLivenessToken.h"
#include "Vela/System/CTimerCommandAdapter.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Vela::AppEngine
{
class ISkinModel;
class ISkinModelExposure;
}

namespace Vela::GUI
{
class IMenu;
class CPopupMenu;
}

namespace Vela::Audio::Plugin
{
class CPluginSettingsDialog;

// The plug-in's editor: a skin shown in a skin window inside a plain isolation view that the
// host's view holds, wired to the engine through a copy of the engine's connections. The
// engine owns it (the product unit's GUI factory makes it) and connects and disconnects it;
// the host wrapper's editor opens, shows and closes it. It owns the skin window, the isolation
// view, the menu and skin actions and everything built from the skin.
// Threads: the GUI thread is the isolation view's (the thread of the host's editor-open). The
// GUI lock (recursive) guards the editor structure and the snapshot; it is never held while a
// modal loop runs, nor while the views are created or destroyed: destroying a view cancels
// what its invoker has pending, which waits for a posted call running on the GUI thread, and
// such a call takes the GUI lock. Other threads learn whether the editor is open from the
// open flag, never from the views.
// Lock order: an invoker's execution lock (a posted call running), then the GUI lock, then the
// engine's presets lock (which comes last: see CPluginPresets).
class CAudioPluginSkinGUI : public ICustomPluginGUI
{
public:
    using CDeferredAction = DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI>;
    using CImmediateAction = DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI>;
    using CHistoryAction = CEditorActions::CHistoryAction;
    // Identifier and action, for publishing into a skin model; the action is borrowed.
    using CNamedAction = CEditorActions::CNamedAction;
    // The MIDI and automation menu of one control (its own files).
    class CMIDIAutomSetupCommand;

    // The skin file chooser's choice, its answer and the chooser; what a skin load that the
    // user started hands on.
    using CFileChoice = CSkinLoader::CFileChoice;
    using CFileChosen = CSkinLoader::CFileChosen;
    using CFileChooser = CSkinLoader::CFileChooser;
    using CSkinLoaded = CSkinLoader::CSkinLoaded;

    // Opens no native view and no display connection: hosts make effects while they scan.
    // Thread: host.
    CAudioPluginSkinGUI();
    // Thread: host, with the editor closed. Disconnects first.
    ~CAudioPluginSkinGUI() override;

    // The GUI state: "version", "useDefault", "skinFile" (only for a preset's own skin),
    // "changedSincePresetLoaded" and the skin window's "skin".
    // Thread: any. Takes the GUI lock. False when a write failed.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // Always true. With the editor closed the values are read and kept for the next Open; on
    // the GUI thread a changed skin choice is built at once (LoadState); from another thread
    // while the editor is open the GUI's keys and the skin's state are read at once and the
    // rest is posted to the GUI thread. A skin that cannot be used falls back without asking.
    // Thread: any. Takes the GUI lock; on the GUI thread it is called without it, and lets it go
    // while the skin loads.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    // Thread: any. Takes the GUI lock. Keeps a copy of the connections and subscribes to the
    // engine; the objects that run on the GUI thread's timers wait for the next Open. Destroys
    // the editor's views: the host opens the editor again. Off the GUI thread it destroys them
    // first without the GUI lock, waiting for a command of the editor that runs there (a menu or
    // dialog of a deferred action), which then stops; with a skin loaded they are destroyed on
    // the GUI thread, and the call waits for that thread's next run-loop pass.
    void SetConnections(IPluginGUIConnections const* connections) override;
    // parentView is a view of the Cocoa stand-in: the editor's own view, or the foreign view
    // over the host's window. Null, or an object that is no view, gives false. A skin that
    // cannot be used falls back without asking (LoadSkinWithoutAsking).
    // Thread: GUI. Takes the GUI lock, releasing it while the skin loads.
    bool Open(void* parentView) override;
    // Thread: GUI. Takes the GUI lock.
    void Close() override;
    // Thread: GUI.
    void Show(bool visible) override;
    void SetRectangle(CRectangle const& rectangle) override;
    // Nothing: the editor redraws itself through its own invalidations.
    void Redraw() override;
    Core::C2DSize GetSize() const override;
    // Never null: the empty text.
    char const* GetText() const override;
    void* GetNativeView() const override;
    Core::IEventProvider& GetSizeChangedEvent() override { return m_SizeChangedEvent; }
    Core::IEventProvider& GetRefreshEvent() override { return m_SkinEdits.GetRefreshEvent(); }
    double GetOpacity() const override;
    Core::IEventProvider& GetOpacityChangedEvent() override;
    // Thread: any. Take the GUI lock. Off the GUI thread, while the skin is shown, the skin
    // model's proxies stop updating at once and the rest is posted to the GUI thread.
    void BeginStateLoad() override;
    void EndStateLoad() override;

    // Thread: GUI.
    bool RegisterCustomAction(char const* typeName, AppEngine::ICustomActionFactory* factory, bool owned) override;
    bool RegisterCustomWidget(char const* typeName, AppEngine::ICustomWidgetFactory* factory, bool owned) override;
    void SetSkinAttribute(char const* name, char const* value) override;

    // Steps of the skin build. Thread: GUI.
    // The "PLUGIN_" variables, the hook, then the skin attributes over them.
    void DefineSkinVariables();
    // The engine's objects that the pre-parsed skin refers to, the listed actions (borrowed;
    // null ones skipped) and the objects of each model through multi-thread proxies. The four
    // commands run when the published objects change: plug-in object, plug-in state, MIDI
    // input setting, MIDI output setting.
    void PublishPluginObjects(AppEngine::ISkinModel& skinModel, IPluginGUIConnections& connections,
                              AppEngine::ISkinModelExposure* preParsedSkin,
                              std::vector<AppEngine::ISkinModel*> const& models,
                              std::vector<CNamedAction> const& actions, Core::ICommand* const (&commands)[4]);

    // Thread: GUI.
    bool IsChangedSincePresetLoaded() const { return m_PresetStatus.IsChanged(); }
    Core::IEventProvider& GetChangedSincePresetLoadedEvent() { return m_PresetStatus.GetChangedEvent(); }
    // Never null: the empty text until a presets manager named a preset.
    char const* GetCurrentPresetName() const { return m_PresetStatus.GetName(); }
    Core::IEventProvider& GetPresetNameChangedEvent() { return m_PresetStatus.GetNameChangedEvent(); }

    // The skin choice: the global skin (the global settings' file) or the preset's own skin.
    // Thread: any. Take the GUI lock.
    bool IsGlobalSkinUsed() const;
    Core::CCharString GetCurrentSkinFile() const;
    // The dialog in which the user picks a skin file: the editor's file-open dialog unless a
    // test sets its own (null: that dialog again).
    // Thread: GUI, with no skin choice running.
    void SetSkinFileChooser(CFileChooser chooser) { m_SkinLoader.SetFileChooser(std::move(chooser)); }
    // The line over the editor's bottom that tells why its skin fell back; without a view when none did.
    // Thread: GUI.
    CSkinNotice const& GetSkinNotice() const { return m_SkinNotice; }

protected:
    // Hooks for a product's GUI, called by the skin build with the GUI lock held: more
    // variables, after the "PLUGIN_" ones and before the skin attributes; the skin's references
    // once pre-parsed; the skin model once the GUI published its objects (only with a MIDI
    // controller); the built skin. Thread: GUI.
    virtual void OnSkinVariablesDefined(Containers::INamedAttributes& variables);
    virtual void OnSkinPreParsed(AppEngine::ISkinModelExposure& preParsedSkin);
    virtual void OnSkinModelReady(AppEngine::ISkinModelExposure& preParsedSkin, AppEngine::ISkinModel& skinModel);
    virtual void OnSkinBuilt();

    // The operations behind the menu and skin actions. Thread: GUI.
    // The about skin of the data folder in a modal dialog over the editor, else (no about skin,
    // or one that does not load) an information box with the product, the maker, the skin and
    // the rights notice; either returns once it shows. Nothing while a dialog of the editor is
    // open. Takes the GUI lock, never while the dialog shows.
    virtual void ShowAboutBox();
    // The maker's pages ("Skins/?plugin", "?plugin" on the global settings' web site) and the
    // data folder's manual and legal folder, through the desktop's opener; nothing without a web
    // site or data paths, and failures of the opener show nothing. Take the GUI lock.
    virtual void OpenSkinsWebPage() { m_Openings.OpenSkinsWebPage(); }
    virtual void OpenPluginWebPage() { m_Openings.OpenPluginWebPage(); }
    virtual void OpenUserManual() { m_Openings.OpenUserManual(); }
    // The main menu at the mouse, built afresh; the call returns at once and the chosen item's
    // action runs when the menu closes, on a later run-loop pass. Nothing while a menu of the
    // editor is open. Takes the GUI lock while it builds the menu.
    virtual void OpenMenu();
    // The presets menu alone at the mouse, shown as the main menu is.
    virtual void OpenPresetsMenu() { m_PresetCommands.OpenMenu(); }
    virtual void OpenLegalInformation() { m_Openings.OpenLegalInformation(); }
    // Disables the skin model; its proxies update again. Thread: GUI. Takes the GUI lock.
    virtual void SuspendSkinModel();
    // Thread: GUI. Takes the GUI lock.
    virtual void ResumeSkinModel();
    // Writes the GUI state; false when a write failed. The caller holds the GUI lock.
    // Thread: any.
    virtual bool SaveState(Serialization::IWriteDataStream& stream) const;
    // The synchronous read: the GUI's keys, the skin built again when the choice changed in an
    // open editor, then the skin's state into the skin window (kept for the next Open while the
    // editor is closed). Thread: the GUI thread without the GUI lock, or any thread with the
    // lock held while the editor is closed.
    virtual void LoadState(Serialization::IReadDataStream const& stream);

    // The presets menu into the menu: a disabled "(None)" when both preset lists were empty,
    // the factory folder as a sub-menu, the user folder's sub-folders and presets (scanned
    // again) at the top level, a separator, then with the plug-in state the file, clipboard and
    // default preset actions (borrowed; "Paste" enabled as the clipboard is now). Nothing
    // without a presets manager. The preset items are valid until the presets are scanned again
    // or the GUI connected anew.
    // Thread: GUI. Takes the GUI lock.
    void FillPresetsMenu(GUI::IMenu& menu) { m_PresetCommands.FillMenu(menu); }

    AppEngine::CGUISkinWindow& GetSkinWindow() { return m_SkinWindow; }
    CEditorActions& GetActions() { return m_Actions; }
    GUI::CIsolationWidget& GetIsolationView() { return m_IsolationView; }
    // The folder that skin paths in the GUI state are stored relative to; the constructor
    // takes the module's data folder. Thread: host, before the editor opens.
    void SetDataFolder(char const* folder);

    // Skin loading. Each stops with false when the editor it began in was closed or emptied by
    // a new connection meanwhile.
    // Thread: GUI, without the GUI lock.
    // Builds the file (null: the current skin file) into the skin window in place of the shown
    // skin and its notice: the variables, the pre-parse (its report shown as the skin window's
    // settings ask), the GUI's and the engine's objects that the skin refers to, then the skin
    // window's view. A file stands in for the current skin: the skin window keeps the current
    // skin's values for saves instead of the file's. True when the view was created.
    bool BuildSkin(char const* file = nullptr);
    // The load that the user started (a skin picked in a menu or a dialog): the current skin,
    // else a file the user picks, else the global skin (for a preset skin that failed), else the
    // factory default skin, each step announced in a box. Returns once the first box or dialog
    // shows; each step follows when the one before closed. loaded gets whether one was built,
    // unless the editor closed or a state was read meanwhile (its box or dialog then closes as
    // cancelled and the chain stops); a skin built while the global skin is in use becomes the
    // global skin.
    void LoadSkinWithFallback(CSkinLoaded loaded = {});
    // The load inside a host call (Open, a state or a preset read): the current skin, else the
    // factory default skin, at once, with no box and no dialog. The skin choice stays as the
    // state gave it, so that the next save loses nothing and the skin comes back once its file
    // is mended; the reason goes to the message log and onto the notice over the editor's bottom. True
    // when a skin was built.
    bool LoadSkinWithoutAsking();
    // Offers the skin file dialog until a chosen file builds (loaded gets true) or the user
    // cancels (false), each failure told in a box first; returns once the dialog shows, and stops
    // as LoadSkinWithFallback does. The dialog asks for the preset's own skin when forPreset says
    // so or the preset's own skin is in use, else for the global skin. A failed choice stays the
    // current skin file. The dialog starts at the current file only while the editor shows it:
    // never at a file that failed.
    void ChooseSkinFile(bool forPreset, CSkinLoaded loaded);
    // "Preset Settings..." and "Global Settings...": the settings dialog over working copies,
    // committed on "Ok" only. The call returns once the dialog shows; the edits are committed
    // when it closes. Nothing while a dialog of the editor is open.
    // Thread: GUI, without the GUI lock.
    void OnCurrentPresetSettings() { m_SettingsCommands.OpenPresetSettings(); }
    void OnGlobalSettings() { m_SettingsCommands.OpenGlobalSettings(); }
    // Begins the session of the settings dialog, whose window exists (CPluginSettingsDialog::
    // Begin): onEnded gets whether "Ok" ended it. False when none began.
    virtual bool BeginSettingsDialog(CPluginSettingsDialog& dialog, std::function<void(bool accepted)> onEnded);

private:
    // Its actions run the operations of this class.
    friend class CEditorActions;

    // A read that the GUI thread finishes: whether the changed-since-preset-loaded flag
    // changed, and the skin's state when the stream held one.
    struct CTempState
    {
        bool m_ChangedFlagChanged = false;
        bool m_Incremental = false;
        bool m_HasSkinState = false;
        AppEngine::CSkinModel::CState m_SkinState;
        // The count of reads when this one was made: a later read supersedes its skin state.
        int m_Read = 0;
    };
    // The main menu with the actions that only it offers (its own file).
    class CMainMenu;

    // Reads the GUI's own keys into its members: true when the editor is open and the skin
    // choice changed. The caller fires the changed flag's event when changedFlag says so.
    // Thread: any. The caller holds the GUI lock.
    bool ReadGUIState(Serialization::IReadDataStream const& stream, bool& changedFlag);
    // Thread: GUI, without the GUI lock; posted by a read from another thread. Takes the GUI
    // lock. The half of the newest such read that works on the skin window (one skin build at
    // most); nothing when no read waits.
    void ApplyDeferredState();

    // What runs on the GUI thread's timers: made by Open on that thread and deleted there.
    struct CTimedObjects
    {
        std::unique_ptr<CConstMIDICCMessageTimerProxy> midiMessageProxy;
        std::unique_ptr<System::CTimerCommandAdapter> presetNameUpdater;
        // The updater's to the presets manager's preset changes.
        Core::CSubscription presetNameSubscription;
    };

    // The isolation view, then the skin window's view, which unloads the skin; then what went
    // with the built skin, the open flag, and the open menu, box and dialog (closed as
    // cancelled).
    // Thread: GUI (or any while no GUI thread runs the views), without the GUI lock; takes it
    // for the flag.
    void DestroyViews();
    // Thread: GUI. The caller holds the GUI lock.
    void MakeTimedObjects();
    // Deletes them on the GUI thread; from another thread they wait for the GUI thread's next
    // Open, Close or the destructor. The caller holds the GUI lock.
    void ReleaseTimedObjects(bool onGUIThread);
    // Thread: any. Posts the member to the GUI thread; it does nothing once this GUI died.
    // False when the GUI thread takes no call (its views are gone).
    bool PostToGUIThread(void (CAudioPluginSkinGUI::*member)());
    // The skin window's model factory, with the load-plugin action registered first.
    // Thread: GUI.
    AppEngine::CSkinModelFactory& GetSkinModelFactory();

    // Thread: GUI. The caller holds the GUI lock.
    // A skin or settings edit outside a preset's load: the preset counts as changed and the
    // history takes a snapshot.
    void RecordPresetEdit();
    // The current skin file from the global settings' getter; unchanged without settings.
    void TakeSkinFileFrom(void (IAudioPluginDefaultSettings::*getter)(char*&) const);
    // The actions that the skin refers to and the values of the current preset, into the
    // skin model; then the engine's objects.
    void PublishGUIObjects(AppEngine::ISkinModelExposure& preParsedSkin);
    // Each control's set-up action that the skin refers to, into the skin model; the actions
    // go with the built skin.
    void PublishControlSetupActions(AppEngine::ISkinModelExposure& preParsedSkin);

    // Thread: GUI, without the GUI lock. Shows the message in an error box, else in an
    // information box, headed with the product's name, over the editor, returning at once: then
    // runs once the user dismissed it, unless the editor went meanwhile (closing the editor
    // closes the box and drops then). While a box is open this one waits until those before it
    // closed.
    // The box's handle for m_Windows.Close, null when none opened.
    void const* OpenBox(char const* message, bool error, int connection, std::function<void()> then = {});
    // Thread: GUI, without the GUI lock. The menu at the mouse over the skin window, unless a
    // menu is open; it stays with the editor until it closes or the editor closes.
    void ShowMenu(std::shared_ptr<GUI::CPopupMenu> menu);
    // Thread: any. Closes the open menu, box and dialogs as cancelled; their callbacks find the
    // editor gone. They belong to the run loop of the thread that opened the editor: from
    // another thread (the engine's disconnection while no skin shows) the close is posted there.
    void CloseMenusAndDialogs();
    // What boxes and the message log call the product: its name, "This Plug-in" without one.
    // The caller holds the GUI lock.
    Core::CCharString GetProductName() const;

    // Thread: GUI.
    void FitEditorToSkin();
    void NotifySizeChanged() { m_SizeChangedEvent.Notify(); }
    void RelayModelChange();
    // Thread: GUI, at the preset-name updater's tick. Takes the GUI lock.
    void UpdateCurrentPresetName();

    // The preset commands (CPresetCommands). Thread: GUI, without the GUI lock.
    void OnLoadPreset() { m_PresetCommands.Load(); }
    void OnNextPreset() { m_PresetCommands.Next(); }
    void OnPreviousPreset() { m_PresetCommands.Previous(); }
    void OnSavePresetAs() { m_PresetCommands.SaveAs(); }
    void OnSaveAsDefaultPreset() { m_PresetCommands.SaveAsDefault(); }
    void OnResetDefaultPreset() { m_PresetCommands.ResetDefault(); }
    void OnCopyPreset() { m_PresetCommands.Copy(); }
    void OnPastePreset() { m_PresetCommands.Paste(); }
    bool CanPastePreset() const { return m_PresetCommands.CanPaste(); }
    // The control set-up's reset and the skin choice's commands.
    void OnResetPresetMIDISettings() { m_SettingsCommands.ResetPresetMIDISettings(); }
    void OnSetPresetSkin();
    void OnUseGlobalSkin();
    // The main menu's undo and redo items: the current undo and redo actions, which a new
    // connection may delete while the menu is open. Take the GUI lock.
    void UndoFromMenu();
    void RedoFromMenu();
    bool CanUndoFromMenu() const;
    bool CanRedoFromMenu() const;

    Core::TCommand<CAudioPluginSkinGUI> m_ModelChangeRelay{&CAudioPluginSkinGUI::RelayModelChange, this};
    Core::TCommand<CAudioPluginSkinGUI> m_EditorSizeCommand{&CAudioPluginSkinGUI::FitEditorToSkin, this};
    Core::CEventProvider m_SizeChangedEvent;
    AppEngine::CGUISkinWindow m_SkinWindow;
    // While the editor is open.
    Core::CSubscription m_EditorSizeSubscription;
    // The skin window's to the connected engine model's changes.
    Core::CSubscription m_ModelObjectsSubscription;
    Core::CSubscription m_ModelParamsSubscription;
    // The maker's pages, the manual and the legal information through the desktop's opener;
    // declared before the view, whose timers stop when it goes.
    CEditorOpenings m_Openings;
    GUI::CIsolationWidget m_IsolationView;
    // Over the skin window in the isolation view; goes before it.
    CSkinNotice m_SkinNotice;
    CGUIConnections m_Connections;
    // The skin choice and the files it names. The GUI lock guards it.
    CSkinFiles m_SkinFiles;
    // Registered once with the skin window's model factory, which borrows it; each skin build
    // gives it that build's references before the pre-parse.
    PluginHost::CLoadAudioPluginActionFactory m_LoadPluginActionFactory{{}};
    // Whether the skin window's model factory, made at its first use, has it.
    bool m_LoadPluginActionRegistered = false;

    // The menu and skin actions, the undo and redo, and the MIDI setting commands; after the
    // isolation view, whose invoker its deferred actions use.
    CEditorActions m_Actions{*this, m_IsolationView.GetThreadInvoker(), m_Connections};
    mutable System::CCriticalSection m_GUILock;
    // What a skin build makes that must go with the built skin.
    std::vector<std::unique_ptr<DataModel::Objects::IConstAction>> m_SkinLifetimeObjects;
    CTimedObjects m_TimedObjects;
    // Those that SetConnections released off the GUI thread.
    CTimedObjects m_RetiredTimedObjects;
    // The name under the GUI lock; the changed flag written by a state read on the host's
    // thread, read on the GUI thread without the lock.
    CPresetStatus m_PresetStatus;
    // Marks the preset changed as the skin is edited and passes the skin's refreshes on.
    CSkinEditRelay m_SkinEdits{m_SkinWindow, m_PresetStatus};
    Containers::CNamedAttributes m_SkinAttributes;
    // Open once the isolation view exists, until the views are gone; connected anew by every
    // SetConnections.
    CEditorTracker m_Editor{m_GUILock};
    // The GUI's keys in the state document, and the count of reads.
    CGUIStateKeys m_StateKeys;
    // The newest read from another thread whose skin half waits for the GUI thread, null while
    // none waits; one posted ApplyDeferredState takes it. The GUI lock guards it.
    std::unique_ptr<CTempState> m_PendingState;
    // The menu, the box and the dialogs that are open over the editor; bound by Open to the
    // thread that shows the editor.
    CEditorWindows m_Windows;
    // The skin loading and choosing chain, over the parts above.
    CSkinLoader m_SkinLoader;
    // The preset commands, over the parts above.
    CPresetCommands m_PresetCommands;
    // The settings commands, over the parts above.
    CSettingsCommands m_SettingsCommands;
    // Revoked first by the destructor: calls posted to the GUI thread then do nothing.
    System::CLivenessToken m_Liveness;
};
}
