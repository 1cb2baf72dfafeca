// The built chorus plug-ins' Presets menu in X11 windows of the test host, worked with the
// pointer and the keys as a person works it.
#include "CChorusEditorX11Fixture.h"
#include "ChorusProducts.h"

#include "Support/FileText.h"
#include "Support/PNG/PNGFiles.h"
#include "VSTTestHost/CEditorWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VSTTestHost;
using namespace VelaExt::VSTPlugin::Testing;
using Platform::HostWindow::CScreenRect;
using Platform::HostWindow::CScreenWindow;

class ChorusPresetsMenuX11Test : public CChorusEditorX11Fixture
{
protected:
    // The "progName" that the host's chunk stores.
    static std::string ReadChunkName(CHostedPlugin& plugin)
    {
        std::vector<char> const chunk = plugin.GetChunk(false);
        std::string const text(chunk.begin(), chunk.end());
        std::string const key = "progName=\"";
        std::size_t const start = text.find(key);
        if (start == std::string::npos)
            return {};
        std::size_t const end = text.find('"', start + key.size());
        return text.substr(start + key.size(), end - start - key.size());
    }

    // The main menu's "Presets" sub-menu, opened with the keys; its first item is highlighted.
    static bool OpenPresetsMenu(CEditorWindow& editor, int shownBefore)
    {
        if (!OpenMainMenu(editor, shownBefore))
            return false;
        Press(editor, "Down");
        Press(editor, "Right");
        return WaitForShown(editor, shownBefore + 2);
    }

    // Return on the open menu's highlighted item, then idles until a window with a title (no
    // menu has one) shows alone: the box or the panel that the item opened. The key goes at
    // once, as a person's does: held, it would repeat into a box that opens as the menu closes.
    static bool ChooseItemOpeningAWindow(CEditorWindow& editor, int shownBefore)
    {
        Press(editor, "Return");
        return editor.Idle(kWaitMilliseconds,
                           [&]
                           {
                               std::vector<CScreenWindow> const windows = editor.GetWindow()->GetShownScreenWindows();
                               return int(windows.size()) == shownBefore + 1 && !windows.back().m_Name.empty();
                           });
    }

    // The Presets sub-menu's pixels as the screen shows them (RGBA, row by row), its ticks
    // included; Escape then closes both menus. Empty when the menu did not show.
    static std::vector<std::uint8_t> ReadPresetsMenu(CEditorWindow& editor, int shownBefore, char const* picture)
    {
        std::vector<std::uint8_t> pixels;
        if (!OpenPresetsMenu(editor, shownBefore))
            return pixels;
        Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
        // The sub-menu opened last: it is on top of the stack.
        CScreenRect const menu = window.GetShownScreenWindows().back().m_Rect;
        std::string const path = testing::TempDir() + picture;
        Vela::Testing::CPNGPicture screen;
        if (window.WriteScreenPNG(path) && Vela::Testing::ReadPNG(path, screen))
        {
            for (int y = menu.m_Y; y < menu.m_Y + menu.m_Height && y < screen.height; ++y)
            {
                std::size_t const row = std::size_t(y) * std::size_t(screen.width) * 4U;
                pixels.insert(pixels.end(), screen.samples.begin() + std::ptrdiff_t(row + std::size_t(menu.m_X) * 4U),
                              screen.samples.begin() + std::ptrdiff_t(row + std::size_t(menu.m_X + menu.m_Width) * 4U));
            }
        }
        Press(editor, "Escape");
        Press(editor, "Escape");
        EXPECT_TRUE(WaitForShown(editor, shownBefore));
        return pixels;
    }
};

// The key of a character of a path on the server's keyboard (a US one), and whether Shift
// goes with it; an empty name for a character that no test path holds.
struct CCharacterKey
{
    std::string m_Name;
    bool m_Shift = false;
};

CCharacterKey KeyOf(char character)
{
    if (character >= 'a' && character <= 'z')
        return {std::string(1, character), false};
    if (character >= 'A' && character <= 'Z')
        return {std::string(1, char(character - 'A' + 'a')), true};
    if (character >= '0' && character <= '9')
        return {std::string(1, character), false};
    switch (character)
    {
    case '/':
        return {"slash", false};
    case '.':
        return {"period", false};
    case '-':
        return {"minus", false};
    case '_':
        return {"minus", true};
    case ' ':
        return {"space", false};
    default:
        return {};
    }
}

