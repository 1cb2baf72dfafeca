#pragma once

#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorActions.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorOpenings.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorSizeRelay.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorState.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorTracker.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorWindows.h"
#include "Vela/Audio/Plugin/SkinGUI/CGUIStateKeys.h"
#include "Vela/Audio/Plugin/SkinGUI/CPresetCommands.h"
#include "Vela/Audio/Plugin/SkinGUI/CPresetStatus.h"
#include "Vela/Audio/Plugin/SkinGUI/CSettingsCommands.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinBuilder.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinEditRelay.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinFiles.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinLoader.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinNotice.h"
#include "Vela/Audio/Plugin/SkinGUI/CTimedObjects.h"
#include "Vela/Audio/Plugin/SkinGUI/ICustomPluginGUI.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CLivenessToken.h"

#include <functional>

namespace Vela::AppEngine
{
class ISkinModel;
class ISkinModelExposure;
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
// editor lock (recursive) guards the editor structure and the snapshot; it is never held while a
// modal loop runs, nor while the isolation view is destroyed: destroying it cancels what its
// invoker has pending, which waits for a posted call running on the GUI thread, and such a call
// takes the editor lock. Other threads learn whether the editor is open from the open flag,
// never from the views. The ranks of the editor lock, the history lock and the locks taken
// inside them: Source/LOCKS.md.
class CAudioPluginSkinGUI : public ICustomPluginGUI
{
public:
    using CHistoryAction = CEditorActions::CHistoryAction;
    // The MIDI and automation menu of one control (its own files).
    class CMIDIAutomSetupCommand;

    // The skin file chooser's choice, its answer and the chooser.
    using CFileChoice = CSkinLoader::CFileChoice;
    using CFileChosen = CSkinLoader::CFileChosen;
    using CFileChooser = CSkinLoader::CFileChooser;

    // Opens no native view and no display connection: hosts make effects while they scan.
    // Thread: host.
    CAudioPluginSkinGUI();
    // Thread: host, with the editor closed. Disconnects first.
    ~CAudioPluginSkinGUI() override;

    // The GUI state: "version", "useDefault", "skinFile" (only for a preset's own skin),
    // "changedSincePresetLoaded" and the skin window's "skin".
    // Thread: any. Takes the editor lock. False when a write failed.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // Always true. With the editor closed the values are read and kept for the next Open; while
    // it is open the GUI's keys and the skin's state are read at once, and a changed skin choice
    // is built on a later pass of the GUI thread (LoadState), out of the state load: a state
    // written meanwhile is the one read, its skin's values included. A skin that cannot be used
    // falls back without asking.
    // Thread: any. Takes the editor lock; on the GUI thread it is called without it, and lets it go
    // while an undo's skin loads.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    // Thread: any. Takes the editor lock. Keeps a copy of the connections and subscribes to the
    // engine; the objects that run on the GUI thread's timers wait for the next Open. The global
    // skin becomes the current one only while the global skin is chosen. Destroys
    // the editor's views: the host opens the editor again. Off the GUI thread it destroys them
    // first without the editor lock, waiting for a command of the editor that runs there (a menu or
    // dialog of a deferred action), which then stops; with a skin loaded they are destroyed on
    // the GUI thread, and the call waits for that thread's next run-loop pass.
    void SetConnections(IPluginGUIConnections const* connections) override;
    // parentView is a view of the Cocoa stand-in: the editor's own view, or the foreign view
    // over the host's window. Null, or an object that is no view, gives false. A skin that
    // cannot be used falls back without asking (CSkinLoader::LoadWithoutAsking).
    // Thread: GUI. Takes the editor lock, releasing it while the skin loads.
    bool Open(void* parentView) override;
    // Thread: GUI. Takes the editor lock.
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
    Core::IEventProvider& GetSizeChangedEvent() override { return m_SizeRelay.GetSizeChangedEvent(); }
    Core::IEventProvider& GetRefreshEvent() override { return m_SkinEdits.GetRefreshEvent(); }
    double GetOpacity() const override;
    Core::IEventProvider& GetOpacityChangedEvent() override;
    // Thread: any. Take the editor lock. The skin model is suspended while any state load runs,
    // on any thread; off the GUI thread, while the editor is open, the GUI thread follows the
    // loads through one posted call at a time: the skin model is that thread's until the views
    // are gone.
    void BeginStateLoad() override;
    void EndStateLoad() override;
    // Thread: any, holding no lock of the engine or the GUI: it may write the state. Takes the
    // editor lock and the history lock. While the editor is closed, left to its next Open, unless
    // the history holds steps that an Undo could reach; off the GUI thread, while the skin is
    // shown, posted to the GUI thread behind the state's own part, once for the loads that come
    // before it runs (when the editor closes first, its next Open does it).
    void RestartHistory() override;

