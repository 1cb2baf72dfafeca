// The skin chooser of "Set Preset Skin..." under X11: a file panel that lets the host's calls
// return while it shows, answered by the user's keys through XTEST.
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Platform/Cocoa/FilePanel.h"
#include "Support/FileText.h"
#include "Vela/Serialization/CMemDataObject.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// Last: Xlib's macros would rename the framework's names.
#include "SkinGUIX11Fixture.h"

#include <X11/Xatom.h>

namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunUntilTrue;

std::string SkinOfWidth(int width)
{
    return "<SKIN width='" + std::to_string(width) + "' height='60'/>";
}

class SkinGUISkinChoiceX11Test : public Vela::Audio::Plugin::Testing::CSkinGUIX11Fixture
{
protected:
    void SetUp() override
    {
        CSkinGUIX11Fixture::SetUp();
        std::filesystem::create_directory(m_Engine.folder / "Skins/Mine");
        Vela::Testing::WriteFileText(m_Shown, SkinOfWidth(120));
        Vela::Testing::WriteFileText(m_Other, SkinOfWidth(160));
        m_Engine.settings.SetSkinFile(m_Shown.c_str());
    }

    // "Set Preset Skin..." clicked in the main menu (under "Presets" and a separator); true once
    // the chooser's panel shows, drawn.
    bool OpenSkinChooser(Vela::Audio::Plugin::Testing::CTestSkinGUI& gui)
    {
        int const rowMiddle = kMenuMargin + kItemHeight + kSeparatorHeight + kItemHeight / 2;
        ClickMainMenuRow(gui, rowMiddle);
        return RunUntilTrue(
            [this]
            {
                Window const panel = FindPanel();
                return panel != None &&
                       IsNear(m_Host->ReadPixel(panel, 2, 2), Platform::Cocoa::kFilePanelBackgroundColour);
            });
    }

    // The shown dialog window, None while none shows.
    Window FindPanel() const
    {
        for (Window const window : GetOurTopLevels())
            if (m_Host->GetProperty(window, "_NET_WM_WINDOW_TYPE", XA_ATOM) ==
                    std::vector<unsigned long>{m_Host->GetAtom("_NET_WM_WINDOW_TYPE_DIALOG")} &&
                m_Host->GetAttributes(window).map_state == IsViewable)
                return window;
        return None;
    }

    // Each channel within two steps: the panel's background is drawn through a gradient.
    static bool IsNear(std::uint32_t pixel, std::uint32_t colour)
    {
        for (unsigned shift = 0; shift < 24; shift += 8)
            if (std::abs(int((pixel >> shift) & 0xFFU) - int((colour >> shift) & 0xFFU)) > 2)
                return false;
        return true;
    }

    std::string const m_Shown = m_Engine.folder / "Skins/Mine/a.xml";
    std::string const m_Other = m_Engine.folder / "Skins/Mine/b.xml";
};

TEST_F(SkinGUISkinChoiceX11Test, TheHostsCallsReturnWhileTheChooserShowsAndTheChosenSkinAppliesWhenAnswered)
{
    if (!IsReady())
        return;
    Vela::Audio::Plugin::Testing::CTestSkinGUI gui;
    ASSERT_TRUE(OpenEditor(gui));
    ASSERT_EQ(120, gui.GetSize().GetWidth());
    ASSERT_TRUE(PointIntoEditor());
    ASSERT_TRUE(OpenSkinChooser(gui));

    // The host's calls run on this thread while the panel shows: a state save, a size, idle.
    Vela::Serialization::CMemDataObject state;
    EXPECT_TRUE(gui.SerializeTo(state));
    EXPECT_EQ(120, gui.GetSize().GetWidth());
    Platform::Cocoa::Testing::RunPasses(5);
    Window const panel = FindPanel();
    ASSERT_NE(None, panel);
    EXPECT_TRUE(m_Host->WritePicture(panel, testing::TempDir() + "x11-plugin-skin-chooser.png"));
    EXPECT_TRUE(gui.GetSkinLoader().IsGlobalSkinUsed());

    // The panel starts at the shown skin; the next file is the other skin.
    PressKey(XK_Down);
    PressKey(XK_Return);
    EXPECT_TRUE(RunUntilTrue([&] { return FindPanel() == None && gui.GetSize().GetWidth() == 160; }));
    EXPECT_FALSE(gui.GetSkinLoader().IsGlobalSkinUsed());
    EXPECT_EQ(m_Other, gui.GetSkinLoader().GetCurrentSkinFile().GetString());
    EXPECT_TRUE(gui.GetPresetStatus().IsChanged());
    gui.Close();
}

TEST_F(SkinGUISkinChoiceX11Test, TheChooserClosesWithTheEditorOrThePlugIn)
{
    if (!IsReady())
        return;
    for (bool const pluginGoes : {false, true})
    {
        SCOPED_TRACE(pluginGoes ? "the plug-in goes" : "the editor closes");
        auto gui = std::make_unique<Vela::Audio::Plugin::Testing::CTestSkinGUI>();
        ASSERT_TRUE(OpenEditor(*gui));
        ASSERT_TRUE(PointIntoEditor());
        std::size_t const windows = GetOurTopLevels().size();
        ASSERT_TRUE(OpenSkinChooser(*gui));
        if (pluginGoes)
            gui.reset();
        else
            gui->Close();
        EXPECT_TRUE(RunUntilTrue([this] { return FindPanel() == None; }));
        EXPECT_EQ(windows, GetOurTopLevels().size());
        if (gui != nullptr)
        {
            EXPECT_EQ(m_Shown, gui->GetSkinLoader().GetCurrentSkinFile().GetString());
            EXPECT_FALSE(gui->GetPresetStatus().IsChanged());
        }
    }
}
}
}