// Clicks into the folder field along the top of the file panel that opened last, selects its
// path with Ctrl+A, types the text key by key and enters it with Return.
testing::AssertionResult EnterPathInFilePanel(CEditorWindow& editor, std::string const& text)
{
    Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
    CScreenRect const panel = window.GetShownScreenWindows().back().m_Rect;
    window.MovePointerOnScreen(panel.m_X + panel.m_Width / 2, panel.m_Y + 20);
    editor.Idle(30);
    window.SetButton(1, true);
    editor.Idle(30);
    window.SetButton(1, false);
    editor.Idle(30);
    window.SetKey("Control_L", true);
    Press(editor, "a");
    window.SetKey("Control_L", false);
    for (char const character : text)
    {
        CCharacterKey const key = KeyOf(character);
        if (key.m_Name.empty())
            return testing::AssertionFailure() << "no key types '" << character << "' of " << text;
        if (key.m_Shift)
            window.SetKey("Shift_L", true);
        Press(editor, key.m_Name.c_str());
        if (key.m_Shift)
            window.SetKey("Shift_L", false);
    }
    Press(editor, "Return");
    return testing::AssertionSuccess();
}

// A user preset whose file holds no preset: choosing it in the Presets menu tells the failure as
// "Load..." tells it, and the current preset stays: its name in the host's chunk, and the menu's
// tick.
TEST_F(ChorusPresetsMenuX11Test, ABrokenUserPresetChosenInThePresetsMenuShowsTheLoadErrorAndChangesNothing)
{
    for (std::string const& copy : CopyWithTestSkin())
    {
        SCOPED_TRACE(copy);
        // The first effect makes the user's presets folder; the next one lists its file.
        ASSERT_NE(nullptr, Load(copy.c_str()));
        int presetFolders = 0;
        for (auto const& entry : std::filesystem::recursive_directory_iterator(std::getenv("HOME")))
        {
            if (entry.is_directory() && entry.path().filename() == "Presets")
            {
                Vela::Testing::WriteFileText(entry.path() / "Broken.preset", "plain text, no preset");
                ++presetFolders;
            }
        }
        ASSERT_GT(presetFolders, 0);
        CHostedPlugin* const plugin = Load(copy.c_str());
        ASSERT_NE(nullptr, plugin);
        std::string const name = ReadChunkName(*plugin);
        ASSERT_FALSE(name.empty());
        CEditorWindow editor(*plugin);
        ASSERT_TRUE(OpenShowingTheSkin(editor));
        Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
        int const shown = window.CountShownScreenWindows();
        std::vector<std::uint8_t> const menuBefore = ReadPresetsMenu(editor, shown, "chorus-presets-menu.png");
        ASSERT_FALSE(menuBefore.empty());

        // Without factory presets, the user's preset is the sub-menu's first item.
        ASSERT_TRUE(OpenPresetsMenu(editor, shown));
        bool const boxShown = ChooseItemOpeningAWindow(editor, shown);
        EXPECT_TRUE(boxShown) << "no box showed";
        if (boxShown)
        {
            EXPECT_TRUE(window.WriteScreenPNG(testing::TempDir() + "chorus-broken-preset-box.png"));
            EXPECT_EQ("Load Preset Error", window.GetShownScreenWindows().back().m_Name);
            Press(editor, "Return");
        }
        ASSERT_TRUE(WaitForShown(editor, shown));

        EXPECT_EQ(name, ReadChunkName(*plugin));
        EXPECT_TRUE(menuBefore == ReadPresetsMenu(editor, shown, "chorus-presets-menu-after-the-broken-preset.png"))
            << "the menu changed: its tick moved";
        editor.Close();
    }
}

