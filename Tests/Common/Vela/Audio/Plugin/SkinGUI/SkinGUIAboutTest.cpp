/*
 * Tests what the editor's about, manual, legal information, update check and "Get More Skins"
 * commands show or open, against an in-memory window system and a fake desktop opener. The fixture
 * gives the engine a product and an empty About folder: a test that writes a skin there gets the
 * skinned dialog, one that does not gets the plain information box. The editor is opened first,
 * then ShowAboutBox runs the command. The dialog is destroyed before ShowAboutBox returns, so it
 * is checked inside the callback, and values needed later are copied out.
 */
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/ModelObjectKinds.h"
#include "Vela/AppEngine/SkinUI/CGUISkinAboutDialog.h"
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"
#include "Vela/GUI/CWindowRoot.h"

#include "Support/CFakeOpener.h"
#include "Support/CScopedEnvironment.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"

#include "SkinGUIFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::AppEngine::CGUISkinAboutDialog;
using Vela::Audio::Plugin::Testing::SendTo;
using Vela::Testing::WriteFileText;

// The open about dialog, found among the application's windows.
CGUISkinAboutDialog* FindAboutDialog()
{
    // The application's window list also holds windows of other kinds. The dynamic_cast passes
    // over those, as well as native windows with no CWindowRoot behind them, for which the lookup
    // gives null.
    Platform::ObjC::Object* const windows =
        SendTo<Platform::ObjC::Object*>(Platform::Cocoa::GetApplication(), "windows");
    for (std::int64_t index = 0; index < SendTo<std::int64_t>(windows, "count"); ++index)
    {
        Platform::ObjC::Object* const window = SendTo<Platform::ObjC::Object*>(windows, "objectAtIndex:", index);
        if (auto* const dialog =
                dynamic_cast<CGUISkinAboutDialog*>(Vela::GUI::CWindowRoot::GetWindowBehindNativeWindow(window)))
            return dialog;
    }
    // Null is an ordinary result here: the timer callback in ShowAboutBox hands it on, and the
    // test's own assertion reports it.
    return nullptr;
}

class SkinGUIAboutTest : public Vela::Audio::Plugin::Testing::CSkinGUIFixture
{
protected:
    // The base SetUp runs first, then the product is connected, before a test opens the editor.
    // The About folder starts empty, so about.xml exists only in tests that write it.
    void SetUp() override
    {
        CSkinGUIFixture::SetUp();
        engine.connections.productInfo = &product;
        std::filesystem::create_directory(engine.folder / "About");
    }

    // The editor shows a skin with these texts.
    void OpenEditorWithSkin(std::string const& attributes)
    {
        // The attributes become those of a lone, self-closed SKIN element: "name='Mine'" gives
        // "<SKIN name='Mine'/>". The file is written and set as the skin before the editor opens,
        // because OpenEditor is given no skin here.
        std::string const skin = engine.folder / "shown.xml";
        WriteFileText(skin, "<SKIN " + attributes + "/>");
        engine.settings.SetSkinFile(skin.c_str());
        OpenEditor();
    }

