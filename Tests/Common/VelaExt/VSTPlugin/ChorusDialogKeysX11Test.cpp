// The built chorus plug-ins' settings dialogs worked with the keys alone, and their Presets
// menu with a long preset name, in X11 windows of the test host, as a person meets them.
#include "CChorusEditorX11Fixture.h"
#include "ChorusProducts.h"

#include "Support/FileText.h"
#include "VSTTestHost/CEditorWindow.h"

#include <gtest/gtest.h>

#include <cmath>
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

// "Preset Settings..." and "Global Settings...", counted from the main menu's end (the data
// folder has no manual and the product no web site).
int constexpr kPresetSettingsFromEnd = 4;
int constexpr kGlobalSettingsFromEnd = 3;

// The refresh rate that the global settings file holds; -1 without the file or the value.
double ReadSavedRefreshRate()
{
    for (auto const& entry : std::filesystem::recursive_directory_iterator(std::getenv("HOME")))
    {
        if (entry.path().filename() != "global.pref")
            continue;
        std::string const text = Vela::Testing::ReadFileText(entry.path().string());
        std::string const key = "outputRefreshRate=\"";
        std::size_t const at = text.find(key);
        if (at != std::string::npos)
            return std::strtod(text.c_str() + at + key.size(), nullptr);
    }
    return -1.0;
}

// The preset's state: the effect's chunk under another name.
std::string MakePresetText(CHostedPlugin& plugin, std::string const& name)
{
    std::vector<char> const chunk = plugin.GetChunk(false);
    std::string state(chunk.begin(), chunk.end());
    std::string const key = "progName=\"";
    std::size_t const start = state.find(key);
    if (start == std::string::npos)
        return {};
    std::size_t const end = state.find('"', start + key.size());
    state.replace(start + key.size(), end - start - key.size(), name);
    return state;
}

class ChorusDialogKeysX11Test : public CChorusEditorX11Fixture
{
};

bool Overlap(CScreenRect const& first, CScreenRect const& second)
{
    return first.m_X < second.m_X + second.m_Width && second.m_X < first.m_X + first.m_Width &&
           first.m_Y < second.m_Y + second.m_Height && second.m_Y < first.m_Y + first.m_Height;
}

// "Preset Settings..." opens with the keys on its row of tabs, where Right shows "Control
// Input" and Left "General" again; Tab goes on to "Use global skin", then (the preset uses the
// global skin, so the path and "Browse..." take no keys) to "Ok" and "Cancel", which Space
// presses. In "Global Settings..." Tab goes from the tabs past the path and "Browse..." to the
// refresh rate, and Return after a new rate presses "Ok", which saves it.
TEST_F(ChorusDialogKeysX11Test, TabReachesTheButtonsAndReturnPressesOkInBothSettingsDialogs)
{
    double rate = 7.0;
    for (std::string const& copy : CopyWithTestSkin())
    {
        SCOPED_TRACE(copy);
        CHostedPlugin* const plugin = Load(copy.c_str());
        ASSERT_NE(nullptr, plugin);
        CEditorWindow editor(*plugin);
        ASSERT_TRUE(OpenShowingTheSkin(editor));
        Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
        int const shown = window.CountShownScreenWindows();

        ASSERT_TRUE(OpenMainMenuItem(editor, shown, kPresetSettingsFromEnd));
        Press(editor, "Right");
        EXPECT_TRUE(window.WriteScreenPNG(testing::TempDir() + "chorus-preset-settings-control-input.png"));
        Press(editor, "Left");
        for (int press = 0; press < 3; ++press)
            Press(editor, "Tab");
        EXPECT_TRUE(window.WriteScreenPNG(testing::TempDir() + "chorus-preset-settings-cancel-focused-screen.png"));
        Press(editor, "space");
        EXPECT_TRUE(WaitForShown(editor, shown)) << "Tab did not reach \"Cancel\"";

        ASSERT_TRUE(OpenMainMenuItem(editor, shown, kGlobalSettingsFromEnd));
        for (int press = 0; press < 3; ++press)
            Press(editor, "Tab");
        window.SetKey("Control_L", true);
        Press(editor, "a");
        window.SetKey("Control_L", false);
        std::string const typed = std::to_string(static_cast<int>(rate));
        Press(editor, typed.c_str());
        Press(editor, "Return");
        EXPECT_TRUE(WaitForShown(editor, shown)) << "Return did not press \"Ok\"";
        EXPECT_TRUE(editor.Idle(kWaitMilliseconds, [rate] { return ReadSavedRefreshRate() == rate; }))
            << "the typed rate was not saved: " << ReadSavedRefreshRate();
        rate += 1.0;
        editor.Close();
    }
}