// The test skin with a button of the skin action "NextPreset" in its top right corner.
char const* const kNextPresetSkin =
    "<SKIN language_version='1.9.2' width='300' height='150' background_color='#103050' layout_type='layer_stack'>"
    "<IMAGE_PARAM_KNOB param_id='dsp.input3' image='knob.png' images_count='61'/>"
    "<INVISIBLE_ACTION_BUTTON action_id='NextPreset' width='40' height='30' h_position='250' v_position='10'/>"
    "</SKIN>";
int constexpr kNextPresetX = 270;
int constexpr kNextPresetY = 25;

// The user presets folder of the edition ("Stereo", "Mono") that the first effect made under
// the home folder; empty when there is none.
std::filesystem::path FindUserPresetsFolder(std::string const& edition)
{
    for (auto const& entry : std::filesystem::recursive_directory_iterator(std::getenv("HOME")))
        if (entry.is_directory() && entry.path().filename() == "Presets" &&
            entry.path().parent_path().filename() == edition)
            return entry.path();
    return {};
}

// The skin's "NextPreset" stepping onto a user preset whose file holds no preset tells the
// failure as the Presets menu does, and the current preset stays: its name in the host's chunk
// and its values. The next step goes on past it.
TEST_F(ChorusPresetsMenuX11Test, NextOntoABrokenUserPresetShowsTheLoadErrorAndKeepsTheCurrentPreset)
{
    std::vector<std::string> const copies = CopyWithTestSkin(kNextPresetSkin);
    for (std::size_t product = 0; product < copies.size(); ++product)
    {
        std::string const& copy = copies[product];
        SCOPED_TRACE(copy);
        std::string edition = kChorusProducts[product].name;
        edition[0] = char(edition[0] - 'a' + 'A');
        // The first effect makes the user's presets folder, and its state fills the presets
        // there: "A" and "C" with a wet value and a name of their own, and between them (the
        // list is sorted by name) "B", which holds no preset. The next effect lists them.
        CHostedPlugin* const first = Load(copy.c_str());
        ASSERT_NE(nullptr, first);
        std::filesystem::path const folder = FindUserPresetsFolder(edition);
        ASSERT_FALSE(folder.empty());
        std::string const firstName = ReadChunkName(*first);
        ASSERT_FALSE(firstName.empty());
        for (char const* const preset : {"A", "C"})
        {
            first->SetParameter(kWet, preset[0] == 'A' ? 0.75F : 0.25F);
            std::vector<char> const chunk = first->GetChunk(false);
            std::string text(chunk.begin(), chunk.end());
            std::size_t const at = text.find("progName=\"" + firstName + "\"");
            ASSERT_NE(std::string::npos, at);
            text.replace(at, firstName.size() + 11, std::string("progName=\"") + preset + "\"");
            Vela::Testing::WriteFileText(folder / (std::string(preset) + ".preset"), text.c_str());
        }
        Vela::Testing::WriteFileText(folder / "B.preset", "plain text, no preset");
        CHostedPlugin* const plugin = Load(copy.c_str());
        ASSERT_NE(nullptr, plugin);
        plugin->SetParameter(kWet, 0.5F);

        CEditorWindow editor(*plugin);
        ASSERT_TRUE(OpenShowingTheSkin(editor));
        Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
        int const shown = window.CountShownScreenWindows();
        auto const wetIs = [&](float wet)
        { return editor.Idle(kWaitMilliseconds, [&] { return std::abs(plugin->GetParameter(kWet) - wet) < 1e-3F; }); };

        ASSERT_TRUE(Click(editor, 1, kNextPresetX, kNextPresetY));
        EXPECT_TRUE(wetIs(0.75F));
        EXPECT_EQ("A", ReadChunkName(*plugin));
        EXPECT_FALSE(editor.Idle(300, [&] { return window.CountShownScreenWindows() > shown; })) << "a box showed";

        ASSERT_TRUE(Click(editor, 1, kNextPresetX, kNextPresetY));
        bool const boxShown =
            editor.Idle(kWaitMilliseconds, [&] { return window.CountShownScreenWindows() == shown + 1; });
        EXPECT_TRUE(boxShown) << "no box showed";
        if (boxShown)
        {
            EXPECT_TRUE(window.WriteScreenPNG(testing::TempDir() + "chorus-next-broken-preset-box.png"));
            EXPECT_EQ("Load Preset Error", window.GetShownScreenWindows().back().m_Name);
            Press(editor, "Return");
        }
        ASSERT_TRUE(WaitForShown(editor, shown));
        EXPECT_EQ("A", ReadChunkName(*plugin));
        EXPECT_NEAR(0.75F, plugin->GetParameter(kWet), 1e-3F);

        ASSERT_TRUE(Click(editor, 1, kNextPresetX, kNextPresetY));
        EXPECT_TRUE(wetIs(0.25F));
        EXPECT_EQ("C", ReadChunkName(*plugin));
        editor.Close();
    }
}