    // Runs the about box; the work runs once its dialog is up, at a later run-loop pass as the
    // host's idle calls would run it, with the dialog (null when there is none by then), and the
    // dialog is closed after it. Without work the box runs as the unscripted boxes answer.
    void ShowAboutBox(std::function<void(CGUISkinAboutDialog*)> work = nullptr)
    {
        // This branch installs no probe and leaves dialogRan as it was. Callers judge the result
        // by the recorded boxes instead.
        if (work == nullptr)
        {
            gui.m_AboutAction.Execute();
            // The deferred action, then the box that it opens and that the script answers.
            for (int pass = 0; pass < 3; ++pass)
                Vela::Audio::Plugin::Testing::Pump();
            return;
        }
        // The timer carries only a raw pointer to this local, so the timer has to be removed and
        // released before the function returns.
        struct CProbe
        {
            std::function<void(CGUISkinAboutDialog*)> work;
            bool ran = false;
        } probe{std::move(work)};
        // It captures nothing because it is passed as a plain callback; all it needs arrives
        // through info.
        auto const callout = [](Platform::Cocoa::RunLoopTimer*, void* info)
        {
            auto* const probe = static_cast<CProbe*>(info);
            // The timer repeats every 0.01 seconds and stays installed during the last pump, so
            // later firings must do nothing.
            if (probe->ran)
                return;
            // Set before the work runs, so that a firing from a nested run-loop pass inside the
            // work cannot start it a second time.
            probe->ran = true;
            CGUISkinAboutDialog* const dialog = FindAboutDialog();
            probe->work(dialog);
            // Runs even when an assertion in the work failed, since ASSERT only returns from the
            // work's lambda. Without it the dialog would stay open past the test's check.
            if (dialog != nullptr)
                dialog->Destroy();
        };
        // The timer is created here but not yet added to the loop, so it cannot fire before the
        // command has run and the first pump has let the dialog open.
        Platform::Cocoa::RunLoop* const loop = Platform::Cocoa::GetCurrentRunLoop();
        Platform::Cocoa::RunLoopTimer* const timer =
            Platform::Cocoa::CreateTimer(Platform::Cocoa::GetAbsoluteTime(), 0.01, callout, &probe);
        // The deferred action opens the dialog and returns; its session ends at the pass after
        // the probe closed it.
        gui.m_AboutAction.Execute();
        Vela::Audio::Plugin::Testing::Pump();
        Platform::Cocoa::AddTimer(loop, timer, Platform::Cocoa::kCFRunLoopCommonModes);
        // Drives the loop until the callback has run; the pump after it gives the closed dialog's
        // session the pass in which it ends.
        Platform::Cocoa::RunUntil(Platform::Cocoa::kCFRunLoopDefaultMode, [&probe] { return probe.ran; });
        Vela::Audio::Plugin::Testing::Pump();
        Platform::Cocoa::RemoveTimer(loop, timer, Platform::Cocoa::kCFRunLoopCommonModes);
        Platform::Cocoa::ReleaseTimer(timer);
        dialogRan = probe.ran;
    }

    // The base class is constructed before this member, so the engine's folder is already known
    // here. Only the path is formed; the file is left to the tests.
    std::string const aboutSkin = engine.folder / "About/about.xml";
    // Connected by address, so a test can change its rights text in place or detach it by setting
    // productInfo to null.
    Vela::Audio::DSP::CFilterProductInfo product{"Maker", "Chorus", "2.0", "R", "Product comment"};
    // Tells that the callback ran, not that it found a dialog. That is why the callbacks also
    // assert that their dialog is not null.
    bool dialogRan = false;
};

TEST_F(SkinGUIAboutTest, TheWebSiteIsAWebAddressOfTheDataFolderEndingInASlash)
{
    struct Case
    {
        char const* stored;
        char const* webSite;
    };
    Case const cases[] = {
        {nullptr, ""},
        {"", ""},
        {"ftp://x/", ""},
        {"https://", ""},
        {"https://example.org", "https://example.org/"},
        {"HTTP://example.org/a/", "HTTP://example.org/a/"},
    };
    // The user's settings name a site of their own, which counts for nothing.
    WriteFileText(engine.folder / "global.pref", "<GlobalSettings webSite=\"https://user.example/\"/>");
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "(no file)");
        // Removes the previous case's factory settings, so that the null case really loads without
        // that file instead of seeing the address stored before it.
        std::filesystem::remove(engine.folder / "factory.pref");
        if (c.stored != nullptr)
            engine.SetWebSite(c.stored);
        else
            engine.settings.LoadGlobalSettings();
        char* address = nullptr;
        engine.settings.GetWebSite(address);
        EXPECT_EQ(c.webSite, std::string(Vela::Core::CCharString(address, true).GetString()));
    }
    // At this point the last case's address is still loaded, and the user's file began with a
    // webSite of its own. Saving must write neither of them.
    ASSERT_TRUE(engine.settings.SaveGlobalSettings());
    EXPECT_EQ(std::string::npos, Vela::Testing::ReadFileText(engine.folder / "global.pref").find("webSite"));
}

