// The chorus products' about skin, as the build writes it into their data folders, shown by
// the about dialog in the in-memory window system.
#include "Platform/Cocoa/RunLoop.h"
#include "Support/TestWindowSystem.h"
#include "Support/WidgetLabels.h"
#include "Vela/AppEngine/SkinUI/CGUISkinAboutDialog.h"
#include "Vela/DataModel/Objects/CProductInfo.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include "ControlSetupTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::AppEngine::CGUISkinAboutDialog;
using Vela::Testing::FindLabels;

class AboutSkinTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, m_WindowSystem);
        m_WindowSystem->ResetAlerts();
    }
    void TearDown() override
    {
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        m_WindowSystem->ResetAlerts();
    }

    Platform::Cocoa::CMemoryWindowSystem* const m_WindowSystem = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
};

TEST_F(AboutSkinTest, TheInstalledAboutSkinShowsTheProductsTextsInABoxOfTheirSizeAndClosesOnItsButton)
{
    struct Case
    {
        char const* dataFolder;
        char const* name;
        char const* rights;
        char const* comment;
        // The box's height: its column of texts, margins and button, and nothing more.
        int minHeight;
        int maxHeight;
    };
    char const* const rights = "\xC2\xA9 2026 Harrow Audio. MIT License.";
    char const* const comment = "A classic chorus, from a subtle doubling to a deep vibrato.";
    Case const cases[] = {
        // As the products describe themselves.
        {VELA_CHORUS_STEREO_DATA, "Harrow's Chorus 4 (Stereo)", rights, comment, 150, 200},
        // A product without the two: the box shrinks to the rest.
        {VELA_CHORUS_MONO_DATA, "Harrow's Chorus 4 (Mono)", "", "", 110, 175},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGUISkinAboutDialog dialog((std::string(c.dataFolder) + "/About/about.xml").c_str());
        dialog.Show(false);
        dialog.SetProductInfo(
            Vela::DataModel::Objects::CProductInfo("Harrow Audio", c.name, "4.1", c.rights, c.comment));
        // What the plug-in GUI hands the dialog besides.
        dialog.SetSkinVariable("SKIN_NAME", "Factory Default");
        dialog.SetSkinVariable("SKIN_AUTHOR", "Unknown");
        dialog.SetSkinVariable("SKIN_ENGINE_VERSION", "1.9.2");
        ASSERT_TRUE(dialog.CreateInNativeParent(nullptr));
        dialog.Show(true);
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        // Neither an error nor a warning: no report.
        EXPECT_TRUE(m_WindowSystem->GetAlerts().empty());
        Vela::Core::C2DSize const size = dialog.GetContentWidget()->GetSize();
        // The skin's column and the box's own frame around it.
        int constexpr frame = CGUISkinAboutDialog::kFrameWidth;
        EXPECT_EQ(400 + 2 * frame, size.GetWidth());
        EXPECT_LE(c.minHeight, size.GetHeight());
        EXPECT_GE(c.maxHeight, size.GetHeight());

        // The name, the version with the maker, the comment and the rights line, and no other
        // label.
        std::vector<std::string> labels;
        FindLabels(dialog.GetSkinWindow(), labels);
        EXPECT_EQ((std::vector<std::string>{c.name, "Version 4.1 by Harrow Audio", c.comment, c.rights}), labels);

        // The button at the middle of the bottom, above the margin of 16, closes the box.
        Platform::Cocoa::CMemorySurface* const surface = m_WindowSystem->GetTopLevelSurfaces().back();
        Vela::Core::C2DPoint const button(frame + 200, size.GetHeight() - frame - 16 - 16);
        using Vela::Audio::Plugin::Testing::CUserInput;
        CUserInput::Deliver(*surface, Platform::Cocoa::InputKind::PointerMotion, button);
        CUserInput::ClickOn(*surface, button);
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        EXPECT_FALSE(dialog.IsCreated());
    }
}
}
}
