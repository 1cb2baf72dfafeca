// A state that names a skin the editor cannot use, arriving before the editor opens or while
// it is open: the factory skin at once, nothing that waits for a person, and the reason on the
// editor and in the message log.
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Support/FileText.h"
#include "Support/PNG/PNGFiles.h"
#include "Vela/Graphics/CPictureBudget.h"

#include "UnusableSkinFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::Testing::CUnusableSkin;

class SkinGUIUnusableSkinTest : public Vela::Audio::Plugin::Testing::CUnusableSkinFixture
{
};

TEST_F(SkinGUIUnusableSkinTest, AStateNamingAnUnusableSkinShowsTheFactorySkinAtOnceWithItsReasonAndNothingModal)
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

            testing::internal::CaptureStderr();
            RestorePresetSkin(skin.path);
            if (!arrival.editorOpen)
            {
                ASSERT_TRUE(gui.Open(host.GetView()));
            }
            std::string const log = testing::internal::GetCapturedStderr();

            ExpectFallback(skin, log);
            gui.Close();
        }
    }
}

TEST_F(SkinGUIUnusableSkinTest, TheStatesSkinComesBackOnceItsFileIsMendedAndTheNoticeGoesWithTheFallback)
{
    std::string const path = engine.folder / "mended.xml";
    Vela::Testing::WriteFileText(path, "<SKIN>");
    OpenEditor();
    testing::internal::CaptureStderr();
    RestorePresetSkin(path);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(kFactoryWidth, gui.GetSize().GetWidth());
    ASSERT_NE(nullptr, gui.GetSkinNotice().GetNativeView());

    Vela::Testing::WriteFileText(path, SkinOfWidth(31));
    gui.Close();
    ASSERT_TRUE(gui.Open(host.GetView()));
    EXPECT_EQ(31, gui.GetSize().GetWidth());
    EXPECT_EQ(nullptr, gui.GetSkinNotice().GetNativeView());
    EXPECT_EQ(path, CurrentSkin());
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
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

// Pictures of a few hundred bytes that decode to megabytes: a downloaded skin of twenty of
// them took gigabytes. The bound is lowered to 10 MB here; each picture takes 4 MB decoded.
TEST_F(SkinGUIUnusableSkinTest, ASkinWhosePicturesPassTheBoundFallsBackWithItsReasonAndOneWithinItIsShown)
{
    std::filesystem::path const folder = engine.folder / "pictures";
    std::filesystem::create_directories(folder);
    Vela::Testing::CPNGPicture picture;
    picture.width = 1024;
    picture.height = 1024;
    picture.bitDepth = 1;
    picture.colorType = PNG_COLOR_TYPE_GRAY;
    picture.samples.assign(128 * 1024, 0x5A);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Vela::Testing::WritePNG(folder / ("big" + std::to_string(i) + ".png"), picture));
    auto const skinShowing = [](int width, std::vector<int> const& pictures)
    {
        std::string skin = "<SKIN width='" + std::to_string(width) + "' height='20'>";
        for (int index : pictures)
            skin += "<IMAGE image='big" + std::to_string(index) + ".png' width='10' height='10'/>";
        return skin + "</SKIN>";
    };
    // The factory skin shows a picture too: a failed skin's spent budget must not follow it.
    Vela::Testing::WriteFileText(engine.defaultSkin, skinShowing(kFactoryWidth, {0}));

    struct Case
    {
        char const* kind;
        std::vector<int> pictures;
        bool shown;
    };
    Case const cases[] = {
        {"two pictures, 8 MB", {0, 1}, true},
        // A picture counts once, however many elements show it.
        {"one picture in nine places, 4 MB", {0, 0, 0, 1, 1, 1, 0, 0, 0}, true},
        {"three pictures, 12 MB", {0, 1, 2}, false},
        {"three pictures, the third shown again", {2, 0, 1, 2}, false},
    };
    int skins = 0;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.kind);
        std::string const path = folder / ("skin" + std::to_string(++skins) + ".xml");
        Vela::Testing::WriteFileText(path, skinShowing(37, c.pictures));
        gui.SetConnections(&engine.connections);
        gui.GetSkinWindow().GetSkinData().GetPictureBudget().SetMostBytes(std::size_t(10) << 20);
        testing::internal::CaptureStderr();
        RestorePresetSkin(path);
        ASSERT_TRUE(gui.Open(host.GetView()));
        std::string const log = testing::internal::GetCapturedStderr();
        if (c.shown)
        {
            EXPECT_EQ(37, gui.GetSize().GetWidth());
            EXPECT_EQ(nullptr, gui.GetSkinNotice().GetNativeView());
            EXPECT_EQ(path, CurrentSkin());
        }
        else
        {
            ExpectFallback({c.kind, path, "Too many pictures: more than 10 MB once decoded"}, log);
        }
        gui.Close();
    }
}
}
}