    // Thread: GUI.
    bool RegisterCustomAction(char const* typeName, AppEngine::ICustomActionFactory* factory, bool owned) override;
    bool RegisterCustomWidget(char const* typeName, AppEngine::ICustomWidgetFactory* factory, bool owned) override;
    void SetSkinAttribute(char const* name, char const* value) override;

    // The current preset's name and changed flag, with their events; threads as CPresetStatus
    // says.
    CPresetStatus& GetPresetStatus() { return m_PresetStatus; }
    // The skin choice, the skin loads with and without asking, the skin file chooser and the
    // notice under the skin that tells why its skin fell back; threads as CSkinLoader
    // says.
    CSkinLoader& GetSkinLoader() { return m_SkinLoader; }

protected:
    // Hooks for a product's GUI, called by the skin build with the editor lock held: more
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
    // open. Takes the editor lock, never while the dialog shows.
    virtual void ShowAboutBox();
    // The maker's pages ("Skins/?plugin", "?plugin" on the global settings' web site) and the
    // data folder's manual and legal folder, through the desktop's opener; nothing without a web
    // site or data paths, and failures of the opener show nothing. Take the editor lock.
    virtual void OpenSkinsWebPage() { m_Openings.OpenSkinsWebPage(); }
    virtual void OpenPluginWebPage() { m_Openings.OpenPluginWebPage(); }
    virtual void OpenUserManual() { m_Openings.OpenUserManual(); }
    // The main menu at the mouse, built afresh; the call returns at once and the chosen item's
    // action runs when the menu closes, on a later run-loop pass. Nothing while a menu of the
    // editor is open. Takes the editor lock while it builds the menu.
    virtual void OpenMenu();
    // The presets menu alone at the mouse, shown as the main menu is.
    virtual void OpenPresetsMenu() { m_PresetCommands.OpenMenu(); }
    virtual void OpenLegalInformation() { m_Openings.OpenLegalInformation(); }
    // Disables the skin model; its proxies update again. Thread: GUI. Takes the editor lock.
    virtual void SuspendSkinModel();
    // Thread: GUI. Takes the editor lock.
    virtual void ResumeSkinModel();
    // Writes the GUI state; false when a write failed. The caller holds the editor lock.
    // Thread: any.
    virtual bool SaveState(Serialization::IWriteDataStream& stream) const;
    // The synchronous read: the GUI's keys, then the skin's state into the skin window (kept for
    // the next Open while the editor is closed); when the choice changed in an open editor, the
    // skin is built again at the GUI thread's next pass, out of the state load, for a whole
    // state, and at once for an incremental one (CEditorState::Read). Thread: the GUI thread
    // without the editor lock, or any thread with the lock held while the editor is closed.
    virtual void LoadState(Serialization::IReadDataStream const& stream);

    // The editor's parts, for a product's GUI and for tests. Thread: GUI.
    AppEngine::CGUISkinWindow& GetSkinWindow() { return m_SkinWindow; }
    CEditorActions& GetActions() { return m_Actions; }
    GUI::CIsolationWidget& GetIsolationView() { return m_IsolationView; }
    CSkinBuilder& GetSkinBuilder() { return m_SkinBuilder; }
    CPresetCommands& GetPresetCommands() { return m_PresetCommands; }
    CSettingsCommands& GetSettingsCommands() { return m_SettingsCommands; }
    // The folder that skin paths in the GUI state are stored relative to; the constructor
    // takes the module's data folder. Thread: host, before the editor opens.
    void SetDataFolder(char const* folder);
    // Begins the session of the settings dialog, whose window exists (CPluginSettingsDialog::
    // Begin): onEnded gets whether "Ok" ended it. False when none began.
    // Thread: GUI, without the editor lock.
    virtual bool BeginSettingsDialog(CPluginSettingsDialog& dialog, std::function<void(bool accepted)> onEnded);

private:
    // Its actions run the operations of this class.
    friend class CEditorActions;

    // The main menu with the actions that only it offers (its own file).
    class CMainMenu;