// A Presets sub-menu's item chosen with the keys: from its first item ("Load..." without
// presets), that many Down, then that many Up (Down stops at "Reset Default", the last).
bool ChoosePresetsItem(CEditorWindow& editor, int shownBefore, int downs, int ups)
{
    if (!OpenMainMenu(editor, shownBefore))
        return false;
    Press(editor, "Down");
    Press(editor, "Right");
    if (!WaitForShown(editor, shownBefore + 2))
        return false;
    for (int item = 0; item < downs; ++item)
        Press(editor, "Down");
    for (int item = 0; item < ups; ++item)
        Press(editor, "Up");
    Press(editor, "Return");
    return true;
}

// What the preset file commands tell in the editor, each pictured: "Save As..." refuses a name
// too long for the folder by the letters typed and keeps its panel and the name when the folder
// went away; "Reset Default" removes the file and shows nothing.
TEST_F(ChorusPresetsMenuX11Test, ThePresetFileCommandsTellInTheEditorWhatBecameOfThem)
{
    std::vector<std::string> const copies = CopyWithTestSkin();
    for (std::size_t product = 0; product < copies.size(); ++product)
    {
        std::string const& copy = copies[product];
        SCOPED_TRACE(copy);
        std::string const edition = kChorusProducts[product].name;
        CHostedPlugin* const plugin = Load(copy.c_str());
        ASSERT_NE(nullptr, plugin);
        std::filesystem::path const folder =
            FindUserPresetsFolder(std::string(1, char(edition[0] - 'a' + 'A')) + edition.substr(1));
        ASSERT_FALSE(folder.empty());
        // A current preset named with 130 accented letters (two bytes each), which "Save As..."
        // suggests as the file's name; loaded before the editor opens, as a host loads a project.
        std::vector<char> const chunk = plugin->GetChunk(false);
        std::string state(chunk.begin(), chunk.end());
        std::string const name = ReadChunkName(*plugin);
        std::size_t const at = state.find("progName=\"" + name + "\"");
        ASSERT_NE(std::string::npos, at);
        std::string accented;
        for (int letter = 0; letter < 130; ++letter)
            accented += "\xC3\xA9";
        state.replace(at, name.size() + 11, "progName=\"" + accented + "\"");

        ASSERT_NE(0, plugin->SetChunk(std::vector<char>(state.begin(), state.end()), false));
        ASSERT_EQ(accented, ReadChunkName(*plugin));

        CEditorWindow editor(*plugin);
        ASSERT_TRUE(OpenShowingTheSkin(editor));
        Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
        int const shown = window.CountShownScreenWindows();
        auto const panelStays = [&]
        { return !editor.Idle(300, [&] { return window.CountShownScreenWindows() == shown; }); };

        ASSERT_TRUE(ChoosePresetsItem(editor, shown, 1, 0)) << "no Presets menu";
        ASSERT_TRUE(WaitForShown(editor, shown + 1)) << "no Save As panel";
        Press(editor, "Return");
        EXPECT_TRUE(panelStays());
        EXPECT_TRUE(window.WriteScreenPNG(testing::TempDir() + "chorus-" + edition + "-save-as-too-long.png"));

        // The folder goes while the panel shows it.
        std::filesystem::path const away = folder.string() + " away";
        std::filesystem::rename(folder, away);
        Press(editor, "Return");
        EXPECT_TRUE(panelStays());
        EXPECT_TRUE(window.WriteScreenPNG(testing::TempDir() + "chorus-" + edition + "-save-as-folder-gone.png"));
        Press(editor, "Escape");
        ASSERT_TRUE(WaitForShown(editor, shown));
        std::filesystem::rename(away, folder);

        ASSERT_TRUE(ChoosePresetsItem(editor, shown, 12, 1)) << "no Presets menu";
        EXPECT_TRUE(editor.Idle(kWaitMilliseconds, [&] { return ReadChunkName(*plugin) == "Default"; }));
        ASSERT_TRUE(WaitForShown(editor, shown));
        EXPECT_TRUE(editor.Idle(kWaitMilliseconds, [&] { return std::filesystem::exists(folder / "Default.preset"); }));
        ASSERT_TRUE(ChoosePresetsItem(editor, shown, 12, 0)) << "no Presets menu";
        EXPECT_TRUE(editor.Idle(kWaitMilliseconds, [&] { return ReadChunkName(*plugin) == "Untitled"; }));
        EXPECT_FALSE(std::filesystem::exists(folder / "Default.preset"));
        ASSERT_TRUE(WaitForShown(editor, shown));
        EXPECT_FALSE(editor.Idle(300, [&] { return window.CountShownScreenWindows() > shown; })) << "a box showed";
        editor.Close();
    }
}

