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
}
}
