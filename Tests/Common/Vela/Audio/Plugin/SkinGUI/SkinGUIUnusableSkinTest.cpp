// A state that names a skin the editor cannot use, arriving before the editor opens or while
// it is open: the factory skin at once, nothing that waits for a person, and the reason on the
// editor and in the message log.
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Support/FileText.h"

#include "UnusableSkinFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::Testing::ChunkNaming;
using Vela::Audio::Plugin::Testing::CUnusableSkin;

class SkinGUIUnusableSkinTest : public Vela::Audio::Plugin::Testing::CUnusableSkinFixture
{
};

// The factory skin only stands in: a project or preset saved meanwhile keeps what the chunk
// held for the skin that failed, whatever the factory skin knows of it or the user changes on it.
TEST_F(SkinGUIUnusableSkinTest, AChunkNamingAnUnusableSkinShowsTheFactorySkinAtOnceAndIsSavedAsItWasRead)
{
    struct Arrival
    {
        char const* name;
        bool editorOpen;
    };
    // The host's effSetChunk before its effEditOpen, and with the editor open (on the GUI thread).
    Arrival const arrivals[] = {{"before the editor opens", false}, {"while the editor is open", true}};
    for (CUnusableSkin const& skin : unusable)
    {
        for (Arrival const& arrival : arrivals)
        {
            SCOPED_TRACE(std::string(skin.kind) + ", " + arrival.name);
            RestoreGlobalSkin();
            gui.SetConnections(&engine.connections);
            if (arrival.editorOpen)
            {
                ASSERT_TRUE(gui.Open(host.GetView()));
            }
            ForgetRecords();
            std::string const chunk = ChunkNaming(skin.path);

            testing::internal::CaptureStderr();
            ASSERT_TRUE(SetChunk(chunk));
            if (!arrival.editorOpen)
            {
                ASSERT_TRUE(gui.Open(host.GetView()));
            }
            std::string const log = testing::internal::GetCapturedStderr();

            ExpectFallback(skin, log);
            SetShownPage(3.0);
            EXPECT_EQ(chunk, GetChunk());
            // Read back, as a host that restores what it saved, it stays the same.
            ASSERT_TRUE(SetChunk(GetChunk()));
            EXPECT_EQ(chunk, GetChunk());
            gui.Close();
            EXPECT_EQ(chunk, GetChunk());
        }
    }
}

TEST_F(SkinGUIUnusableSkinTest, TheStatesSkinComesBackOnceItsFileIsMendedWithItsOwnValuesAndTheNoticeGoes)
{
    std::string const path = engine.folder / "mended.xml";
    Vela::Testing::WriteFileText(path, "<SKIN>");
    OpenEditor();
    testing::internal::CaptureStderr();
    RestorePresetSkin(path, 2.0);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(kFactoryWidth, gui.GetSize().GetWidth());
    ASSERT_NE(nullptr, gui.GetSkinNotice().GetNativeView());
    SetShownPage(1.0);

    Vela::Testing::WriteFileText(path, SkinOfWidth(31));
    gui.Close();
    ASSERT_TRUE(gui.Open(host.GetView()));
    EXPECT_EQ(31, gui.GetSize().GetWidth());
    EXPECT_EQ(2.0, Page());
    EXPECT_EQ(nullptr, gui.GetSkinNotice().GetNativeView());
    EXPECT_EQ(path, CurrentSkin());
    EXPECT_TRUE(windowSystem->GetAlerts().empty());

    // Shown again, the skin's own values are the user's once more.
    SetShownPage(3.0);
    gui.Close();
    ASSERT_TRUE(gui.Open(host.GetView()));
    EXPECT_EQ(3.0, Page());
}

TEST_F(SkinGUIUnusableSkinTest, AnUnusableGlobalSkinFallsBackWithoutBeingReplacedInTheGlobalSettings)
{
    CUnusableSkin const& missing = unusable.front();
    engine.settings.SetSkinFile(missing.path.c_str());
    gui.SetConnections(&engine.connections);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(gui.Open(host.GetView()));
    std::string const log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(kFactoryWidth, gui.GetSize().GetWidth());
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
    EXPECT_TRUE(chooser.asked.empty());
    EXPECT_NE(std::string::npos, log.find(missing.path)) << log;
    // A skin on a drive that is not mounted today is still the user's choice tomorrow.
    EXPECT_EQ(missing.path, engine.GetGlobalSkin());
    EXPECT_TRUE(gui.IsGlobalSkinUsed());
}
}
}