// The full path of a file typed into the folder field of "Load..." and of the skin chooser
// ("Set Preset Skin...") chooses the file as its row in the list does.
TEST_F(ChorusPresetsMenuX11Test, AFilesPathTypedIntoTheLoadPanelOrTheSkinChooserChoosesTheFile)
{
    std::uint32_t constexpr kTypedSkinBackground = 0x602010U;
    for (std::string const& copy : CopyWithTestSkin())
    {
        SCOPED_TRACE(copy);
        std::filesystem::path const folder = std::filesystem::path(copy).parent_path() / "typed";
        std::filesystem::create_directories(folder);
        std::string const skin = folder / "Typed Skin.xml";
        Vela::Testing::WriteFileText(
            skin, "<SKIN language_version='1.9.2' width='300' height='150' background_color='#602010'/>");
        CHostedPlugin* const plugin = Load(copy.c_str());
        ASSERT_NE(nullptr, plugin);
        // A preset of the plug-in's own state, with a value and a name of its own.
        plugin->SetParameter(kWet, 0.75F);
        std::vector<char> const chunk = plugin->GetChunk(false);
        std::string state(chunk.begin(), chunk.end());
        std::string const name = ReadChunkName(*plugin);
        std::size_t const at = state.find("progName=\"" + name + "\"");
        ASSERT_NE(std::string::npos, at);
        state.replace(at, name.size() + 11, "progName=\"Typed\"");
        std::string const preset = folder / "Typed_Preset.preset";
        Vela::Testing::WriteFileText(preset, state.c_str());
        plugin->SetParameter(kWet, 0.25F);

        CEditorWindow editor(*plugin);
        ASSERT_TRUE(OpenShowingTheSkin(editor));
        int const shown = editor.GetWindow()->CountShownScreenWindows();
        ASSERT_TRUE(OpenLoadPresetPanel(editor, shown));
        ASSERT_TRUE(EnterPathInFilePanel(editor, preset));
        EXPECT_TRUE(WaitForShown(editor, shown)) << "the panel stayed";
        EXPECT_TRUE(
            editor.Idle(kWaitMilliseconds, [&] { return std::abs(plugin->GetParameter(kWet) - 0.75F) < 1e-3F; }));
        EXPECT_EQ("Typed", ReadChunkName(*plugin));

        // "Set Preset Skin...", after "Presets" and a separator.
        ASSERT_TRUE(OpenMainMenu(editor, shown));
        Press(editor, "Down");
        Press(editor, "Down");
        ASSERT_TRUE(ChooseItemOpeningAWindow(editor, shown)) << "no skin chooser showed";
        ASSERT_TRUE(EnterPathInFilePanel(editor, skin));
        EXPECT_TRUE(WaitForShown(editor, shown)) << "the panel stayed";
        EXPECT_TRUE(WaitForPixel(editor, 150, 140, kTypedSkinBackground));
        editor.Close();
    }
}
}
}
