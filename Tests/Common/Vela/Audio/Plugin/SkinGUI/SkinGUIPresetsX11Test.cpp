// The presets menu under X11, chosen by the user's pointer through XTEST.
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "SkinGUIPresetFakes.h"

#include <algorithm>
#include <string>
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
    RunWhileMenuTracks(
        [&]
        {
            for (Bool const press : {True, False})
                XTestFakeButtonEvent(m_Display, 3, press, CurrentTime);
            XSync(m_Display, False);
            RunUntilTrue([&] { return clicked && MenuWindows().empty(); });
        },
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
}
}
