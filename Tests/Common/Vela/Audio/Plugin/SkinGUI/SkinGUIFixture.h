#pragma once

#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include "SkinGUIFakes.h"
#include "SkinGUIHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vela::Audio::Plugin::Testing
{
// A GUI connected to the fake engine with its skin file dialog scripted and the skin window's
// parse reports off, so that the boxes a test sees are the GUI's own; a host window to open
// it in.
class CSkinGUIFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, windowSystem);
        gui.GetSkinWindow().SetShowReport(false);
        chooser.InstallIn(gui, windowSystem);
    }
    void TearDown() override
    {
        // Nothing posted stays behind for the next test or the process's exit.
        Pump();
        windowSystem->ResetAlerts();
        windowSystem->GetMenus().Reset();
    }

    // Connects and opens the editor, then forgets what opening it showed.
    void OpenEditor()
    {
        gui.SetConnections(&engine.connections);
        ASSERT_TRUE(gui.Open(host.GetView()));
        ForgetRecords();
    }

    // The file becomes the preset's own skin through the main menu's "Set Preset Skin...".
    void ChoosePresetSkin(std::string const& path)
    {
        windowSystem->GetMenus().Choose({engine.connections.presetsManager != nullptr ? 2 : 0});
        chooser.answers.push_back(path);
        gui.OpenMenu();
        Vela::Audio::Plugin::Testing::Pump();
        ASSERT_FALSE(gui.GetSkinLoader().IsGlobalSkinUsed());
        ASSERT_EQ(path, CurrentSkin());
        ForgetRecords();
    }

    std::string CurrentSkin() { return gui.GetSkinLoader().GetCurrentSkinFile().GetString(); }

    void ForgetRecords()
    {
        windowSystem->ResetAlerts();
        windowSystem->GetMenus().Reset();
        chooser.asked.clear();
        chooser.boxesBefore.clear();
    }

    // The message boxes ("title: text") and skin file dialogs ("dialog: title") in the order
    // they showed.
    std::vector<std::string> Shown() const
    {
        std::vector<Platform::Cocoa::AlertRecord> const& alerts = windowSystem->GetAlerts();
        std::vector<std::string> shown;
        std::size_t box = 0;
        auto const showBoxesUpTo = [&](std::size_t end)
        {
            for (; box < end && box < alerts.size(); ++box)
                shown.push_back(alerts[box].m_Content.m_MessageText + ": " + alerts[box].m_Content.m_InformativeText);
        };
        for (std::size_t dialog = 0; dialog < chooser.asked.size(); ++dialog)
        {
            showBoxesUpTo(chooser.boxesBefore[dialog]);
            shown.push_back("dialog: " + chooser.asked[dialog].title);
        }
        showBoxesUpTo(alerts.size());
        return shown;
    }

    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    GUI::OSXGUIUtils::CAutoreleasePool const pool;
    CHostWindow host{100.0};
    CFakeEngine engine;
    CTestSkinGUI gui;
    CScriptedFileChooser chooser;
};

// The texts of the GUI's skin boxes as Shown lists them, titled with their kind.
inline std::string const kCouldNotLoadSkin = "Error: Could not load skin. Please choose a valid skin file.";
inline std::string const kLoadingGlobalSkin = "Information: Loading global skin.";
inline std::string const kCouldNotLoadGlobalSkin =
    "Error: Could not load global skin. Loading factory default skin instead.";
inline std::string const kCouldNotLoadFactorySkin =
    "Error: Could not load factory default skin. Please reinstall the software.";
}