TEST_F(SkinGUIAboutTest, TheAboutSkinShowsInAModalDialogWithTheProductAndTheSkin)
{
    WriteFileText(aboutSkin, "<SKIN><TEXT text='$SOFTWARE_NAME$'/></SKIN>");
    OpenEditorWithSkin("name='' author='Skin Lab'");
    std::string title;
    std::vector<std::string> variables;
    ShowAboutBox(
        [&](CGUISkinAboutDialog* dialog)
        {
            ASSERT_NE(nullptr, dialog);
            title = dialog->GetTitle();
            auto const& defined = dialog->GetSkinWindow().GetModelFactory().GetVariables();
            // The values are copied into strings while the dialog lives. An undefined variable is
            // recorded as "(none)", which keeps it apart from one that is defined but empty.
            for (char const* name :
                 {"SKIN_NAME", "SKIN_AUTHOR", "SKIN_ENGINE_VERSION", "SOFTWARE_VERSION", "SOFTWARE_COPYRIGHT"})
                variables.push_back(defined.GetValue(name) != nullptr ? defined.GetValue(name) : "(none)");
            EXPECT_TRUE(dialog->GetSkinWindow().IsLoaded());
        });
    EXPECT_TRUE(dialogRan);
    EXPECT_EQ("About Chorus", title);
    EXPECT_EQ((std::vector<std::string>{"No Name", "Skin Lab", "1.9.2", "2.0", "R"}), variables);
    EXPECT_TRUE(Shown().empty());
    // The editor goes on working after the box.
    EXPECT_TRUE(gui.GetSkinWindow().IsLoaded());
}

// The skin does have a name and an author, yet without a product none of the three SKIN variables
// is defined. SOFTWARE_NAME is still defined, with empty text.
TEST_F(SkinGUIAboutTest, WithoutProductInformationTheDialogGetsNoSkinVariables)
{
    WriteFileText(aboutSkin, "<SKIN/>");
    engine.connections.productInfo = nullptr;
    OpenEditorWithSkin("name='Mine' author='Skin Lab'");
    std::vector<std::string> variables;
    ShowAboutBox(
        [&](CGUISkinAboutDialog* dialog)
        {
            ASSERT_NE(nullptr, dialog);
            auto const& defined = dialog->GetSkinWindow().GetModelFactory().GetVariables();
            for (char const* name : {"SKIN_NAME", "SKIN_AUTHOR", "SKIN_ENGINE_VERSION", "SOFTWARE_NAME"})
                variables.push_back(defined.GetValue(name) != nullptr ? defined.GetValue(name) : "(none)");
        });
    // The dialog's own product texts stay empty.
    EXPECT_EQ((std::vector<std::string>{"(none)", "(none)", "(none)", ""}), variables);
}

TEST_F(SkinGUIAboutTest, WithoutAnAboutSkinTheInformationBoxTellsTheProductTheMakerAndTheSkin)
{
    std::string const engineLine = "\nSkinning engine version: 1.9.2";
    struct Case
    {
        char const* name;
        bool product;
        char const* rights;
        char const* webSite;
        char const* skin;
        std::string box;
    };
    Case const cases[] = {
        {"address set, rights", true, "R", "https://example.org/", "comment='c'",
         "About Chorus: Chorus (v2.0)\nby Harrow Audio (https://example.org/)\n\nSkin comment: c" + engineLine +
             "\n\nCopyright R"},
        {"no address, no rights", true, "", "", "name='Glass' author='Skin Lab'",
         "About Chorus: Chorus (v2.0)\nby Harrow Audio\n\nSkin: Glass\nSkin design: Skin Lab" + engineLine},
        {"no product", false, "R", "", "", "About This Plug-in: This Plug-in\nby Harrow Audio\n" + engineLine},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        product.SetRightsNotice(c.rights);
        engine.connections.productInfo = c.product ? &product : nullptr;
        engine.SetWebSite(c.webSite);
        OpenEditorWithSkin(c.skin);
        ShowAboutBox();
        EXPECT_EQ(std::vector<std::string>{c.box}, Shown());
        ASSERT_EQ(1U, windowSystem->GetAlerts().size());
        EXPECT_EQ(1, windowSystem->GetAlerts()[0].m_Content.m_Style);
        // The window manager lists the box under its headline too.
        EXPECT_EQ(windowSystem->GetAlerts()[0].m_Content.m_MessageText, windowSystem->GetAlerts()[0].m_WindowTitle);
        // Closes the editor so that the next case opens it afresh with its own product, address
        // and skin.
        gui.Close();
    }
}

