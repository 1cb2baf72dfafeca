/*
 * Follows the choice between a preset's own skin, the global skin and the factory default, above
 * all when files are broken, missing or not chosen after all. Tests write good or broken skins to
 * disc, script the answers of the chooser and the menu, pump the run loop and compare the boxes
 * shown with an expected sequence. The result is read from the current skin, the flag for the
 * global skin and the stored global setting, which have to fit together. Some tests use the
 * fixture's GUI with a scripted chooser, others a plain CTestSkinGUI that opens the window
 * system's file panel.
 */
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Support/FileText.h"
#include "Support/NotificationCounter.h"
#include "Vela/Serialization/CMemDataObject.h"

#include "SkinGUIFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin::Testing;
using namespace Vela::Testing;

// Adds two loadable skins to the fixture, neither of them the global one, so that a test can tell
// by its path which skin was taken.
class SkinGUISkinChoiceTest : public Vela::Audio::Plugin::Testing::CSkinGUIFixture
{
protected:
    void SetUp() override
    {
        // The base class goes first: it prepares the fixture that the rest of a test relies on.
        CSkinGUIFixture::SetUp();
        WriteFileText(presetSkin, Vela::Audio::Plugin::Testing::kGoodSkin);
        WriteFileText(otherSkin, Vela::Audio::Plugin::Testing::kGoodSkin);
    }

    std::string const presetSkin = engine.folder / "preset.xml";
    std::string const otherSkin = engine.folder / "other.xml";
};

// Each case opens a working editor, breaks files behind its back and then starts one load, so that
// the whole chain of boxes and fallbacks runs within RunSkinLoad.
TEST_F(SkinGUISkinChoiceTest, TheFallbackChainShowsItsBoxesInOrderAndEndsInTheStateItBuilt)
{
    // The values index the array paths in the loop below, so both have to keep the same order.
    enum EFile
    {
        kPreset,
        kGlobal,
        kOther,
        kDefault,
    };
    struct Case
    {
        char const* name;
        bool presetSkin;
        // Files broken after the editor opened and, if asked for, the preset skin was chosen; the
        // load under test is thus the first to meet them.
        std::vector<EFile> broken;
        // The chooser's answers in order. Once they are used up, the chooser cancels.
        std::vector<EFile> answers;
        // Message boxes and chooser dialogs in one sequence, so that their order relative to each
        // other is checked too.
        std::vector<std::string> shown;
        bool built;
        EFile current;
        // The global skin in the settings afterwards; kGlobal means that it was left as it was.
        EFile storedGlobal;
    };
    std::string const choosePreset = "dialog: Choose skin for current preset";
    std::string const chooseGlobal = "dialog: Choose global skin";
    // In "everything broken" the preset skin fails, the chooser is cancelled, then the global skin
    // and the factory default fail as well: nothing is built, the default remains as the current
    // file and the stored global skin is untouched. In "broken global skin, cancel" the default
    // does load, and it replaces the stored global skin. A file picked for the preset, as in the
    // last case, does not touch the global setting.
    Case const cases[] = {
        {"broken preset skin, cancel, global skin fine",
         true,
         {kPreset},
         {},
         {kCouldNotLoadSkin, choosePreset, kLoadingGlobalSkin},
         true,
         kGlobal,
         kGlobal},
        {"everything broken",
         true,
         {kPreset, kGlobal, kDefault},
         {},
         {kCouldNotLoadSkin, choosePreset, kLoadingGlobalSkin, kCouldNotLoadGlobalSkin, kCouldNotLoadFactorySkin},
         false,
         kDefault,
         kGlobal},
        // The message about the global skin belongs to a failed preset skin only.
        {"broken global skin, cancel",
         false,
         {kGlobal},
         {},
         {kCouldNotLoadSkin, chooseGlobal},
         true,
         kDefault,
         kDefault},
        {"a chosen file that fails, then a good one",
         false,
         {kGlobal, kPreset},
         {kPreset, kOther},
         {kCouldNotLoadSkin, chooseGlobal, kCouldNotLoadSkin, chooseGlobal},
         true,
         kOther,
         kOther},
        {"a preset skin picked after its failure stays the preset's",
         true,
         {kPreset},
         {kOther},
         {kCouldNotLoadSkin, choosePreset},
         true,
         kOther,
         kGlobal},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every file is made good again, since the case before may have broken some of them.
        std::string const paths[] = {presetSkin, engine.goodSkin, otherSkin, engine.defaultSkin};
        for (std::string const& path : paths)
            WriteFileText(path, Vela::Audio::Plugin::Testing::kGoodSkin);
        engine.settings.SetSkinFile(engine.goodSkin.c_str());
        // With the settings file gone, a path found in it at the end was written by this case.
        std::filesystem::remove(engine.folder / "global.pref");
        OpenEditor();
        if (c.presetSkin)
            ChoosePresetSkin(presetSkin);
        for (EFile const file : c.broken)
            WriteFileText(paths[file], Vela::Audio::Plugin::Testing::kBrokenSkin);
        for (EFile const file : c.answers)
            chooser.answers.push_back(paths[file]);

        // An empty optional equals neither true nor false, so a load that never reported its
        // result fails here as well.
        EXPECT_EQ(std::optional<bool>(c.built), Vela::Audio::Plugin::Testing::RunSkinLoad(gui));
        EXPECT_EQ(c.shown, Shown());
        EXPECT_EQ(c.built, gui.GetSkinWindow().IsLoaded());
        EXPECT_EQ(paths[c.current], CurrentSkin());
        // The preset keeps a skin of its own in the last case alone, where kOther was picked for a
        // preset skin. In the fourth case kOther was picked as the global skin, so the flag stays
        // true.
        EXPECT_EQ(c.current != kOther || !c.presetSkin, gui.GetSkinLoader().IsGlobalSkinUsed());
        EXPECT_EQ(paths[c.storedGlobal], engine.GetGlobalSkin());
        bool const stored = c.storedGlobal != kGlobal;
        // A changed global skin has to be in the file, and an unchanged one must not have been
        // written.
        EXPECT_EQ(stored, ReadFileText(engine.folder / "global.pref").find(paths[c.storedGlobal]) != std::string::npos);
        gui.Close();
    }
}

