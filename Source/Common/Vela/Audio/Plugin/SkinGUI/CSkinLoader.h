#pragma once

#include "Vela/Audio/Plugin/SkinGUI/OpenEditorBox.h"
#include "Vela/Core/CCharString.h"

#include <functional>
#include <string>

namespace Vela::AppEngine
{
class CGUISkinWindow;
}

namespace Vela::GUI
{
class CIsolationWidget;
}

namespace Vela::System
{
class CCriticalSection;
}

namespace Vela::Audio::Plugin
{
class CEditorTracker;
class CEditorWindows;
class CGUIConnections;
class CGUIStateKeys;
class CSkinFiles;
class IAudioPluginDefaultSettings;
class CSkinNotice;

// The editor's skin loading and choosing chain: the load inside a host call, which falls back
// to the factory skin without asking and tells why on the notice; and the load the user
// started, which offers the skin file chooser and falls back to the global and factory skins,
// each step announced in a box; and the main menu's skin choices. The editor owns it, and its
// skin build builds the skins it asks for; it keeps the box or file dialog a choice waits for,
// so that a state read can close it.
class CSkinLoader
{
public:
    // What a file dialog for opening one file shows: its title, its one file type with the
    // type's pattern, and the file it starts at ("" for none), else the folder ("" for none).
    struct CFileChoice
    {
        char const* m_Title = "";
        char const* m_FileType = "";
        char const* m_Pattern = "";
        char const* m_PresetFile = "";
        char const* m_Folder = "";
    };
    // What a file dialog's end hands on: the chosen path, empty when the user cancelled.
    using CFileChosen = std::function<void(Core::CCharString const& chosen)>;
    // Opens the dialog and returns; chosen runs once it closed (inside the call when none could
    // open, with a cancel). The choice's texts are valid during the call only.
    // Thread: GUI, called without the editor lock.
    using CFileChooser = std::function<void(CFileChoice const& choice, CFileChosen chosen)>;
    // What a skin load that the user started hands on: whether a skin was built.
    using CSkinLoaded = std::function<void(bool built)>;

    // What the chain asks of its editor.
    struct CEditorCalls
    {
        // Builds the file (null: the current skin file) in place of the shown skin; true when
        // the view was created, false too when the editor went meanwhile.
        // Thread: GUI, without the editor lock.
        std::function<bool(char const* file)> build;
        COpenEditorBox openBox;
        // What the message log calls the product. The caller holds the editor lock.
        std::function<Core::CCharString()> productName;
        // A skin choice that the user made outside a preset's load: the preset counts as
        // changed and the history takes a snapshot. Thread: GUI, without the editor lock (the snapshot
        // takes the engine's state lock; their order: Source/LOCKS.md).
        std::function<void()> recordPresetEdit;
    };
    // The editor's parts that the chain works on; all outlive the loader.
    struct CParts
    {
        System::CCriticalSection& editorLock;
        CEditorTracker const& editor;
        CSkinFiles& skinFiles;
        CGUIStateKeys const& stateKeys;
        CGUIConnections const& connections;
        AppEngine::CGUISkinWindow& skinWindow;
        GUI::CIsolationWidget& isolationView;
        CSkinNotice& notice;
        CEditorWindows& windows;
    };

    CSkinLoader(CParts const& parts, CEditorCalls calls);
    CSkinLoader(CSkinLoader const&) = delete;
    CSkinLoader& operator=(CSkinLoader const&) = delete;

    // Each stops once the editor it began in was closed or emptied by a new connection.
    // Thread: GUI, without the editor lock.
    // The load that the user started: the current skin, else a file the user picks, else the
    // global skin (for a preset skin that failed), else the factory default skin, each step
    // announced in a box. Returns once the first box or dialog shows; each step follows when
    // the one before closed. loaded gets whether one was built, unless the editor closed or a
    // state was read meanwhile (its box or dialog then closes as cancelled and the chain stops);
    // a skin built while the global skin is in use becomes the global skin.
    void LoadSkinWithFallback(CSkinLoaded loaded);
    // The load inside a host call: the current skin, else the factory default skin, at once,
    // with no box and no dialog. The skin choice stays as the state gave it; the reason goes to
    // the message log (once until a skin builds) and onto the notice. True when a skin was built.
    bool LoadWithoutAsking();
    // LoadWithoutAsking for a state read, on a later pass of the GUI thread: the build of the
    // current skin gives way to an effect's close that waits for the GUI lock (Platform/Cocoa/
    // GUILock.h), which makes the build useless when the close is this effect's and must not
    // wait seconds for it when it is another's. False when it gave way: nothing was built or
    // told, no skin shows, and the caller loads again on a later pass. The factory skin that
    // stands in for a skin that failed never gives way.
    bool LoadUnlessGivingWay();
    // Offers the skin file chooser until a chosen file builds (loaded gets true) or the user
    // cancels (false), each failure told in a box first; returns once the chooser shows. It asks
    // for the preset's own skin when forPreset says so or the preset's own skin is in use. A
    // failed choice stays the current skin file. The chooser starts at the current file only
    // while the editor shows it, never at a file that failed: in that file's folder instead,
    // where the user was.
    void ChooseSkinFile(bool forPreset, CSkinLoaded loaded);
    // The chooser that ChooseSkinFile offers: the editor's file-open dialog unless a test sets its
    // own (null: that dialog again). Thread: GUI, with no skin choice running.
    void SetFileChooser(CFileChooser chooser) { m_FileChooser = std::move(chooser); }
    // "Set Preset Skin...": the chooser for the preset's own skin; the choice in use stays until
    // a file builds (the host may save the state meanwhile), and a cancel shows the skin that
    // was chosen before again. Nothing while a file dialog of the editor is open.
    void OnSetPresetSkin();
    // "Use Global Skin": the global skin in place of the preset's own, built when its file
    // differs. Both record the edit once done.
    void OnUseGlobalSkin();