// The report's box opens without waiting and closes, unanswered, with the about dialog's skin
// window that the failure lets go; the information box follows.
TEST_F(SkinGUIAboutTest, AnAboutSkinThatDoesNotLoadOpensItsReportWhichGoesWithItsWindowThenTheInformationBox)
{
    // The element is never closed, so the file exists but is not well-formed XML. This differs
    // from the tests above, where about.xml is absent.
    WriteFileText(aboutSkin, "<SKIN>");
    OpenEditor();
    ShowAboutBox();
    std::vector<std::string> const boxes = Shown();
    ASSERT_EQ(1U, boxes.size());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // box begins with this text. The lines about the skin that follow are left unchecked.
    EXPECT_EQ(0U, boxes[0].rfind("About Chorus: Chorus (v2.0)\nby Harrow Audio\n", 0));
}

TEST_F(SkinGUIAboutTest, TheAboutSkinsOpacityReachesItsWindow)
{
    struct Case
    {
        char const* opacity;
        float alpha;
        double read;
    };
    // Opacity 0 still leaves the window faintly visible, at 35.5 / 255, about 0.139, and opacity 1
    // gives full alpha. The skin's own parameter reads back the unscaled 0 or 1, so the mapping
    // applies to the window alone.
    for (Case const& c : {Case{"0", 35.5F / 255.0F, 0.0}, Case{"1", 1.0F, 1.0}})
    {
        SCOPED_TRACE(c.opacity);
        WriteFileText(aboutSkin, std::string("<SKIN window.opacity='") + c.opacity +
                                     "'><PARAM id='o' max='1'/><PARAM_LINK from='window.opacity' to='o'/></SKIN>");
        OpenEditor();
        ShowAboutBox(
            [&](CGUISkinAboutDialog* dialog)
            {
                ASSERT_NE(nullptr, dialog);
                EXPECT_FLOAT_EQ(c.alpha, dialog->GetAlpha());
                auto* const opacity = Vela::AppEngine::FindModelObject<Vela::AppEngine::ModelObjects::CConstParam>(
                    dialog->GetSkinWindow().GetSkinData().GetModel().GetAllObjects(), "window.opacity", false);
                ASSERT_NE(nullptr, opacity);
                EXPECT_DOUBLE_EQ(c.read, opacity->GetValue());
            });
        EXPECT_TRUE(dialogRan);
        gui.Close();
    }
    // The editor's window belongs to the host: it keeps its alpha.
    WriteFileText(engine.folder / "dim.xml", "<SKIN window.opacity='0'/>");
    engine.settings.SetSkinFile((engine.folder / "dim.xml").c_str());
    OpenEditor();
    // No CWindowRoot stands behind the window that holds the editor, so there is none of the
    // toolkit's own windows to dim. The GUI still reports the opacity that the skin asked for.
    EXPECT_EQ(nullptr, Vela::GUI::CWindowRoot::GetWindowBehindNativeWindow(gui.GetSkinWindow().GetOwningWindow()));
    EXPECT_DOUBLE_EQ(0.0, gui.GetOpacity());
}