TEST_F(SkinGUISkinChoiceTest, TheDialogNeverStartsAtAFileThatFailed)
{
    // The broken global skin falls back at the Open without asking; the chain the user starts
    // then offers the dialog again after the chosen file failed too.
    engine.settings.SetSkinFile(engine.brokenSkin.c_str());
    // The file serves here as a second broken skin; no preset refers to it.
    WriteFileText(presetSkin, Vela::Audio::Plugin::Testing::kBrokenSkin);
    OpenEditor();
    // The first answer fails and brings the dialog back, the second ends the chain, hence two
    // requests below.
    chooser.answers = {presetSkin, otherSkin};
    EXPECT_EQ(std::optional<bool>(true), Vela::Audio::Plugin::Testing::RunSkinLoad(gui));

    ASSERT_EQ(2u, chooser.asked.size());
    for (auto const& asked : chooser.asked)
    {
        EXPECT_EQ("Choose global skin", asked.title);
        EXPECT_EQ("Skin Files (*.xml)", asked.fileType);
        EXPECT_EQ("*.xml", asked.pattern);
        // A plain "OK" on the failed file would only start the chain again; its folder is where
        // the user was.
        EXPECT_EQ("", asked.presetFile);
        EXPECT_EQ(std::filesystem::path(engine.folder.GetPath()).string() + "/", asked.folder);
    }
    EXPECT_EQ(otherSkin, engine.GetGlobalSkin());
}

// The opposite of a failed load: the shown skin works, so it is offered as the starting file. No
// answer is scripted, so the dialog is cancelled.
TEST_F(SkinGUISkinChoiceTest, SetPresetSkinStartsTheDialogAtTheShownSkin)
{
    OpenEditor();
    windowSystem->GetMenus().Choose({2});
    gui.OpenMenu();
    Vela::Audio::Plugin::Testing::Pump();
    ASSERT_EQ(1u, chooser.asked.size());
    EXPECT_EQ(engine.goodSkin, chooser.asked[0].presetFile);
}

// A file that does not exist is treated like a broken one: the chooser opens once, with nothing
// preselected.
TEST_F(SkinGUISkinChoiceTest, AMissingPreviousFileGivesTheDialogNoStartingFile)
{
    std::string const missing = engine.folder / "missing.xml";
    engine.settings.SetSkinFile(missing.c_str());
    OpenEditor();
    Vela::Audio::Plugin::Testing::RunSkinLoad(gui);
    ASSERT_EQ(1u, chooser.asked.size());
    EXPECT_EQ("", chooser.asked[0].presetFile);
}