    // The skin choice: the global skin (the global settings' file) or the preset's own skin.
    // Thread: any. Take the editor lock.
    bool IsGlobalSkinUsed() const;
    Core::CCharString GetCurrentSkinFile() const;
    // The line under the skin that tells why its skin fell back; without a view when
    // none did. Thread: GUI.
    CSkinNotice const& GetNotice() const { return m_Parts.notice; }

    // Whether a choice waits for a box or a file dialog. The caller holds the editor lock.
    bool IsChoiceWaiting() const { return m_ChoiceWindow != nullptr; }
    // Forgets the choice's window, which the editor closes with its others. The caller holds
    // the editor lock.
    void ForgetChoiceWindow() { m_ChoiceWindow = nullptr; }
    // Closes the box or file dialog for which a skin choice waits as cancelled, and the reports
    // of the skin loads. Thread: GUI, without the editor lock; posted by a state read that
    // overtook the choice.
    void CloseChoice();

private:
    // LoadWithoutAsking, whose build of the current skin gives way where giveWay (null: never)
    // says so; gaveWay tells whether it did.
    bool Load(bool (*giveWay)(), bool& gaveWay);
    // The counts under which a skin choice began, whose chain stops once either moved, and
    // whether it asks for the preset's own skin.
    struct CChoice
    {
        int m_Connection = 0;
        int m_Read = 0;
        bool m_ForPreset = false;
    };

    // Builds the current skin file. When it fails, the skin that showed before (unless it is
    // that file) shows again as a stand-in, without a report, so that the editor stays drawn
    // behind the boxes that follow; the choice's next build replaces it. Whether the current
    // file was built. Thread: GUI, without the editor lock.
    bool BuildCurrent();
    // The steps of LoadSkinWithFallback after the current skin failed. Thread: GUI, without the GUI
    // lock.
    // The chooser with the title of the skin choice in use, then the chosen file built, else its
    // failure told and the chooser offered again.
    void OfferFile(CChoice const& choice, CSkinLoaded const& loaded);
    // At the end of a box or dialog of the choice: forgets it as the choice's window, and tells
    // whether the choice that began under the counts is still the editor's: neither closed,
    // emptied by a new connection nor overtaken by a state read. Takes the editor lock.
    bool EndChoiceStep(CChoice const& choice);
    // A chooser cancelled: the global skin (for a preset skin that failed), else the factory skin.
    void FallBackToGlobalSkin(CChoice const& choice, CSkinLoaded const& loaded);
    void FallBackToFactorySkin(CChoice const& choice, CSkinLoaded const& loaded);
    // The choice's box: then runs once it closed while the choice is live (EndChoiceStep).
    void OpenChoiceBox(char const* message, bool error, CChoice const& choice, std::function<void()> then);
    // The file-open dialog for skins, kept as the editor's open file dialog; chosen gets a cancel
    // at once while another file dialog is open.
    void ChooseInFileDialog(CFileChoice const& choice, CFileChosen chosen);
    // The fallback of LoadWithoutAsking told: the skin that failed with the skin window's
    // errors, and whether the factory skin shows instead, into the message log and onto the
    // notice; nothing once the editor went. The log hears a fallback once until a skin builds:
    // a host's first effEditGetRect opens the editor to measure it and closes it again before
    // its effEditOpen. Thread: GUI. Takes the editor lock.
    void TellFallback(Core::CCharString const& failed, Core::CCharString const& errors, bool factoryShown,
                      int connection);
    // Makes a current skin file built in the global state the global skin and saves it.
    // Takes the editor lock.
    void StoreGlobalSkin();
    // The global skin when the choice names none or takes the global one. The caller holds the
    // editor lock.
    void UseGlobalSkinWhenNone();
    // The current skin file from the global settings' getter; unchanged without settings. The
    // caller holds the editor lock.
    void TakeSkinFileFrom(void (IAudioPluginDefaultSettings::*getter)(char*&) const);

    CParts const m_Parts;
    CEditorCalls const m_Calls;
    CFileChooser m_FileChooser;
    // The box or file dialog for which a skin choice waits (one of the editor's windows), null
    // while none: a state read closes it. The editor lock guards it.
    void const* m_ChoiceWindow = nullptr;
    // The last fallback the message log heard (the skin and its errors); empty once a skin
    // built. The editor lock guards it.
    std::string m_LoggedFallback;
};
}
