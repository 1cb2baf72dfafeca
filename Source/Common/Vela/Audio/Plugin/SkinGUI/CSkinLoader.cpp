/*
 * Decides which skin file is built and what follows when it fails. LoadSkinWithFallback asks the
 * user in a chain of boxes and file choices: the current file, one the user picks, the global
 * skin, the factory skin. Its steps are callbacks that run later, so each answer goes through
 * EndChoiceStep, which drops it once the editor or the GUI state it began with is outdated. Load
 * asks nothing: it tries the wanted skin, then the factory skin, and leaves a notice. Both ways
 * call the build hook without the editor lock but change the skin choice under it.
 */
#include "Vela/Audio/Plugin/SkinGUI/CSkinLoader.h"

#include "Platform/Cocoa/GUILock.h"
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorTracker.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorWindows.h"
#include "Vela/Audio/Plugin/SkinGUI/CGUIStateKeys.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinFiles.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinNotice.h"
#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/GUI/MacOSX/Dialogs/CFileOpenDialog.h"
#include "Vela/Graphics/TextAbbreviation.h"
#include "Vela/System/CFilePath.h"
#include "Vela/System/FileSystem.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace Vela::Audio::Plugin
{
namespace
{
char const* const kCouldNotLoadSkin = "Could not load skin. Please choose a valid skin file.";

// The skin window's parse report stays quiet for the length of a load inside a host call: its
// boxes would hold the host's thread until somebody answered them.
class CQuietReport
{
public:
    // Keeps the earlier setting instead of assuming it was on, so that a quiet stretch inside
    // another one leaves the outer one quiet.
    explicit CQuietReport(AppEngine::CGUISkinWindow& window)
        : m_Window(window)
        , m_Shown(window.GetShowReport())
    {
        window.SetShowReport(false);
    }
    ~CQuietReport() { m_Window.SetShowReport(m_Shown); }
    CQuietReport(CQuietReport const&) = delete;
    CQuietReport& operator=(CQuietReport const&) = delete;

private:
    AppEngine::CGUISkinWindow& m_Window;
    bool const m_Shown;
};

// The skin parser's give-way check for the length of a build.
class CGivingWay
{
public:
    CGivingWay(AppEngine::CGUISkinWindow& window, bool (*giveWay)())
        : m_Parser(window.GetParser())
    {
        if (giveWay != nullptr)
            m_Parser.SetGiveWayCheck(giveWay);
    }
    // Clears the check whether or not one was set here, so that it does not outlast the build it
    // was meant for.
    ~CGivingWay() { m_Parser.SetGiveWayCheck({}); }
    CGivingWay(CGivingWay const&) = delete;
    CGivingWay& operator=(CGivingWay const&) = delete;

private:
    AppEngine::CSkinParser& m_Parser;
};

// The path's folder and file name, which the notice names ("mine/skin.xml": most skins are
// called "skin.xml"); the whole path is in the message log.
std::string FolderAndNameOf(char const* path)
{
    // For "/Skins/mine/skin.xml" the last slash is at 11 and the one before at 6, which gives
    // "mine/skin.xml". "/skin.xml" and "mine/skin.xml" have no folder to cut at and come back
    // whole.
    std::string const text(path != nullptr ? path : "");
    std::size_t const slash = text.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return text;
    std::size_t const folder = text.rfind('/', slash - 1);
    return folder == std::string::npos ? text : text.substr(folder + 1);
}

// A reason quotes what failed (a formula, a value) whole: the notice keeps an excerpt, ending
// in "…" after a whole character; the message log has the rest.
constexpr int kMostReasonBytes = 240;

// The first error, with the skin's full path shortened to its folder and name, and without it
// in front: the notice names the file already.
std::string FirstError(Core::CCharString const& errors, char const* path)
{
    std::string text(errors.GetString());
    text = text.substr(0, text.find('\n'));
    std::string const full(path != nullptr ? path : "");
    if (!full.empty())
        for (std::size_t found = text.find(full); found != std::string::npos; found = text.find(full))
            text.replace(found, full.size(), FolderAndNameOf(path));
    // The prefix is compared in its short form because the path was shortened above:
    // "/Skins/mine/skin.xml: bad value" has become "mine/skin.xml: bad value" and now leaves "bad
    // value".
    std::string const named = FolderAndNameOf(path) + ": ";
    if (text.compare(0, named.size(), named) == 0)
        text.erase(0, named.size());
    // A reason of exactly 240 bytes is kept whole. A longer one is cut first and gets the ellipsis
    // afterwards, whose three bytes come on top.
    if (text.size() <= kMostReasonBytes)
        return text;
    Core::CCharString excerpt(text.c_str());
    Graphics::TruncateWholeCharacters(excerpt, kMostReasonBytes);
    return std::string(excerpt.GetString()) + "\xE2\x80\xA6";
}
}

CSkinLoader::CSkinLoader(CParts const& parts, CEditorCalls calls)
    : m_Parts(parts)
    , m_Calls(std::move(calls))
{
}

// Returns after the first build or with the first box open. So loaded may run before the return,
// long after it, or not at all when the choice is overtaken.
void CSkinLoader::LoadSkinWithFallback(CSkinLoaded loaded)
{
    CChoice choice;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        // Comes before the choice is recorded, because it can switch to the global skin, and the
        // choice's m_ForPreset is read from that flag.
        UseGlobalSkinWhenNone();
        choice = {m_Parts.editor.GetConnection(), m_Parts.stateKeys.GetReadCount(), !m_Parts.skinFiles.IsGlobalUsed()};
    }
    // Every end of the chain passes here.
    CSkinLoaded const ended = [this, loaded = std::move(loaded)](bool built)
    {
        // Stored before loaded runs and only after a successful build, so a file that failed does
        // not become the global skin.
        if (built)
            StoreGlobalSkin();
        if (loaded)
            loaded(built);
    };
    if (BuildCurrent())
    {
        ended(true);
        return;
    }
    OpenChoiceBox(kCouldNotLoadSkin, true, choice,
                  [this, choice, ended]
                  {
                      // OfferFile answers false only when no file was chosen; a file that fails
                      // leads to a box and another offer. False here therefore means that the user
                      // gave up picking, and the chain moves on.
                      OfferFile(choice,
                                [this, choice, ended](bool built)
                                {
                                    if (built)
                                        ended(true);
                                    else
                                        FallBackToGlobalSkin(choice, ended);
                                });
                  });
}