TEST_F(SkinGUIAboutTest, TheManualTheLegalFolderAndTheWebPagesGoToTheDesktopsOpener)
{
    Vela::Testing::CFakeOpener opener;
    Vela::Testing::WriteFileText(engine.folder / "manual.pdf", "%PDF");
    std::filesystem::create_directory(engine.folder / "Legal");
    OpenEditor();

    // Nothing to open: no web site, then no data paths.
    gui.m_CheckForUpdatesAction.Execute();
    // The connections are handed over again after each change of the data path, and the real path
    // is back before the calls that are expected to open something.
    engine.connections.dataPath = nullptr;
    gui.SetConnections(&engine.connections);
    gui.m_UserManualAction.Execute();
    gui.m_LegalInformationAction.Execute();
    engine.connections.dataPath = &engine.paths;
    gui.SetConnections(&engine.connections);

    engine.SetWebSite("https://example.org");
    gui.m_UserManualAction.Execute();
    gui.m_LegalInformationAction.Execute();
    gui.m_CheckForUpdatesAction.Execute();
    // "Get More Skins".
    windowSystem->GetMenus().Choose({13});
    // The menu's answer is scripted before the menu opens, and the pump afterwards lets the chosen
    // command run.
    ASSERT_TRUE(gui.Open(host.GetView()));
    gui.OpenMenu();
    Vela::Audio::Plugin::Testing::Pump();

    std::vector<std::string> opened;
    for (auto const& call : opener.WaitForCalls(4))
        opened.push_back(call.arguments.size() == 1 ? call.arguments[0] : "(several)");
    // Sorted so that the order in which the opener's calls were recorded does not matter. The
    // expected list follows byte order: "Legal" before "manual.pdf" because capitals come first,
    // and "/?plugin" before "/Skins/" because "?" precedes "S".
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ((std::vector<std::string>{engine.folder / "Legal", engine.folder / "manual.pdf",
                                        "https://example.org/?plugin", "https://example.org/Skins/?plugin"}),
              opened);
}
// Runs three desktops against two commands, six rounds in all, each with its own opener and
// editor. A box must appear in the four rounds where opening fails and in neither of the others.
TEST_F(SkinGUIAboutTest, WhenTheDesktopCannotOpenTheManualOrTheLegalFolderABoxSaysWhereItIs)
{
    Vela::Testing::WriteFileText(engine.folder / "manual.pdf", "%PDF");
    std::filesystem::create_directory(engine.folder / "Legal");
    struct Item
    {
        char const* name;
        Vela::DataModel::Objects::IConstAction& action;
        std::string path;
    };
    Item const items[] = {{"manual", gui.m_UserManualAction, engine.folder / "manual.pdf"},
                          {"legal information", gui.m_LegalInformationAction, engine.folder / "Legal"}};
    struct Desktop
    {
        char const* name;
        // 0: an opener that opens; -1: none on PATH; else the opener's exit status.
        int opener;
    };
    // xdg-open exits with 3 when it finds no application for the file.
    Desktop const desktops[] = {{"no opener on PATH", -1}, {"an opener that fails", 3}, {"an opener that opens", 0}};
    for (Desktop const& desktop : desktops)
    {
        for (Item const& item : items)
        {
            SCOPED_TRACE(std::string(desktop.name) + ", " + item.name);
            Vela::Testing::CFakeOpener opener;
            opener.SetExitStatus(desktop.opener);
            Vela::Testing::CTemporaryFolder const noPrograms;
            // Declared after the empty folder, so it is destroyed before the folder that PATH
            // names in the round without an opener.
            Vela::Testing::CScopedEnvironment path;
            if (desktop.opener < 0)
                path.Set("PATH", noPrograms.GetPath());
            OpenEditor();
            // Drops the alerts of earlier rounds, so that the counts below concern this command
            // only.
            windowSystem->ResetAlerts();

            item.action.Execute();
            if (desktop.opener >= 0)
            {
                // The opener's exit comes on the GUI thread's timer, after the call.
                EXPECT_TRUE(windowSystem->GetAlerts().empty());
                auto const calls = opener.WaitForCalls(1);
                ASSERT_EQ(1u, calls.size());
                // Until the timer has seen the exit: at once, but a machine loaded by parallel
                // tests has been seen to take over a second to run the opener.
                auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                // Each turn gives the run loop a pass, in which the timer can notice the exit,
                // then sleeps briefly to avoid spinning. It leaves as soon as an alert is
                // recorded, or at the deadline if none is.
                while (windowSystem->GetAlerts().empty() && std::chrono::steady_clock::now() < deadline)
                {
                    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            }
            if (desktop.opener == 0)
            {
                EXPECT_TRUE(windowSystem->GetAlerts().empty());
            }
            else
            {
                // With no opener on PATH the waiting loop above is skipped, so this is the first
                // pass the run loop gets after the command.
                Vela::Audio::Plugin::Testing::Pump();
                ASSERT_EQ(1u, windowSystem->GetAlerts().size());
                std::string const text = windowSystem->GetAlerts()[0].m_Content.m_MessageText + "\n" +
                                         windowSystem->GetAlerts()[0].m_Content.m_InformativeText;
                EXPECT_NE(std::string::npos, text.find("could not be opened")) << text;
                // The newlines on both sides require the path to stand on a line of its own, with
                // more text after it.
                EXPECT_NE(std::string::npos, text.find("\n" + item.path + "\n")) << text;
            }
            gui.Close();
        }
    }
}
}
}
