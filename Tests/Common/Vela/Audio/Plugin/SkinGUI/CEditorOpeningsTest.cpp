#include "Vela/Audio/Plugin/SkinGUI/CEditorOpenings.h"

#include "Platform/Cocoa/RunLoop.h"
#include "Support/CFakeOpener.h"
#include "Support/CScopedEnvironment.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/TestWindowSystem.h"
#include "Vela/Audio/Plugin/SkinGUI/CEditorTracker.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/System/CCriticalSection.h"

#include "SkinGUIFakes.h"
#include "SkinGUIHost.h"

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
using namespace Vela::Audio::Plugin;

// The openings of an open editor in a host's window, with its boxes written down: the connection, then the text.
class CEditorOpeningsTest : public ::testing::Test
{
protected:
    CEditorOpeningsTest()
    {
        Vela::Testing::WriteFileText(engine.folder / "manual.pdf", "%PDF");
        std::filesystem::create_directory(engine.folder / "Legal");
        editor.Connect();
        editor.SetOpen(true);
    }

    // The view binds the timers to this thread's run loop.
    void SetUp() override { ASSERT_TRUE(isolationView.CreateInNativeParent(host.GetView())); }

    // How long a test waits for the fake opener's process to exit: it exits at once, but a
    // machine loaded by parallel tests has been seen to take over a second to run it. Only a
    // failing test waits the whole time.
    static constexpr std::chrono::seconds kOpenerExitWait{20};

    // Runs the GUI thread's timers until the opener of the only call has exited and the openings
    // watch no opener any more: the timer's look that found the exit has opened its box, if any.
    void RunUntilTheOpenerExited()
    {
        auto const calls = opener.WaitForCalls(1);
        ASSERT_EQ(1u, calls.size());
        auto const deadline = std::chrono::steady_clock::now() + kOpenerExitWait;
        while ((!opener.HasExited(calls[0].pid) || openings.IsWatching()) &&
               std::chrono::steady_clock::now() < deadline)
            RunFor(std::chrono::milliseconds(10));
        EXPECT_FALSE(openings.IsWatching());
    }

    static void RunFor(std::chrono::milliseconds duration)
    {
        auto const end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end)
        {
            Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    Vela::Testing::CFakeOpener opener;
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    Testing::CFakeEngine engine;
    Vela::System::CCriticalSection editorLock{Platform::Locks::ELock::Editor};
    CEditorTracker editor{editorLock};
    Testing::CHostWindow host{0.0};
    Vela::GUI::CIsolationWidget isolationView;
    std::vector<std::string> boxes;
    CEditorOpenings openings{
        {editorLock, editor, engine.connections, isolationView},
        {[this](char const* message, char const* title, bool error, int connection, std::function<void()>)
         {
             // Headed with the product's name.
             EXPECT_EQ(nullptr, title);
             EXPECT_FALSE(error);
             boxes.push_back(std::to_string(connection) + " " + message);
             return static_cast<void const*>(&boxes);
         }}};
};

TEST_F(CEditorOpeningsTest, TheWebPagesLieUnderTheMakersSiteAndNoneOpensWithoutOne)
{
    openings.OpenPluginWebPage();
    openings.OpenSkinsWebPage();
    EXPECT_EQ("", std::string(openings.GetWebSite()));

    engine.SetWebSite("https://example.org/");
    openings.OpenPluginWebPage();
    openings.OpenSkinsWebPage();
    std::vector<std::string> opened;
    for (auto const& call : opener.WaitForCalls(2))
        opened.push_back(call.arguments.size() == 1 ? call.arguments[0] : "(several)");
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ((std::vector<std::string>{"https://example.org/?plugin", "https://example.org/Skins/?plugin"}), opened);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CEditorOpeningsTest, ADataPathTheDesktopCannotOpenIsToldInABoxOfItsEditorWithWhereItLies)
{
    struct Case
    {
        char const* name;
        // -1: no opener on PATH; else the opener's exit status (xdg-open's 3: no application).
        int opener;
        void (CEditorOpenings::*open)();
        std::string box;
    };
    std::string const tail = "could not be opened: the desktop has no program that opens it (xdg-open is missing "
                             "or failed). It is here:\n\n";
    Case const cases[] = {
        {"no opener, manual", -1, &CEditorOpenings::OpenUserManual,
         "1 The user manual " + tail + std::string(engine.folder / "manual.pdf") + "\n\nCtrl+C copies this message."},
        {"failing opener, legal", 3, &CEditorOpenings::OpenLegalInformation,
         "1 The folder of the legal information " + tail + std::string(engine.folder / "Legal") +
             "\n\nCtrl+C copies this message."},
        {"opener that opens", 0, &CEditorOpenings::OpenUserManual, ""},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        boxes.clear();
        Vela::Testing::CTemporaryFolder const noPrograms;
        Vela::Testing::CScopedEnvironment path;
        if (c.opener < 0)
            path.Set("PATH", noPrograms.GetPath());
        else
            opener.SetExitStatus(c.opener);

        (openings.*c.open)();
        if (c.opener >= 0)
        {
            // The opener's exit comes on the GUI thread's timer, after the call.
            EXPECT_TRUE(boxes.empty());
            RunUntilTheOpenerExited();
            std::filesystem::remove(opener.GetFolder() + "/call-" + opener.GetCalls().at(0).pid);
        }
        EXPECT_EQ(c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box}, boxes);
    }
}

TEST_F(CEditorOpeningsTest, AnOpenerThatFailsAfterItsEditorWentOrWasForgottenTellsNobody)
{
    opener.SetExitStatus(3);
    opener.SetSleep("0.1");
    struct Case
    {
        char const* name;
        std::function<void()> meanwhile;
    };
    Case const cases[] = {
        {"connected anew", [this] { editor.Connect(); }},
        // The timer's first look then finds the failure and the new connection together.
        {"connected anew once the opener exited",
         [this]
         {
             auto const calls = opener.WaitForCalls(1);
             auto const deadline = std::chrono::steady_clock::now() + kOpenerExitWait;
             while (!calls.empty() && !opener.HasExited(calls[0].pid) && std::chrono::steady_clock::now() < deadline)
                 std::this_thread::sleep_for(std::chrono::milliseconds(5));
             editor.Connect();
         }},
        {"closed", [this] { editor.SetOpen(false); }},
        {"forgotten", [this] { openings.Forget(); }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        boxes.clear();
        editor.SetOpen(true);
        openings.OpenUserManual();
        c.meanwhile();
        RunUntilTheOpenerExited();
        std::filesystem::remove(opener.GetFolder() + "/call-" + opener.GetCalls().at(0).pid);
        EXPECT_TRUE(boxes.empty());
    }
}
}
}