void CSkinLoader::FallBackToGlobalSkin(CChoice const& choice, CSkinLoaded const& loaded)
{
    bool presetSkinFailed = false;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        // EndChoiceStep takes the editor lock again while it is held here, so this relies on a
        // lock that its holder can enter twice. The check and the changes below are thereby one
        // step.
        if (!EndChoiceStep(choice))
            return;
        // Read before the flag is overwritten. If the global skin was already in use, it is the
        // one that failed, and the chain goes straight to the factory skin.
        presetSkinFailed = !m_Parts.skinFiles.IsGlobalUsed();
        m_Parts.skinFiles.SetGlobalUsed(true);
    }
    if (!presetSkinFailed)
    {
        FallBackToFactorySkin(choice, loaded);
        return;
    }
    OpenChoiceBox("Loading global skin.", false, choice,
                  [this, choice, loaded]
                  {
                      {
                          Core::CAutoLock const lock(&m_Parts.editorLock);
                          // The file changes only once the box is answered and the choice still
                          // stands. Without settings the current file stays and is built again.
                          TakeSkinFileFrom(&IAudioPluginDefaultSettings::GetSkinFile);
                      }
                      if (BuildCurrent())
                      {
                          loaded(true);
                          return;
                      }
                      OpenChoiceBox("Could not load global skin. Loading factory default skin instead.", true, choice,
                                    [this, choice, loaded] { FallBackToFactorySkin(choice, loaded); });
                  });
}