    // The isolation view, then the skin window's view, which unloads the skin; then what went
    // with the built skin, the open flag, the read that waits for the GUI thread, and the open
    // menu, box and dialog (closed as cancelled).
    // Thread: GUI (or any while no GUI thread runs the views), without the editor lock; takes it
    // for the flag.
    void DestroyViews();
    // Thread: GUI, without the editor lock. Shows the message in an error box, else in an
    // information box, headed and its window named with the title (null: the product's name),
    // over the editor, returning at once: then runs once the user dismissed it, unless the
    // editor went meanwhile (closing the editor closes the box and drops then). While a box is
    // open this one waits until those before it closed.
    // The box's handle for m_Windows.Close, null when none opened.
    void const* OpenBox(char const* message, char const* title, bool error, int connection,
                        std::function<void()> then = {});
    // The skin model follows the count of state loads: suspended while one runs, resumed once
    // none does. The caller holds the editor lock; FollowStateLoads applies it at once or posts it
    // (ApplyPostedStateLoads, which takes the lock), ApplyStateLoads applies it.
    void FollowStateLoads();
    void ApplyPostedStateLoads();
    void ApplyStateLoads();
    // The skin model's thread rule: while the editor is open, its thread builds and destroys
    // the skin without the editor lock, so only that thread, or one that holds the GUI lock as
    // a closing host thread does, switches the model's proxies; any thread may while it is
    // closed.
    // Thread: any.
    bool MayTouchSkinModel() const;
    // The connected history, null when none. Thread: any. Takes the editor lock.
    Serialization::IHistoryManager* FindHistory();
    // The connected history (none: nothing) empties and takes the present state as its first
    // snapshot. Thread: GUI, or any while the editor is closed; without the editor lock (the
    // snapshot takes the engine's state lock; their order: Source/LOCKS.md). Takes the history lock,
    // then the editor lock to find the history.
    void StartHistoryHere();
    // The preset is marked changed and the history takes the present state as a snapshot.
    // Thread: GUI, without the editor lock, as StartHistoryHere.
    void RecordPresetEdit();

    AppEngine::CGUISkinWindow m_SkinWindow;
    // The skin window's to the connected engine model's changes.
    Core::CSubscription m_ModelObjectsSubscription;
    Core::CSubscription m_ModelParamsSubscription;
    // The maker's pages, the manual and the legal information through the desktop's opener;
    // declared before the view, whose timers stop when it goes.
    CEditorOpenings m_Openings;
    GUI::CIsolationWidget m_IsolationView;
    // Under the skin window in the isolation view; goes before it.
    CSkinNotice m_SkinNotice;
    // While the editor is open, the view takes the editor's size and the host hears of it.
    CEditorSizeRelay m_SizeRelay{m_SkinWindow, m_SkinNotice, m_IsolationView, m_Liveness};
    CGUIConnections m_Connections;
    // The skin choice and the files it names. The editor lock guards it.
    CSkinFiles m_SkinFiles;

    // The menu and skin actions, the undo and redo, and the MIDI setting commands; after the
    // isolation view, whose invoker its deferred actions use. Its actions run the preset and
    // settings commands declared below, which no action reaches before the editor is built.
    CEditorActions m_Actions{
        {*this, m_PresetCommands, m_SettingsCommands}, m_IsolationView.GetThreadInvoker(), m_Connections};
    // The editor lock (Source/LOCKS.md).
    mutable System::CCriticalSection m_EditorLock{Platform::Locks::ELock::Editor};
    // Keeps the history to one thread at a time where both a host thread (a restart while the
    // editor is closed) and the GUI thread (its Open) may reach it. Ranks before the engine's
    // state lock (Source/LOCKS.md).
    System::CCriticalSection m_HistoryLock{Platform::Locks::ELock::History};
    // The name under the editor lock; the changed flag written by a state read on the host's
    // thread, read on the GUI thread without the lock.
    CPresetStatus m_PresetStatus;
    // The MIDI message proxy and the preset name's updater while the editor is open.
    CTimedObjects m_TimedObjects{{m_EditorLock, m_Connections, m_PresetStatus}};
    // Marks the preset changed as the skin is edited and passes the skin's refreshes on.
    CSkinEditRelay m_SkinEdits{m_SkinWindow, m_PresetStatus};
    // Open once the isolation view exists, until the views are gone; connected anew by every
    // SetConnections.
    CEditorTracker m_Editor{m_EditorLock};
    // A history restart is owed to a load: the posted call makes it, or, while the editor is
    // closed or when the views' closing dropped that call, the next Open. The editor lock guards
    // both.
    bool m_HistoryRestartPending = false;
    // The call is posted and has not run yet: later loads add none.
    bool m_HistoryRestartPosted = false;
    // The state loads under way on every thread, and whether a posted call follows them; the
    // editor lock guards both.
    int m_StateLoads = 0;
    bool m_StateLoadsPosted = false;
    // The GUI's keys in the state document, and the count of reads.
    CGUIStateKeys m_StateKeys;
    // The menu, the box and the dialogs that are open over the editor; bound by Open to the
    // thread that shows the editor.
    CEditorWindows m_Windows;
    // The skin build, over the parts above; it goes before the skin window.
    CSkinBuilder m_SkinBuilder;
    // The skin loading and choosing chain, over the parts above.
    CSkinLoader m_SkinLoader;
    // The GUI state's writes and reads, over the parts above.
    CEditorState m_State;
    // The preset commands, over the parts above.
    CPresetCommands m_PresetCommands;
    // The settings commands, over the parts above.
    CSettingsCommands m_SettingsCommands;
    // Revoked first by the destructor: calls posted to the GUI thread then do nothing.
    System::CLivenessToken m_Liveness;
};
}
