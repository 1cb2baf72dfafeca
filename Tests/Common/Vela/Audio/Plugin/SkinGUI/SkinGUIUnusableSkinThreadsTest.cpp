// A state naming a skin that cannot be used, from a loader thread of the host's while the
// editor is open: the host's call returns at once, and the GUI thread's next pass shows the
// factory skin with the reason and nothing modal.
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Platform/Cocoa/GUILock.h"
#include "SkinGUIWorker.h"
#include "UnusableSkinFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin::Testing;

class SkinGUIUnusableSkinThreadsTest : public Vela::Audio::Plugin::Testing::CUnusableSkinFixture
{
};

TEST_F(SkinGUIUnusableSkinThreadsTest, AStateFromALoaderThreadFallsBackOnTheGUIThreadsNextPassWithoutWaiting)
{
    OpenEditor();
    for (CUnusableSkin const& skin : unusable)
    {
        SCOPED_TRACE(skin.kind);
        RestoreGlobalSkin();
        ForgetRecords();

        testing::internal::CaptureStderr();
        CWorker worker;
        ASSERT_TRUE(worker.Run([&] { RestorePresetSkin(skin.path); }));
        worker.Join();
        Pump();
        std::string const log = testing::internal::GetCapturedStderr();

        ExpectFallback(skin, log);
    }
}

// The loader thread's chunk, saved on the GUI thread and on the host's: the failed skin's
// values as the chunk held them, not the factory skin's.
TEST_F(SkinGUIUnusableSkinThreadsTest, AChunkFromALoaderThreadNamingAnUnusableSkinIsSavedAsItWasRead)
{
    OpenEditor();
    for (CUnusableSkin const& skin : unusable)
    {
        SCOPED_TRACE(skin.kind);
        RestoreGlobalSkin();
        std::string const chunk = ChunkNaming(skin.path);

        testing::internal::CaptureStderr();
        CWorker loader;
        ASSERT_TRUE(loader.Run([&] { EXPECT_TRUE(SetChunk(chunk)); }));
        loader.Join();
        Pump();
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(kFactoryWidth, gui.GetSize().GetWidth());
        SetShownPage(3.0);

        EXPECT_EQ(chunk, GetChunk());
        std::string savedOnHostThread;
        CWorker saver;
        ASSERT_TRUE(saver.Run([&] { savedOnHostThread = GetChunk(); }));
        saver.Join();
        EXPECT_EQ(chunk, savedOnHostThread);
    }
}

// Joins the thread at the end of its scope, whatever way the test leaves it.
class CJoined
{
public:
    explicit CJoined(std::thread& thread)
        : m_Thread(thread)
    {
    }
    ~CJoined()
    {
        if (m_Thread.joinable())
            m_Thread.join();
    }
    CJoined(CJoined const&) = delete;
    CJoined& operator=(CJoined const&) = delete;

private:
    std::thread& m_Thread;
};

// A host closes an effect on a worker while the GUI thread's pass builds the skin that a state
// named: the build gives way at its next step rather than hold the close for the rest of the
// pass (seconds for a heavy skin; the close may be this effect's, which makes the build
// useless). Nothing falls back and nothing is told, and the pass after the close builds it.
TEST_F(SkinGUIUnusableSkinThreadsTest, ASkinBuiltOnALaterPassGivesWayToACloseThatWaitsAndBuildsOnThePassAfterIt)
{
    OpenEditor();
    std::atomic<bool> closed{false};
    std::thread closer;
    CJoined const joined(closer);
    testing::internal::CaptureStderr();
    {
        // The GUI thread's pass, which the close waits for.
        Platform::Cocoa::CGUILock const pass;
        closer = std::thread(
            [&closed]
            {
                Platform::Cocoa::CGUILock const release(Platform::Cocoa::CGUILock::EWait::kRelease);
                closed = true;
            });
        auto const end = std::chrono::steady_clock::now() + Vela::Testing::kThreadWaitLimit;
        while (!Platform::Cocoa::CGUILock::IsReleaseWaiting() && std::chrono::steady_clock::now() < end)
            std::this_thread::yield();
        ASSERT_TRUE(Platform::Cocoa::CGUILock::IsReleaseWaiting());
        RestorePresetSkin(altSkin);
        EXPECT_FALSE(gui.GetSkinWindow().IsLoaded());
        EXPECT_EQ(nullptr, gui.GetSkinLoader().GetNotice().GetNativeView());
        EXPECT_FALSE(closed);
    }
    closer.join();
    EXPECT_TRUE(closed);
    Pump();
    std::string const log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(gui.GetSkinWindow().IsLoaded());
    EXPECT_EQ(31, gui.GetSize().GetWidth());
    EXPECT_EQ(altSkin, CurrentSkin());
    EXPECT_EQ(nullptr, gui.GetSkinLoader().GetNotice().GetNativeView());
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
    EXPECT_EQ("", log);
}
}
}