void CSkinLoader::FallBackToFactorySkin(CChoice const& choice, CSkinLoaded const& loaded)
{
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        // The global flag is already set when the chain gets here, so a success also stores the
        // factory file as the global skin through the chain's common end.
        TakeSkinFileFrom(&IAudioPluginDefaultSettings::GetDefaultSkinFile);
    }
    if (BuildCurrent())
    {
        loaded(true);
        return;
    }
    // Nothing is left to try: loaded gets false once the box is answered.
    OpenChoiceBox("Could not load factory default skin. Please reinstall the software.", true, choice,
                  [loaded] { loaded(false); });
}

bool CSkinLoader::LoadWithoutAsking()
{
    // Without a give-way check the build cannot give way, so this flag needs no look afterwards.
    bool gaveWay = false;
    return Load(nullptr, gaveWay);
}

bool CSkinLoader::LoadUnlessGivingWay()
{
    bool gaveWay = false;
    Load(&Platform::Cocoa::CGUILock::IsReleaseWaiting, gaveWay);
    // False only when the build stopped for a waiting release. A skin that failed gives true as
    // well, since Load has already dealt with it and trying again at once would not help.
    return !gaveWay;
}

bool CSkinLoader::Load(bool (*giveWay)(), bool& gaveWay)
{
    gaveWay = false;
    int connection = 0;
    Core::CCharString wanted;
    Core::CCharString factory;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        connection = m_Parts.editor.GetConnection();
        UseGlobalSkinWhenNone();
        wanted = m_Parts.skinFiles.GetCurrent();
        factory = CSkinFiles::ReadFrom(m_Parts.connections.GetDefaultSettings(),
                                       &IAudioPluginDefaultSettings::GetDefaultSkinFile);
    }
    // Covers the factory build further down as well as the wanted one.
    CQuietReport const quiet(m_Parts.skinWindow);
    bool wantedBuilt = false;
    {
        // Only the wanted build can give way; the check is removed with this block, before the
        // factory skin is built.
        CGivingWay const givingWay(m_Parts.skinWindow, giveWay);
        wantedBuilt = m_Calls.build(nullptr);
        // A build that gave way is no failure of the skin's: nothing falls back and nothing is told.
        gaveWay = giveWay != nullptr && !wantedBuilt && m_Parts.skinWindow.GetParser().HasGivenWay();
    }
    if (gaveWay)
        return false;
    if (wantedBuilt)
    {
        {
            Core::CAutoLock const lock(&m_Parts.editorLock);
            // A success forgets the logged failure, so that the same failure is logged again if it
            // comes back later.
            m_LoggedFallback.clear();
        }
        StoreGlobalSkin();
        return true;
    }
    // Copied before the factory skin is built, because that build may replace the window's last
    // errors.
    Core::CCharString const errors(m_Parts.skinWindow.GetLastErrors());
    {
        // The editor may have gone during the build, and then nothing needs a fallback. The lock
        // ends with its block, as the build hook below is called without it.
        CEditorTracker::CLock const lock(m_Parts.editor, connection);
        if (lock.IsEditorGone())
            return false;
    }
    // When the wanted file was the factory skin, it has just failed and is not tried twice; built
    // is then false and the notice says so.
    bool const built = factory.GetLength() > 0 && factory != wanted && m_Calls.build(factory);
    TellFallback(wanted, errors, built, connection);
    return built;
}

void CSkinLoader::TellFallback(Core::CCharString const& failed, Core::CCharString const& errors, bool factoryShown,
                               int connection)
{
    CEditorTracker::CLock const lock(m_Parts.editor, connection);
    if (lock.IsEditorGone())
        return;
    Core::CCharString const name = m_Calls.productName();
    std::string reason = errors.GetLength() > 0 ? FirstError(errors, failed) : "it could not be built";
    // The notice adds its own full stop: "bad value." becomes "bad value" here and reads "bad
    // value. Showing the factory skin instead."
    while (!reason.empty() && reason.back() == '.')
        reason.pop_back();
    std::string const instead = factoryShown ? "Showing the factory skin instead."
                                             : "The factory skin failed too: please reinstall the plug-in.";
    std::string const notice =
        "The skin \"" + FolderAndNameOf(failed) + "\" cannot be used: " + reason + ". " + instead;
    // Path and errors together identify a failure. The same one is logged once however often the
    // skin is loaded, and a new error in the same file is logged anew; the notice is shown each
    // time.
    std::string const logged = std::string(failed.GetString()) + '\n' + errors.GetString();
    if (logged != m_LoggedFallback)
        std::fprintf(stderr, "%s: the skin \"%s\" cannot be used. %s\n%s\n", name.GetString(), failed.GetString(),
                     instead.c_str(), errors.GetLength() > 0 ? errors.GetString() : reason.c_str());
    m_LoggedFallback = logged;
    m_Parts.notice.ShowIn(m_Parts.isolationView, notice.c_str(), m_Parts.skinWindow.GetSize());
}