// A connection again (the effect's factory connects after the engine applied its default
// preset) takes the global settings' skin only while the global skin is chosen: a preset's own
// skin stays.
TEST_F(SkinGUISkinChoiceTest, AnotherConnectionKeepsThePresetsOwnSkinAndTakesTheGlobalSkinAnew)
{
    OpenEditor();
    // A change of the settings alone does not reach the GUI; the connection that follows makes it
    // read them.
    engine.settings.SetSkinFile(otherSkin.c_str());
    gui.SetConnections(&engine.connections);
    EXPECT_TRUE(gui.GetSkinLoader().IsGlobalSkinUsed());
    EXPECT_EQ(otherSkin, CurrentSkin());

    ASSERT_TRUE(gui.Open(host.GetView()));
    ChoosePresetSkin(presetSkin);
    // The same step as above with the preset's own skin in use: the setting changes again, but the
    // current skin must not follow.
    engine.settings.SetSkinFile(engine.defaultSkin.c_str());
    gui.SetConnections(&engine.connections);
    EXPECT_FALSE(gui.GetSkinLoader().IsGlobalSkinUsed());
    EXPECT_EQ(presetSkin, CurrentSkin());
}

TEST_F(SkinGUISkinChoiceTest, AnEmptyPresetSkinLoadsTheGlobalSkinInTheGlobalState)
{
    // A state read before the first connection that chooses the preset's own skin but names no
    // file leaves the choice without one; the connection keeps it.
    Vela::Serialization::CMemDataObject state;
    // Writes the choice without any file name, which is the combination this test needs.
    state.WriteBool("useDefault", false);
    ASSERT_TRUE(gui.DeSerializeFrom(state));
    engine.settings.SetSkinFile(otherSkin.c_str());
    gui.SetConnections(&engine.connections);
    // Confirms the unusual start, no file and yet not the global skin, because the checks after
    // Open would mean little without it.
    ASSERT_EQ("", CurrentSkin());
    ASSERT_FALSE(gui.GetSkinLoader().IsGlobalSkinUsed());

    ASSERT_TRUE(gui.Open(host.GetView()));
    EXPECT_TRUE(gui.GetSkinWindow().IsLoaded());
    // Opening does not merely borrow the global skin: the choice itself is switched to it, and no
    // box appears.
    EXPECT_TRUE(gui.GetSkinLoader().IsGlobalSkinUsed());
    EXPECT_EQ(otherSkin, CurrentSkin());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(SkinGUISkinChoiceTest, TheProductsDialogCancelsSoABrokenGlobalSkinGivesWayToTheFactoryDefault)
{
    // A GUI without the fixture's scripted chooser, so that the dialog of the class itself is
    // used.
    Vela::Audio::Plugin::Testing::CTestSkinGUI product;
    product.GetSkinWindow().SetShowReport(false);
    engine.settings.SetSkinFile(engine.brokenSkin.c_str());
    product.SetConnections(&engine.connections);
    // Opening with a broken global skin falls back silently; the boxes come with the load that the
    // test starts next.
    ASSERT_TRUE(product.Open(host.GetView()));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(std::optional<bool>(true), Vela::Audio::Plugin::Testing::RunSkinLoad(product));

    EXPECT_TRUE(product.GetSkinWindow().IsLoaded());
    // One box is enough: the factory default loads, and the message about loading the global skin
    // belongs to a failed preset skin.
    EXPECT_EQ(std::vector<std::string>{kCouldNotLoadSkin}, Shown());
    // The fallback is kept, first in the engine's settings and then in the file, so that the
    // broken skin is not tried again.
    EXPECT_EQ(engine.defaultSkin, engine.GetGlobalSkin());
    EXPECT_NE(std::string::npos, ReadFileText(engine.folder / "global.pref").find("default.xml"));
}

TEST_F(SkinGUISkinChoiceTest, TheProductsDialogIsTheFilePanelOfSkinFilesStartingAtNoFileThatFailed)
{
    Vela::Audio::Plugin::Testing::CTestSkinGUI product;
    product.GetSkinWindow().SetShowReport(false);
    engine.settings.SetSkinFile(engine.brokenSkin.c_str());
    product.SetConnections(&engine.connections);
    windowSystem->ResetFilePanels();
    ASSERT_TRUE(product.Open(host.GetView()));
    // Scripted after Open, which asks nothing, so the answer is left for the panel of the load
    // below.
    windowSystem->ScriptFilePanels({Platform::Cocoa::ChooseInFilePanel(otherSkin)});
    EXPECT_EQ(std::optional<bool>(true), Vela::Audio::Plugin::Testing::RunSkinLoad(product));

    std::vector<Platform::Cocoa::FilePanelRecord> const& panels = windowSystem->GetFilePanels();
    ASSERT_EQ(1U, panels.size());
    EXPECT_EQ("Choose global skin", panels[0].m_Content.m_Title);
    EXPECT_FALSE(panels[0].m_Content.m_Save);
    // The panel takes bare extensions, where the fixture's chooser is given the pattern "*.xml".
    EXPECT_EQ(std::vector<std::string>{"xml"}, panels[0].m_Content.m_Types);
    EXPECT_EQ("", panels[0].m_Content.m_FileName);
    EXPECT_EQ(otherSkin, product.GetSkinLoader().GetCurrentSkinFile().GetString());
    EXPECT_TRUE(product.GetSkinWindow().IsLoaded());
    windowSystem->ResetFilePanels();
}

// The broken global skin brings the first panel, the broken choice the second, and the cancel
// there leads to the factory default.
TEST_F(SkinGUISkinChoiceTest, TheProductsDialogComesBackAfterABrokenChoiceAndItsCancelGoesDownTheChain)
{
    Vela::Audio::Plugin::Testing::CTestSkinGUI product;
    product.GetSkinWindow().SetShowReport(false);
    engine.settings.SetSkinFile(engine.brokenSkin.c_str());
    product.SetConnections(&engine.connections);
    windowSystem->ResetFilePanels();
    std::string const brokenChoice = engine.folder / "broken choice.xml";
    WriteFileText(brokenChoice, Vela::Audio::Plugin::Testing::kBrokenSkin);
    ASSERT_TRUE(product.Open(host.GetView()));
    // Used up in this order, one action for each panel; a third panel would have no answer and
    // would fail the count below.
    windowSystem->ScriptFilePanels(
        {Platform::Cocoa::ChooseInFilePanel(brokenChoice), Platform::Cocoa::CancelFilePanel()});
    EXPECT_EQ(std::optional<bool>(true), Vela::Audio::Plugin::Testing::RunSkinLoad(product));

    std::vector<Platform::Cocoa::FilePanelRecord> const& panels = windowSystem->GetFilePanels();
    ASSERT_EQ(2U, panels.size());
    for (Platform::Cocoa::FilePanelRecord const& panel : panels)
    {
        EXPECT_EQ("Choose global skin", panel.m_Content.m_Title);
        // Neither the global skin nor the chosen file that failed is offered, but their folder
        // is, where the user was.
        EXPECT_EQ("", panel.m_Content.m_FileName);
        EXPECT_EQ(std::filesystem::path(engine.folder.GetPath()).string() + "/", panel.m_Content.m_Directory);
    }
    // One box for the global skin and one for the chosen file; the default that loads in the end
    // adds none.
    EXPECT_EQ((std::vector<std::string>{kCouldNotLoadSkin, kCouldNotLoadSkin}), Shown());
    EXPECT_EQ(engine.defaultSkin, product.GetSkinLoader().GetCurrentSkinFile().GetString());
    EXPECT_TRUE(product.GetSkinWindow().IsLoaded());
    windowSystem->ResetFilePanels();
}

TEST_F(SkinGUISkinChoiceTest, ThePlugInThatGoesWithItsSkinChooserOpenClosesItAsCancelled)
{
    // Held by pointer, so that the panel's script can destroy the GUI while the panel is open.
    auto product = std::make_unique<Vela::Audio::Plugin::Testing::CTestSkinGUI>();
    product->GetSkinWindow().SetShowReport(false);
    product->SetConnections(&engine.connections);
    windowSystem->ResetFilePanels();
    ASSERT_TRUE(product->Open(host.GetView()));
    // A choice that came after the chooser should have closed would reach the freed editor.
    windowSystem->ScriptFilePanels(
        {Platform::Cocoa::ActInFilePanel([&](Platform::Cocoa::CMemorySurface&, Platform::Cocoa::IFilePanelRun&)
                                         { product.reset(); }),
         Platform::Cocoa::ChooseInFilePanel(otherSkin)});
    windowSystem->GetMenus().Choose({2});
    product->OpenMenu();
    // Several passes, so that a late answer would have time to arrive after the GUI is gone.
    for (int pass = 0; pass < 4; ++pass)
        Vela::Audio::Plugin::Testing::Pump();

    // Shows that the script did run and destroyed the GUI; otherwise the checks below would prove
    // nothing.
    EXPECT_EQ(nullptr, product);
    std::vector<Platform::Cocoa::FilePanelRecord> const& panels = windowSystem->GetFilePanels();
    ASSERT_EQ(1u, panels.size());
    EXPECT_TRUE(panels[0].m_Ended);
    // The panel ended without a choice, and the second scripted action, which would have picked
    // otherSkin, was not used by it.
    EXPECT_EQ(0, panels[0].m_Answer);
    EXPECT_FALSE(panels[0].m_Unscripted);
    EXPECT_EQ(engine.goodSkin, engine.GetGlobalSkin());
    windowSystem->ResetFilePanels();
}

TEST_F(SkinGUISkinChoiceTest, SetPresetSkinMakesTheChosenFileThePresetsOwnAndTakesAnUndoSnapshot)
{
    OpenEditor();
    // An unusual position, which the rebuild with the new skin has to preserve.
    gui.GetSkinWindow().SetPosition({5, 7});
    // Compared as a difference, since opening the editor may have taken snapshots of its own.
    int const saves = engine.history.saves;
    ChoosePresetSkin(otherSkin);

    EXPECT_TRUE(gui.GetSkinWindow().IsLoaded());
    EXPECT_TRUE(gui.GetPresetStatus().IsChanged());
    EXPECT_EQ(saves + 1, engine.history.saves);
    EXPECT_EQ(Vela::Core::C2DPoint(5, 7), gui.GetSkinWindow().GetPosition());
    // The global skin stays what it was.
    EXPECT_EQ(engine.goodSkin, engine.GetGlobalSkin());
}

TEST_F(SkinGUISkinChoiceTest, SetPresetSkinCancelledLeavesTheChoiceAsItWas)
{
    struct Case
    {
        char const* name;
        std::vector<std::string> answers;
        std::vector<std::string> shown;
        int loads;
    };
    std::string const dialog = "dialog: Choose skin for current preset";
    Case const cases[] = {
        {"cancelled at once", {}, {dialog}, 0},
        // The failed file took the shown skin down: it shows again as a stand-in behind the box,
        // and after the cancel the global skin is built again, as the global skin.
        {"cancelled after a failed file", {engine.brokenSkin}, {dialog, kCouldNotLoadSkin, dialog}, 2},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        OpenEditor();
        int const saves = engine.history.saves;
        // Attached after the editor opened, so that its first load is not counted.
        Vela::Testing::CNotificationCounter loads(gui.GetSkinWindow().GetLoadedChangedEvent());
        // Replaces the whole list, so that no answer of the case before is left over.
        chooser.answers.assign(c.answers.begin(), c.answers.end());
        windowSystem->GetMenus().Choose({2});
        gui.OpenMenu();
        // The menu's passes, then those of the box of the failed file.
        for (int pass = 0; pass < 8; ++pass)
            Vela::Audio::Plugin::Testing::Pump();

        EXPECT_EQ(c.shown, Shown());
        EXPECT_TRUE(gui.GetSkinLoader().IsGlobalSkinUsed());
        EXPECT_EQ(engine.goodSkin, CurrentSkin());
        EXPECT_TRUE(gui.GetSkinWindow().IsLoaded());
        // Unloaded and loaded again.
        EXPECT_EQ(2 * c.loads, loads.GetCount());
        EXPECT_FALSE(gui.GetPresetStatus().IsChanged());
        EXPECT_EQ(saves, engine.history.saves);
        gui.Close();
    }
}

// Going back is an edit of the preset like the choice before it, so it takes one more snapshot.
TEST_F(SkinGUISkinChoiceTest, UseGlobalSkinGoesBackToTheGlobalSkinAndTakesAnUndoSnapshot)
{
    OpenEditor();
    ChoosePresetSkin(otherSkin);
    int const saves = engine.history.saves;
    // The global setting changes while the preset shows its own skin. The menu command has to take
    // the file set now, not the one the editor opened with.
    engine.settings.SetSkinFile(presetSkin.c_str());
    windowSystem->GetMenus().Choose({3});
    gui.OpenMenu();
    Vela::Audio::Plugin::Testing::Pump();

    EXPECT_TRUE(gui.GetSkinLoader().IsGlobalSkinUsed());
    EXPECT_EQ(presetSkin, CurrentSkin());
    EXPECT_TRUE(gui.GetSkinWindow().IsLoaded());
    EXPECT_EQ(saves + 1, engine.history.saves);
    EXPECT_TRUE(Shown().empty());
}

// Both choices name the same file, so the command switches the flag and stops there: no reload and
// no snapshot.
TEST_F(SkinGUISkinChoiceTest, UseGlobalSkinOnThePresetsOwnCopyOfTheGlobalSkinChangesNothingElse)
{
    OpenEditor();
    ChoosePresetSkin(engine.goodSkin);
    int const saves = engine.history.saves;
    Vela::Testing::CNotificationCounter loads(gui.GetSkinWindow().GetLoadedChangedEvent());
    windowSystem->GetMenus().Choose({3});
    gui.OpenMenu();
    Vela::Audio::Plugin::Testing::Pump();

    EXPECT_TRUE(gui.GetSkinLoader().IsGlobalSkinUsed());
    EXPECT_EQ(0, loads.GetCount());
    EXPECT_EQ(saves, engine.history.saves);
}
}
}
