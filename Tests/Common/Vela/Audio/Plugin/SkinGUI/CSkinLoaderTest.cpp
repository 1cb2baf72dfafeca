/*
 * Runs the skin loader against a fake build that fails for chosen files and a fake message box
 * that stays open until dismissed. A failed load opens a box, its dismissal leads to the file
 * chooser, and the chooser's answer leads to another build or to the end callback. The tests
 * follow this chain through the recorded builds, boxes and results. A load without asking takes
 * none of these steps and reports on the notice and the log instead.
 */
#include "Vela/Audio/Plugin/SkinGUI/CSkinLoader.h"

#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorTracker.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorWindows.h"
#include "Vela/Audio/Plugin/SkinGUI/CGUIStateKeys.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinFiles.h"
#include "Vela/Audio/Plugin/SkinGUI/CSkinNotice.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/System/CCriticalSection.h"

#include "SkinGUIFakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using Testing::CFakeEngine;

// The loader over an open editor's parts, with the editor's calls faked: a build succeeds
// unless its file is broken, and a box waits until the test dismisses it.
class CSkinLoaderTest : public ::testing::Test
{
protected:
    CSkinLoaderTest()
    {
        editor.Connect();
        editor.SetOpen(true);
    }

    // Every attempt is recorded, also a failing one, but only a success sets the built file. A
    // null file means the current one.
    bool Build(char const* file)
    {
        std::string const path = file != nullptr ? file : skinFiles.GetCurrent().GetString();
        built.push_back(path);
        if (broken.count(path) > 0)
            return false;
        skinFiles.SetBuilt(Vela::Core::CCharString(path.c_str()));
        return true;
    }

    void const* OpenBox(char const* message, std::function<void()> then)
    {
        boxes.push_back(message);
        dismiss = std::move(then);
        // The address of the member serves as the box's handle: it is not null and is the same for
        // every box.
        return &dismiss;
    }

    // The user dismisses the box that is open.
    void Dismiss()
    {
        // Moved out and cleared before the call, since what follows may open the next box and
        // store a new continuation here.
        std::function<void()> const then = std::move(dismiss);
        dismiss = {};
        then();
    }

    CFakeEngine engine;
    // Comes before the tracker, which is constructed with it.
    Vela::System::CCriticalSection editorLock{Platform::Locks::ELock::Editor};
    CEditorTracker editor{editorLock};
    CSkinFiles skinFiles{Vela::Core::CCharString(engine.folder.GetPath().c_str())};
    CGUIStateKeys stateKeys;
    Vela::AppEngine::CGUISkinWindow skinWindow;
    Vela::GUI::CIsolationWidget isolationView;
    CSkinNotice notice;
    CEditorWindows windows;
    std::set<std::string> broken;
    std::vector<std::string> built;
    std::vector<std::string> boxes;
    std::function<void()> dismiss;
    // Declared last, as it is built over the members above and its callbacks use the lists of
    // builds and boxes.
    CSkinLoader loader{
        {editorLock, editor, skinFiles, stateKeys, engine.connections, skinWindow, isolationView, notice, windows},
        {[this](char const* file) { return Build(file); },
         [this](char const* message, char const*, bool, int, std::function<void()> then)
         { return OpenBox(message, std::move(then)); },
         [] { return Vela::Core::CCharString("Chorus"); }, [] {}}};
};