void CSkinLoader::ChooseSkinFile(bool forPreset, CSkinLoaded loaded)
{
    CChoice choice;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        // forPreset counts even while the global skin is in use, because OnSetPresetSkin changes
        // that flag only after the chosen file was built.
        choice = {m_Parts.editor.GetConnection(), m_Parts.stateKeys.GetReadCount(),
                  forPreset || !m_Parts.skinFiles.IsGlobalUsed()};
    }
    OfferFile(choice, loaded);
}

void CSkinLoader::OfferFile(CChoice const& choice, CSkinLoaded const& loaded)
{
    CFileChoice fileChoice;
    fileChoice.m_FileType = "Skin Files (*.xml)";
    fileChoice.m_Pattern = "*.xml";
    // The shown skin is the one to start at; a file that just failed would only start the chain
    // again on a plain "OK", so its folder is, where the user picked it.
    Core::CCharString offered;
    Core::CCharString failed;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        if (!EndChoiceStep(choice))
            return;
        fileChoice.m_Title = choice.m_ForPreset ? "Choose skin for current preset" : "Choose global skin";
        // If "B.xml" failed and "A.xml" shows again, the current and the built file differ, and
        // the dialog opens in B's folder. If they are equal, the shown file itself is offered.
        if (m_Parts.skinFiles.GetCurrent() == m_Parts.skinFiles.GetBuilt())
            offered = m_Parts.skinFiles.GetBuilt();
        else
            failed = m_Parts.skinFiles.GetCurrent();
    }
    // An empty string stands for no starting file; the folder, checked for existence in the same
    // way, comes second.
    fileChoice.m_PresetFile = offered.GetLength() > 0 && System::FileExists(offered) ? offered.GetString() : "";
    Core::CCharString const folder(System::CFilePath(failed).GetFolder(), true);
    fileChoice.m_Folder = folder.GetLength() > 0 && System::IsFolder(folder) ? folder.GetString() : "";
    CFileChosen chosen = [this, choice, loaded](Core::CCharString const& path)
    {
        {
            Core::CAutoLock const lock(&m_Parts.editorLock);
            // Checked again because the dialog can stay open for long: a state read or a closed
            // editor meanwhile makes the answer void, and loaded is not called.
            if (!EndChoiceStep(choice))
                return;
            if (path.GetLength() > 0)
                m_Parts.skinFiles.SetCurrent(path);
        }
        // An empty path is a cancel and leaves the current file alone. A file that fails remains
        // current, so the next offer starts in its folder.
        if (path.GetLength() == 0)
            loaded(false);
        else if (BuildCurrent())
            loaded(true);
        else
            OpenChoiceBox(kCouldNotLoadSkin, true, choice, [this, choice, loaded] { OfferFile(choice, loaded); });
    };
    if (m_FileChooser)
        m_FileChooser(fileChoice, std::move(chosen));
    else
        ChooseInFileDialog(fileChoice, std::move(chosen));
}