// A user preset named with 120 letters: the Presets menu opens beside the main menu, wholly on
// the screen, its long item shortened, and choosing it loads that preset.
TEST_F(ChorusDialogKeysX11Test, APresetsMenuWithALongPresetNameStaysBesideTheMainMenuAndLoadsIt)
{
    std::string name = "A preset with a name far longer than any menu shows whole ";
    while (name.size() < 120)
        name += "on and on ";
    name.resize(117);
    name += "end";
    for (std::string const& copy : CopyWithTestSkin())
    {
        SCOPED_TRACE(copy);
        // The first effect makes the user's presets folder and gives the preset's state.
        CHostedPlugin* const first = Load(copy.c_str());
        ASSERT_NE(nullptr, first);
        first->SetParameter(kWet, 0.75F);
        std::string const preset = MakePresetText(*first, name);
        ASSERT_FALSE(preset.empty());
        int presetFolders = 0;
        for (auto const& entry : std::filesystem::recursive_directory_iterator(std::getenv("HOME")))
        {
            if (entry.is_directory() && entry.path().filename() == "Presets")
            {
                Vela::Testing::WriteFileText((entry.path() / (name + ".preset")).string(), preset);
                ++presetFolders;
            }
        }
        ASSERT_GT(presetFolders, 0);
        CHostedPlugin* const plugin = Load(copy.c_str());
        ASSERT_NE(nullptr, plugin);
        plugin->SetParameter(kWet, 0.25F);
        CEditorWindow editor(*plugin);
        ASSERT_TRUE(OpenShowingTheSkin(editor));
        Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
        int const shown = window.CountShownScreenWindows();
        // The host's window in the screen's middle: the menu is too wide for either side of the
        // main menu.
        window.Move(window.GetScreenWidth() / 2 - 200, 0);
        editor.Idle(100);

        // Without factory presets, the user's preset is the sub-menu's first item.
        ASSERT_TRUE(OpenMainMenu(editor, shown));
        Press(editor, "Down");
        Press(editor, "Right");
        ASSERT_TRUE(WaitForShown(editor, shown + 2));
        EXPECT_TRUE(window.WriteScreenPNG(testing::TempDir() + "chorus-presets-menu-long-name.png"));
        std::vector<Platform::HostWindow::CScreenWindow> const windows = window.GetShownScreenWindows();
        CScreenRect const mainMenu = windows[windows.size() - 2].m_Rect;
        CScreenRect const presetsMenu = windows.back().m_Rect;
        EXPECT_FALSE(Overlap(mainMenu, presetsMenu));
        EXPECT_TRUE(presetsMenu.m_X == mainMenu.m_X + mainMenu.m_Width ||
                    presetsMenu.m_X + presetsMenu.m_Width == mainMenu.m_X)
            << "not beside the main menu";
        EXPECT_GE(presetsMenu.m_X, 0);
        EXPECT_LE(presetsMenu.m_X + presetsMenu.m_Width, window.GetScreenWidth());

        Press(editor, "Return");
        EXPECT_TRUE(WaitForShown(editor, shown));
        EXPECT_TRUE(
            editor.Idle(kWaitMilliseconds, [&] { return std::abs(plugin->GetParameter(kWet) - 0.75F) < 1e-3F; }));
        editor.Close();
    }
}
}
}