TEST_F(CSkinLoaderTest, AChoiceGoesOnAfterItsBoxOnlyWhileTheEditorItBeganInIsOpen)
{
    struct Case
    {
        char const* name;
        std::function<void(CEditorTracker&)> meanwhile;
        bool goesOn;
    };
    Case const cases[] = {
        {"the editor stays", [](CEditorTracker&) {}, true},
        {"the editor closed", [](CEditorTracker& tracker) { tracker.SetOpen(false); }, false},
        {"the editor connected anew", [](CEditorTracker& tracker) { tracker.Connect(); }, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The second case closes the editor, so each case opens it again.
        editor.SetOpen(true);
        // The factory skin that the case before built became the global skin.
        engine.settings.SetSkinFile(engine.goodSkin.c_str());
        // Only the global skin fails; the factory skin can still be built.
        broken = {engine.goodSkin};
        boxes.clear();
        int chooserAsked = 0;
        loader.SetFileChooser(
            [&](CSkinLoader::CFileChoice const&, CSkinLoader::CFileChosen chosen)
            {
                ++chooserAsked;
                // An empty answer stands for a cancelled chooser.
                chosen({});
            });
        std::vector<bool> loaded;
        loader.LoadSkinWithFallback([&](bool result) { loaded.push_back(result); });
        ASSERT_EQ(std::vector<std::string>{"Could not load skin. Please choose a valid skin file."}, boxes);
        // The skin that showed before, the factory skin of the case before, stands in behind the box.
        std::size_t const buildsBeforeBox = built.size();
        {
            // The waiting state is read under the editor lock, here and after the dismissal.
            Vela::Core::CAutoLock const lock(&editorLock);
            EXPECT_TRUE(loader.IsChoiceWaiting());
        }
        c.meanwhile(editor);
        Dismiss();
        {
            Vela::Core::CAutoLock const lock(&editorLock);
            // The choice stops waiting in every case, also when it is dropped because its editor
            // is gone.
            EXPECT_FALSE(loader.IsChoiceWaiting());
        }
        // After a close or a new connection the dismissal asks for no file, builds nothing and
        // leaves the end callback uncalled, so the list of results stays empty instead of holding
        // a false.
        EXPECT_EQ(c.goesOn ? 1 : 0, chooserAsked);
        // The global skin failed and the chooser was cancelled: the factory skin builds.
        EXPECT_EQ(c.goesOn ? std::vector<bool>{true} : std::vector<bool>{}, loaded);
        EXPECT_EQ(buildsBeforeBox + (c.goesOn ? 1 : 0), built.size());
        if (c.goesOn)
        {
            EXPECT_EQ(engine.defaultSkin, built.back());
        }
    }
}

// The user picks a skin that fails in a folder of skins: the skin that showed stays drawn behind
// the box (built again as a stand-in, since the failed build took it down), and the chooser comes
// back in that folder, not at the home folder and not at the failed file.
TEST_F(CSkinLoaderTest, AFailedChoiceKeepsTheShownSkinBehindItsBoxAndOffersTheChooserInItsFolder)
{
    std::filesystem::path const skins = std::filesystem::path(engine.folder.GetPath()) / "Skins";
    std::filesystem::create_directory(skins);
    std::string const failing = (skins / "failing.xml").string();
    broken = {failing};
    {
        Vela::Core::CAutoLock const lock(&editorLock);
        skinFiles.SetCurrent(Vela::Core::CCharString(engine.goodSkin.c_str()));
    }
    // Builds the current file, the good skin, so that a skin is showing before the choice. This is
    // the first of the three builds expected below.
    ASSERT_TRUE(Build(nullptr));
    std::vector<std::string> folders;
    std::vector<std::string> files;
    loader.SetFileChooser(
        [&](CSkinLoader::CFileChoice const& choice, CSkinLoader::CFileChosen chosen)
        {
            folders.push_back(choice.m_Folder);
            files.push_back(choice.m_PresetFile);
            // The first time the chooser is asked it picks the failing file, the second time it is
            // cancelled.
            chosen(folders.size() == 1 ? failing.c_str() : "");
        });
    std::vector<bool> loaded;
    loader.ChooseSkinFile(true, [&](bool built) { loaded.push_back(built); });

    ASSERT_EQ(std::vector<std::string>{"Could not load skin. Please choose a valid skin file."}, boxes);
    // In order: the skin shown at the start, the failed choice, and the shown skin built again
    // behind the box.
    EXPECT_EQ((std::vector<std::string>{engine.goodSkin, failing, engine.goodSkin}), built);
    EXPECT_EQ(engine.goodSkin, skinFiles.GetBuilt().GetString());
    // The two files part here: the built one names what is drawn, the current one still names the
    // choice that failed.
    EXPECT_EQ(failing, skinFiles.GetCurrent().GetString());
    Dismiss();
    ASSERT_EQ(2u, folders.size());
    // The first request names the current file and no folder. The second names the failed file's
    // folder, with a slash at its end, and no file.
    EXPECT_EQ("", folders[0]);
    EXPECT_EQ(engine.goodSkin, files[0]);
    EXPECT_EQ(skins.string() + "/", folders[1]);
    EXPECT_EQ("", files[1]);
    // The cancel after the failure ends the choice with false, even though a skin is showing.
    EXPECT_EQ(std::vector<bool>{false}, loaded);
}

TEST_F(CSkinLoaderTest, ALoadWithoutAskingShowsTheFactorySkinKeepsTheChoiceAndTellsWhyOnTheNoticeAndTheLogOnce)
{
    broken = {engine.brokenSkin};
    engine.settings.SetSkinFile(engine.brokenSkin.c_str());
    // The second load meets the same failure, which must stay on the notice but not be logged
    // again.
    for (int load = 0; load < 2; ++load)
    {
        SCOPED_TRACE(load);
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(loader.LoadWithoutAsking());
        std::string const logged = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(engine.defaultSkin, built.back());
        // The factory skin is only shown; the choice still names the broken file.
        EXPECT_EQ(engine.brokenSkin, skinFiles.GetCurrent().GetString());
        // The notice shortens the path to its last folder and the file name, so "/a/b/broken.xml"
        // would read "b/broken.xml". The log line carries the full path.
        EXPECT_EQ(std::string("The skin \"") + std::filesystem::path(engine.folder.GetPath()).filename().string() +
                      "/broken.xml\" cannot be used: it could not be built. Showing the factory skin instead.",
                  notice.GetText());
        // A position of 0 means that the log begins with the message. That must hold for load 0
        // and must not for load 1.
        EXPECT_EQ(load == 0, logged.find("Chorus: the skin \"" + engine.brokenSkin + "\" cannot be used.") == 0)
            << logged;
    }
    EXPECT_TRUE(boxes.empty());
}
}
}
