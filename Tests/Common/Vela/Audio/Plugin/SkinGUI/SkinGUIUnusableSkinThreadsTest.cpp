// A state naming a skin that cannot be used, from a loader thread of the host's while the
// editor is open: the host's call returns at once, and the GUI thread's next pass shows the
// factory skin with the reason and nothing modal.
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "SkinGUIWorker.h"
#include "UnusableSkinFixture.h"

#include <gtest/gtest.h>

#include <string>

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
}
}