void CSkinLoader::ChooseInFileDialog(CFileChoice const& choice, CFileChosen chosen)
{
    auto dialog = std::make_shared<GUI::Dialogs::CFileOpenDialog>();
    dialog->SetTitle(choice.m_Title);
    // A starting file takes precedence; the folder is used only without one.
    if (choice.m_PresetFile[0] != '\0')
        dialog->SetFileName(choice.m_PresetFile);
    else if (choice.m_Folder[0] != '\0')
        dialog->SetFolder(choice.m_Folder);
    dialog->AddFilter(choice.m_FileType, choice.m_Pattern);
    // As the editor keeps it: the base class's address.
    GUI::Dialogs::CFileDialog const* const shown = dialog.get();
    // Another file dialog open (a skin's "Load..."): the choice goes on as after a cancel.
    if (!m_Parts.windows.BeginFileDialog(std::move(dialog), chosen))
    {
        // chosen was passed on without std::move, so that it can still be called here.
        chosen({});
        return;
    }
    Core::CAutoLock const lock(&m_Parts.editorLock);
    // Kept so that CloseChoice can close this dialog. The pointer serves as an identity only,
    // since the ownership was handed over above.
    m_ChoiceWindow = shown;
}

bool CSkinLoader::BuildCurrent()
{
    Core::CCharString shown;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        // Read before the build, which empties the record of the built file as it starts.
        shown = m_Parts.skinFiles.GetBuilt();
    }
    if (m_Calls.build(nullptr))
        return true;
    Core::CCharString failed;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        failed = m_Parts.skinFiles.GetCurrent();
    }
    // Brings back the skin that showed before, so that the failure does not leave the window
    // empty; there is no point when nothing showed or when that same file has just failed. The
    // result stays false because it speaks of the current file.
    if (shown.GetLength() > 0 && shown != failed)
    {
        // It built before: a report now would only come between the user and the failure's own.
        CQuietReport const quiet(m_Parts.skinWindow);
        m_Calls.build(shown);
    }
    return false;
}

// A choice holds while its editor is open and no GUI state was read since it began: with 4 reads
// recorded and 5 counted now, it is overtaken. The window is forgotten in either case, since its
// answer has come.
bool CSkinLoader::EndChoiceStep(CChoice const& choice)
{
    Core::CAutoLock const lock(&m_Parts.editorLock);
    m_ChoiceWindow = nullptr;
    return !m_Parts.editor.IsGone(choice.m_Connection) && choice.m_Read == m_Parts.stateKeys.GetReadCount();
}

void CSkinLoader::OpenChoiceBox(char const* message, bool error, CChoice const& choice, std::function<void()> then)
{
    // The chain's boxes are titled by their kind, not by the product.
    void const* const box = m_Calls.openBox(message, error ? "Error" : "Information", error, choice.m_Connection,
                                            [this, choice, then = std::move(then)]
                                            {
                                                // An overtaken choice ends silently here: then does
                                                // not run, and so loaded gets no answer either.
                                                if (EndChoiceStep(choice))
                                                    then();
                                            });
    if (box == nullptr)
        return;
    // Taken only after the box was opened, so the hook runs without the editor lock.
    Core::CAutoLock const lock(&m_Parts.editorLock);
    m_ChoiceWindow = box;
}

void CSkinLoader::CloseChoice()
{
    void const* window = nullptr;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        // Taken and cleared in one step under the lock, while the closing itself happens after the
        // lock is released.
        window = std::exchange(m_ChoiceWindow, nullptr);
    }
    // Its callback finds the choice overtaken; the reports of its loads go with it.
    m_Parts.windows.Close(window);
    m_Parts.windows.CloseReports();
}

