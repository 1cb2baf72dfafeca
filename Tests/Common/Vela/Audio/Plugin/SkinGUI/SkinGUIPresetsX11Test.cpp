// The presets menu under X11, chosen by the user's pointer through XTEST.
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "SkinGUIPresetFakes.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Last: Xlib's macros would rename the framework's names.
#include "SkinGUIX11Fixture.h"

namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunUntilTrue;

class SkinGUIPresetsX11Test : public Vela::Audio::Plugin::Testing::CSkinGUIX11Fixture
{
protected:
    // The shown menu windows, in the order the window system stacks them.
    std::vector<Window> MenuWindows() const
    {
        std::vector<Window> menus;
        for (Window window : m_Host->GetChildren(DefaultRootWindow(m_Display)))
        {
            XWindowAttributes const attributes = m_Host->GetAttributes(window);
            if (attributes.override_redirect && attributes.map_state == IsViewable &&
                m_Host->ReadPixel(window, 4, 2) == kMenuBackground)
                menus.push_back(window);
        }
        return menus;
    }
    // Moves the pointer to the middle of the row's title.
    void PointAtRow(Window menu, int row)
    {
        XWindowAttributes const geometry = m_Host->GetAttributes(menu);
        MovePointer(geometry.x + 40, geometry.y + kMenuMargin + row * kItemHeight + kItemHeight / 2);
    }

    // The dark pixels of a check mark in the row's check column.
    int CheckMarkPixels(Window menu, int row) const
    {
        int dark = 0;
        int const top = kMenuMargin + row * kItemHeight;
        for (int y = top; y < top + kItemHeight; ++y)
            for (int x = 5; x < 20; ++x)
                dark += (m_Host->ReadPixel(menu, x, y) & 0xFFU) < 0x80U ? 1 : 0;
        return dark;
    }

    // Opens the main menu with a right click at the pointer and runs the step on each pass of
    // the menus' loop until it returns true; the click ends once clicked is set and the menus
    // are gone.
    void RunWhileRightClickMenusTrack(bool const& clicked, std::function<bool()> step)
    {
        RunWhileMenuTracks(
            [&]
            {
                for (Bool const press : {True, False})
                    XTestFakeButtonEvent(m_Display, 3, press, CurrentTime);
                XSync(m_Display, False);
                RunUntilTrue([&] { return clicked && MenuWindows().empty(); });
            },
            std::move(step));
    }

    Vela::Audio::Plugin::Testing::CListPresets m_Presets;
};

TEST_F(SkinGUIPresetsX11Test, ARightClickThenPresetsThenAUserPresetAppliesIt)
{
    if (!IsReady())
        return;
    m_Presets.AddUser("Mine");
    m_Engine.connections.presetsManager = &m_Presets;
    Vela::Audio::Plugin::Testing::CTestSkinGUI gui;
    ASSERT_TRUE(OpenEditor(gui));
    ASSERT_TRUE(PointIntoEditor());

    // The main menu's first row is "Presets"; its sub-menu's first row the user preset.
    Window mainMenu = None;
    bool clicked = false;
    RunWhileRightClickMenusTrack(
        clicked,
        [&]
        {
            std::vector<Window> const menus = MenuWindows();
            if (mainMenu == None)
            {
                if (menus.size() != 1)
                    return false;
                mainMenu = menus[0];
                PointAtRow(mainMenu, 0);
                return false;
            }
            auto const subMenu = std::find_if(menus.begin(), menus.end(), [&](Window w) { return w != mainMenu; });
            if (subMenu == menus.end())
                return false;
            EXPECT_TRUE(m_Host->WritePicture(*subMenu, testing::TempDir() + "x11-plugin-presets-menu.png"));
            PointAtRow(*subMenu, 0);
            Platform::Cocoa::Testing::RunPasses(2);
            Click();
            clicked = true;
            return true;
        });
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(RunUntilTrue([&] { return MenuWindows().empty(); }));
    EXPECT_EQ((std::vector<std::string>{"refresh", "apply Mine"}), m_Presets.log);
    gui.SetConnections(nullptr);
    gui.Close();
}

TEST_F(SkinGUIPresetsX11Test, TheLoadedFactoryPresetIsTickedInTheFactorySubMenu)
{
    if (!IsReady())
        return;
    for (char const* name : {"Classic Chorus", "Deep Vibrato", "Slow Shimmer", "Subtle Doubling", "Wide Ensemble"})
        m_Presets.AddFactory(name);
    m_Presets.currentName = "Slow Shimmer";
    m_Engine.connections.presetsManager = &m_Presets;
    Vela::Audio::Plugin::Testing::CTestSkinGUI gui;
    ASSERT_TRUE(OpenEditor(gui));
    ASSERT_TRUE(PointIntoEditor());

    // Main menu, its "Presets", that sub-menu's "Factory Presets", then the factory presets.
    std::vector<Window> opened;
    std::vector<int> ticks;
    bool clicked = false;
    RunWhileRightClickMenusTrack(
        clicked,
        [&]
        {
            for (Window const menu : MenuWindows())
            {
                if (std::find(opened.begin(), opened.end(), menu) != opened.end())
                    continue;
                opened.push_back(menu);
                if (opened.size() < 3)
                {
                    PointAtRow(menu, 0);
                    return false;
                }
                // Drawn: MenuWindows knows a menu by its painted background.
                Platform::Cocoa::Testing::RunPasses(2);
                EXPECT_TRUE(m_Host->WritePicture(menu, testing::TempDir() + "x11-plugin-factory-presets-menu.png"));
                for (int row = 0; row < 5; ++row)
                    ticks.push_back(CheckMarkPixels(menu, row));
                PointAtRow(menu, 2);
                Platform::Cocoa::Testing::RunPasses(2);
                Click();
                clicked = true;
                return true;
            }
            return false;
        });
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(RunUntilTrue([&] { return MenuWindows().empty(); }));
    ASSERT_EQ(5u, ticks.size());
    for (int row = 0; row < 5; ++row)
    {
        SCOPED_TRACE(row);
        if (row == 2)
            EXPECT_LT(10, ticks[std::size_t(row)]);
        else
            EXPECT_EQ(0, ticks[std::size_t(row)]);
    }
    EXPECT_EQ((std::vector<std::string>{"refresh", "apply Slow Shimmer"}), m_Presets.log);
    gui.SetConnections(nullptr);
    gui.Close();
}
}
}
