#include "Vela/Audio/Plugin/SkinGUI/CEditorWindows.h"

#include "Platform/Cocoa/GUILock.h"
#include "Support/TestWindowSystem.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include "SkinGUIHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CEditorWindows;
using Vela::Audio::Plugin::Testing::Pump;

// A host thread closes an editor's windows: one that holds the GUI lock (an effect's close) runs
// the GUI code and closes them at once, since a call posted from there may never run; any other
// leaves them to the editor's thread.
TEST(CEditorWindowsThreadsTest, AThreadThatHoldsTheGUILockClosesTheWindowsInPlaceAndAnyOtherPosts)
{
    ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem());
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    struct Case
    {
        char const* what;
        bool holdsGUILock;
        std::vector<std::string> closedAtOnce;
    };
    Case const cases[] = {
        {"with the GUI lock", true, {"box closed", "waiting box closed"}},
        {"without it", false, {}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto windows = std::make_unique<CEditorWindows>();
        windows->BindToCurrentThread();
        std::vector<std::string> log;
        for (std::string const name : {"box", "waiting box"})
        {
            windows->OpenBox(name.c_str(), "Chorus", CEditorWindows::EBoxStyle::Information,
                             [&log, name] { log.push_back(name + " closed"); });
        }
        std::thread closer(
            [&windows, holds = c.holdsGUILock]
            {
                Vela::GUI::OSXGUIUtils::CAutoreleasePool const threadPool;
                std::optional<Platform::Cocoa::CGUILock> guiLock;
                if (holds)
                    guiLock.emplace();
                windows->CloseAll();
            });
        closer.join();
        EXPECT_EQ(c.closedAtOnce, log);
        Pump();
        EXPECT_EQ((std::vector<std::string>{"box closed", "waiting box closed"}), log);
        windows.reset();
        Pump();
    }
}
}
}