void CSkinLoader::OnSetPresetSkin()
{
    if (m_Parts.windows.IsFileDialogOpen())
        return;
    Core::CCharString remembered;
    Core::C2DPoint position;
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        if (m_Parts.editor.IsGone(m_Parts.editor.GetConnection()))
            return;
        // Needed after a cancel, because each file picked meanwhile, even one that failed, has
        // replaced the current file.
        remembered = m_Parts.skinFiles.GetCurrent();
        position = m_Parts.skinWindow.GetPosition();
    }
    // The choice ends only while the editor of this connection is open.
    ChooseSkinFile(true,
                   [this, remembered, position](bool built)
                   {
                       if (!built)
                       {
                           bool reload = false;
                           {
                               // If "B.xml" was picked over "A.xml" and failed, a cancel finds B
                               // current, puts A back and loads it again. After a plain cancel
                               // both are equal and nothing is reloaded.
                               Core::CAutoLock const lock(&m_Parts.editorLock);
                               // A failed file that replaced the shown skin gives way to the remembered one again.
                               reload = m_Parts.skinFiles.GetCurrent() != remembered;
                               m_Parts.skinFiles.SetCurrent(remembered);
                           }
                           if (reload)
                               LoadSkinWithFallback({});
                           return;
                       }
                       {
                           Core::CAutoLock const lock(&m_Parts.editorLock);
                           // Switched only after the file was built, so a cancel leaves the use of
                           // the global skin as it was.
                           m_Parts.skinFiles.SetGlobalUsed(false);
                           m_Parts.skinWindow.SetPosition(position);
                       }
                       // Without the editor lock: the snapshot takes the engine's state lock first.
                       m_Calls.recordPresetEdit();
                   });
}

void CSkinLoader::OnUseGlobalSkin()
{
    {
        Core::CAutoLock const lock(&m_Parts.editorLock);
        if (m_Parts.skinFiles.IsGlobalUsed() || m_Parts.editor.IsGone(m_Parts.editor.GetConnection()))
            return;
        m_Parts.skinFiles.SetGlobalUsed(true);
        // Has to be a copy: GetCurrent returns a reference to the string that the next line
        // replaces.
        Core::CCharString const previous = m_Parts.skinFiles.GetCurrent();
        TakeSkinFileFrom(&IAudioPluginDefaultSettings::GetSkinFile);
        if (m_Parts.skinFiles.GetCurrent() == previous)
            return;
    }
    // The edit is recorded at the end of the chain whether or not a skin was built, as the switch
    // to the global skin is itself a change of the preset.
    LoadSkinWithFallback([this](bool) { m_Calls.recordPresetEdit(); });
}

bool CSkinLoader::IsGlobalSkinUsed() const
{
    Core::CAutoLock const lock(&m_Parts.editorLock);
    return m_Parts.skinFiles.IsGlobalUsed();
}

Core::CCharString CSkinLoader::GetCurrentSkinFile() const
{
    // The return value is copied while the lock is held; a reference would be read after its
    // release.
    Core::CAutoLock const lock(&m_Parts.editorLock);
    return m_Parts.skinFiles.GetCurrent();
}

void CSkinLoader::StoreGlobalSkin()
{
    Core::CAutoLock const lock(&m_Parts.editorLock);
    IAudioPluginDefaultSettings* const settings = m_Parts.connections.GetDefaultSettings();
    // A preset's own skin must not overwrite the global one.
    if (!m_Parts.skinFiles.IsGlobalUsed() || settings == nullptr)
        return;
    // Runs after each successful load, so an unchanged path returns early and spares a save of the
    // settings.
    if (CSkinFiles::ReadFrom(settings, &IAudioPluginDefaultSettings::GetSkinFile) == m_Parts.skinFiles.GetCurrent())
        return;
    settings->SetSkinFile(m_Parts.skinFiles.GetCurrent());
    settings->SaveGlobalSettings();
}

void CSkinLoader::UseGlobalSkinWhenNone()
{
    // The caller holds the editor lock. A global choice takes its path afresh each time, so a
    // global skin changed in the settings meanwhile is picked up by the next load. A preset choice
    // without a file turns into the global one.
    if (m_Parts.skinFiles.GetCurrent().GetLength() == 0 || m_Parts.skinFiles.IsGlobalUsed())
    {
        TakeSkinFileFrom(&IAudioPluginDefaultSettings::GetSkinFile);
        m_Parts.skinFiles.SetGlobalUsed(true);
    }
}

void CSkinLoader::TakeSkinFileFrom(void (IAudioPluginDefaultSettings::*getter)(char*&) const)
{
    m_Parts.skinFiles.TakeFrom(m_Parts.connections.GetDefaultSettings(), getter);
}
}
