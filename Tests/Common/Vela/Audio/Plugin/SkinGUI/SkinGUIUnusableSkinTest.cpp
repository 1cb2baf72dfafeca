// A state that names a skin the editor cannot use, arriving before the editor opens or while
// it is open: the factory skin at once, nothing that waits for a person, and the reason on the
// editor and in the message log.
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Support/FileText.h"
#include "Support/PNG/PNGFiles.h"
#include "Vela/Graphics/CPictureBudget.h"
#include "Vela/Graphics/CTextFormat.h"
#include "Vela/Graphics/DefaultFont.h"
#include "Vela/Graphics/SurfaceFunctions.h"
#include "Vela/System/CPreciseCPUWatch.h"

#include "UnusableSkinFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

// The factory skin failed too: no skin shows, and the band alone tells why, under the area the
// editor had, with the editor's view grown to take it in.
TEST_F(SkinGUIUnusableSkinTest, WhenTheFactorySkinFailsTooTheBandAloneShowsInsideTheEditor)
{
    OpenEditor();
    Vela::Core::C2DSize const before = gui.GetSize();
    Vela::Testing::WriteFileText(engine.defaultSkin, "<SKIN>");
    testing::internal::CaptureStderr();
    RestorePresetSkin(engine.folder / "missing.xml");
    testing::internal::GetCapturedStderr();

    Vela::Audio::Plugin::CSkinNotice const& notice = gui.GetSkinLoader().GetNotice();
    ASSERT_NE(nullptr, notice.GetNativeView());
    EXPECT_NE(std::string::npos, std::string(notice.GetText()).find("reinstall")) << notice.GetText();
    EXPECT_EQ(before.GetHeight(), notice.GetPosition().GetY());
    Vela::Core::C2DSize const grown(before.GetWidth(), before.GetHeight() + notice.GetSize().GetHeight());
    EXPECT_EQ(grown, gui.GetSize());
    EXPECT_EQ(grown, gui.GetIsolationView().GetSize());
    gui.Close();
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
    ASSERT_NE(nullptr, gui.GetSkinLoader().GetNotice().GetNativeView());
    SetShownPage(1.0);

    Vela::Testing::WriteFileText(path, SkinOfWidth(31));
    gui.Close();
    ASSERT_TRUE(gui.Open(host.GetView()));
    EXPECT_EQ(31, gui.GetSize().GetWidth());
    EXPECT_EQ(2.0, Page());
    EXPECT_EQ(nullptr, gui.GetSkinLoader().GetNotice().GetNativeView());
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
    EXPECT_TRUE(gui.GetSkinLoader().IsGlobalSkinUsed());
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
            EXPECT_EQ(nullptr, gui.GetSkinLoader().GetNotice().GetNativeView());
            EXPECT_EQ(path, CurrentSkin());
        }
        else
        {
            ExpectFallback({c.kind, path, "Too many pictures: more than 10 MB once decoded"}, log);
        }
        gui.Close();
    }
}

// The build's clock, on which a second passes at each reading: the limit's checks read it once
// an element in each pass.
std::uint64_t ReadSlowClock()
{
    static std::uint64_t s_Now = 0;
    return s_Now += 1000000000u;
}

// A skin that takes longer to build than a host call may last: skins of tens of thousands of
// formulas held the host for seconds. The slow skin's eleven elements pass the limit on that
// clock in its pre-parse, and the factory skin, which stands in, has no limit.
TEST_F(SkinGUIUnusableSkinTest, ASkinWhoseBuildPassesTheTimeLimitFallsBackWithItsReason)
{
    std::string const path = engine.folder / "slow.xml";
    std::string skin = "<SKIN width='37' height='20'>";
    for (int i = 0; i < 10; ++i)
        skin += "<VARIABLE id='v" + std::to_string(i) + "' formula='" + std::to_string(i) + " * 2'/>";
    Vela::Testing::WriteFileText(path, skin + "</SKIN>");
    gui.SetConnections(&engine.connections);
    gui.GetSkinWindow().GetParser().SetBuildWatch(Vela::System::CPreciseCPUWatch(&ReadSlowClock, 1, 1));
    testing::internal::CaptureStderr();
    RestorePresetSkin(path);
    ASSERT_TRUE(gui.Open(host.GetView()));
    std::string const log = testing::internal::GetCapturedStderr();
    ExpectFallback(
        {"a skin slower to build than the limit", path, "Too slow: the skin took more than 3 seconds to build."}, log);
    gui.Close();
}

