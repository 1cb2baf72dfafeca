#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Support/FileText.h"

#include "SkinGUIFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
// An item as "title", with " [x]" when checked, " (off)" when disabled and " >n" for a
// sub-menu of n items; "-" for a separator.
std::vector<std::string> Items(Platform::Cocoa::MenuRecord const& menu)
{
    std::vector<std::string> items;
    for (Platform::Cocoa::MenuItemRecord const& item : menu.m_Items)
    {
        if (item.m_Separator)
        {
            items.push_back("-");
            continue;
        }
        std::string text = item.m_Title;
        if (item.m_State != 0)
            text += " [x]";
        if (!item.m_Enabled)
            text += " (off)";
        if (item.m_HasSubmenu)
            text += " >" + std::to_string(item.m_Submenu.size());
        items.push_back(text);
    }
    return items;
}

using SkinGUIMainMenuTest = Vela::Audio::Plugin::Testing::CSkinGUIFixture;

TEST_F(SkinGUIMainMenuTest, TheMenuShowsWhatTheConnectionAndTheDataFolderOffer)
{
    struct Case
    {
        char const* name;
        bool presets;
        bool history;
        bool extras;
        bool presetSkin;
        // The data folder's "webSite".
        char const* webSite;
        std::vector<std::string> items;
    };
    Case const cases[] = {
        // The presets menu without presets and plug-in state: "(None)" and a separator.
        {"everything",
         true,
         true,
         true,
         false,
         "https://example.org/",
         {"Presets >2", "-", "Set Preset Skin...", "Use Global Skin [x] (off)", "-", "Undo", "Redo (off)", "-",
          "Preset Settings...", "Global Settings...", "-", "User Manual", "Check for Updates", "Get More Skins", "-",
          "Legal Information", "About"}},
        // The separators around the absent undo and redo items stay; the web pages' group goes
        // with its separator.
        {"nothing",
         false,
         false,
         false,
         false,
         "",
         {"Set Preset Skin...", "Use Global Skin [x] (off)", "-", "-", "Preset Settings...", "Global Settings...", "-",
          "About"}},
        // Only web addresses count.
        {"an ftp site",
         false,
         false,
         false,
         false,
         "ftp://x/",
         {"Set Preset Skin...", "Use Global Skin [x] (off)", "-", "-", "Preset Settings...", "Global Settings...", "-",
          "About"}},
        {"the manual without a web site",
         false,
         false,
         true,
         false,
         "",
         {"Set Preset Skin...", "Use Global Skin [x] (off)", "-", "-", "Preset Settings...", "Global Settings...", "-",
          "User Manual", "-", "Legal Information", "About"}},
        {"the preset's own skin",
         false,
         false,
         false,
         true,
         "https://example.org/",
         {"Set Preset Skin...", "Use Global Skin", "-", "-", "Preset Settings...", "Global Settings...", "-",
          "Check for Updates", "Get More Skins", "-", "About"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine.connections.presetsManager = c.presets ? &engine.presets : nullptr;
        engine.connections.historyManager = c.history ? &engine.history : nullptr;
        std::filesystem::remove_all(engine.folder / "Legal");
        std::filesystem::remove(engine.folder / "manual.pdf");
        if (c.extras)
        {
            Vela::Testing::WriteFileText(engine.folder / "manual.pdf", "%PDF");
            std::filesystem::create_directory(engine.folder / "Legal");
        }
        engine.SetWebSite(c.webSite);
        OpenEditor();
        if (c.presetSkin)
            ChoosePresetSkin(engine.goodSkin);
        windowSystem->SetPointerPosition({321, 123});

        gui.OpenMenu();

        Vela::Audio::Plugin::Testing::Pump();
        std::vector<Platform::Cocoa::MenuRecord> const& menus = windowSystem->GetMenus().GetRecords();
        ASSERT_EQ(1u, menus.size());
        EXPECT_EQ(c.items, Items(menus[0]));
        EXPECT_EQ(321, menus[0].m_Position.m_X);
        EXPECT_EQ(123, menus[0].m_Position.m_Y);
        gui.Close();
    }
}

TEST_F(SkinGUIMainMenuTest, TheMenuReturnsAtOnceAndRunsTheChosenCommandWhenItCloses)
{
    OpenEditor();
    windowSystem->GetMenus().Choose({5});
    gui.OpenMenu();
    EXPECT_TRUE(windowSystem->GetMenus().GetRecords().empty());
    // A second menu waits for none: the open one goes on.
    gui.OpenPresetsMenu();
    Vela::Audio::Plugin::Testing::Pump();
    ASSERT_EQ(1u, windowSystem->GetMenus().GetRecords().size());
    ASSERT_EQ(Platform::Cocoa::MenuOutcome::Chosen, windowSystem->GetMenus().GetRecords().at(0).m_Outcome);
    // Undo is a deferred action: the menu's item posted it.
    EXPECT_EQ(0, engine.history.undoes);
    Vela::Audio::Plugin::Testing::Pump();
    EXPECT_EQ(1, engine.history.undoes);
}

TEST_F(SkinGUIMainMenuTest, TheSkinsBackgroundOpensTheMenuOnTheGUIThread)
{
    OpenEditor();
    gui.m_OpenMenuAction.Execute();
    EXPECT_TRUE(windowSystem->GetMenus().GetRecords().empty());
    // The deferred action opens the menu, which the script answers at the next pass.
    Vela::Audio::Plugin::Testing::Pump();
    Vela::Audio::Plugin::Testing::Pump();
    EXPECT_EQ(1u, windowSystem->GetMenus().GetRecords().size());
}

// The menu's items belong to the editor of one connection: a new one closes the menu unchosen.
TEST_F(SkinGUIMainMenuTest, ANewConnectionWhileTheMenuIsOpenClosesItWithoutItsChoice)
{
    OpenEditor();
    // "Undo", had the menu stayed.
    windowSystem->GetMenus().Choose({5});
    gui.OpenMenu();
    gui.SetConnections(nullptr);
    Vela::Audio::Plugin::Testing::Pump();
    Vela::Audio::Plugin::Testing::Pump();
    ASSERT_EQ(Platform::Cocoa::MenuOutcome::Cancelled, windowSystem->GetMenus().GetRecords().at(0).m_Outcome);
    EXPECT_EQ(0, engine.history.undoes);
}
}
}