// The build's clock, on which a millisecond passes at each reading.
std::uint64_t ReadMillisecondClock()
{
    static std::uint64_t s_Now = 0;
    return s_Now += 1000000u;
}

// A picture that decodes for longer than a host call may last: twenty pictures of 8192 x 8192
// held the host for seconds past the limit, which was read only as elements opened. On a clock
// that reads a millisecond later each time, a picture of 4,000 rows passes the limit within its
// decode, while the skin's few elements take a few readings: one of 1,000 rows is shown.
TEST_F(SkinGUIUnusableSkinTest, APictureWhoseDecodePassesTheTimeLimitStopsItAndTheSkinFallsBackWithItsReason)
{
    struct Case
    {
        int rows;
        bool shown;
    };
    Case const cases[] = {{1000, true}, {4000, false}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.rows);
        std::string const name = "tall" + std::to_string(c.rows);
        Vela::Testing::CPNGPicture picture;
        picture.height = c.rows;
        picture.colorType = PNG_COLOR_TYPE_GRAY;
        picture.samples.assign(std::size_t(c.rows), 0x80);
        ASSERT_TRUE(Vela::Testing::WritePNG(engine.folder / (name + ".png"), picture));
        std::string const path = engine.folder / (name + ".xml");
        Vela::Testing::WriteFileText(path, "<SKIN width='37' height='20'><IMAGE image='" + name + ".png'/></SKIN>");
        gui.SetConnections(&engine.connections);
        gui.GetSkinWindow().GetParser().SetBuildWatch(Vela::System::CPreciseCPUWatch(&ReadMillisecondClock, 1, 1));
        testing::internal::CaptureStderr();
        RestorePresetSkin(path);
        ASSERT_TRUE(gui.Open(host.GetView()));
        std::string const log = testing::internal::GetCapturedStderr();
        if (c.shown)
        {
            EXPECT_EQ(37, gui.GetSize().GetWidth());
            EXPECT_EQ(path, CurrentSkin());
        }
        else
        {
            ExpectFallback({"a picture slower to decode than the limit", path,
                            "Too slow: the skin took more than 3 seconds to build."},
                           log);
        }
        gui.Close();
    }
}

// The user's way back to the factory skin builds it without the limit too, as the fallbacks
// do: on a machine too slow for the limit it is the skin that still shows.
TEST_F(SkinGUIUnusableSkinTest, TheFactorySkinChosenAsTheGlobalSkinBuildsWithoutTheTimeLimit)
{
    engine.settings.SetSkinFile(engine.defaultSkin.c_str());
    gui.SetConnections(&engine.connections);
    RestorePresetSkin(engine.goodSkin);
    ASSERT_TRUE(gui.Open(host.GetView()));
    ASSERT_EQ(engine.goodSkin, CurrentSkin());
    gui.GetSkinWindow().GetParser().SetBuildWatch(Vela::System::CPreciseCPUWatch(&ReadSlowClock, 1, 1));
    gui.GetSkinLoader().OnUseGlobalSkin();
    EXPECT_TRUE(windowSystem->GetAlerts().empty());
    EXPECT_EQ(engine.defaultSkin, CurrentSkin());
    EXPECT_TRUE(gui.GetSkinWindow().IsLoaded());
    gui.Close();
}

TEST_F(SkinGUIUnusableSkinTest, TheLogHearsAFallbackOnceWhenTheHostMeasuresTheEditorBeforeOpeningIt)
{
    CUnusableSkin const& missing = unusable.front();
    engine.settings.SetSkinFile(missing.path.c_str());
    gui.SetConnections(&engine.connections);
    testing::internal::CaptureStderr();
    // A host's first effEditGetRect: the editor opens to be measured and closes.
    ASSERT_TRUE(gui.Open(host.GetView()));
    gui.Close();
    ASSERT_TRUE(gui.Open(host.GetView()));
    std::string const log = testing::internal::GetCapturedStderr();

    std::string const sentence = "the skin \"" + missing.path + "\" cannot be used.";
    ASSERT_NE(std::string::npos, log.find(sentence)) << log;
    EXPECT_EQ(log.find(sentence), log.rfind(sentence)) << log;
    // The editor that shows tells it all the same.
    EXPECT_NE(nullptr, gui.GetSkinLoader().GetNotice().GetNativeView());
}

int TextWidth(std::string const& text)
{
    Vela::Graphics::CTextFormat const line{Vela::Graphics::CTextFormat::kSingleLine, Vela::Core::Align::EVAlign::Center,
                                           Vela::Core::Align::EHAlign::Center};
    return Vela::Graphics::CalcTextSize(text.c_str(), line, 0, &Vela::Graphics::GetDefaultFont(), nullptr).GetWidth();
}

TEST_F(SkinGUIUnusableSkinTest, TheNoticeFitsItsReasonIntoTwoLinesWithinEvenMarginsAndTheWholeTextInItsTooltip)
{
    struct Case
    {
        char const* name;
        int editorWidth;
        std::string skinText;
        std::size_t lines;
        bool abbreviated;
    };
    std::string formula = "<SKIN><VARIABLE id='v' formula='";
    for (int i = 0; i < 400; ++i)
        formula += "(1+";
    formula += "'/></SKIN>";
    Case const cases[] = {
        // A missing file: the reason is short.
        {"a short reason on the factory skin's width", 720, "", 1, false},
        {"a reason of two lines", 400, "<WINDOW/>", 2, false},
        {"a long reason on a narrow editor", 200, "<WINDOW/>", 2, true},
        // The reader quotes the failing text whole: the notice keeps an excerpt.
        {"a failing formula of 1,600 characters", 720, formula, 2, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vela::Testing::WriteFileText(engine.defaultSkin,
                                     "<SKIN width='" + std::to_string(c.editorWidth) + "' height='120'/>");
        std::filesystem::create_directories(engine.folder / "mine");
        std::string const path = (std::filesystem::path(engine.folder.GetPath()) / "mine" / "skin.xml").string();
        std::filesystem::remove(path);
        if (!c.skinText.empty())
            Vela::Testing::WriteFileText(path, c.skinText);
        OpenEditor();
        testing::internal::CaptureStderr();
        RestorePresetSkin(path);
        testing::internal::GetCapturedStderr();

        Vela::Audio::Plugin::CSkinNotice const& notice = gui.GetSkinLoader().GetNotice();
        std::string const text = notice.GetText();
        EXPECT_EQ(0u, text.find("The skin \"mine/skin.xml\" cannot be used: ")) << text;
        // Named once.
        EXPECT_EQ(text.find("mine/skin.xml"), text.rfind("mine/skin.xml")) << text;
        EXPECT_LE(text.size(), 400u) << text;
        ASSERT_EQ(c.lines, notice.GetLines().size()) << text;
        // 8 pixels at both ends; each line is centred in what is left.
        for (std::string const& line : notice.GetLines())
            EXPECT_LE(TextWidth(line), c.editorWidth - 16) << line;
        std::string const last = notice.GetLines().back();
        bool const ellipsis = last.size() >= 3 && last.compare(last.size() - 3, 3, "\xE2\x80\xA6") == 0;
        EXPECT_EQ(c.abbreviated, ellipsis) << last;
        EXPECT_EQ(c.abbreviated ? text : std::string(), notice.GetToolTipText());
        // No word is cut where the line could break between words.
        if (c.lines == 2)
        {
            EXPECT_NE(' ', notice.GetLines()[0].back());
        }
        // Under the skin, which the editor grows by.
        Vela::Core::C2DRectangle const band(notice.GetPosition(), notice.GetSize());
        EXPECT_EQ(c.editorWidth, band.GetWidth());
        EXPECT_EQ(120, band.GetY());
        EXPECT_EQ(Vela::Core::C2DSize(c.editorWidth, 120 + band.GetHeight()), gui.GetSize());
        gui.Close();
    }
}
}
}
