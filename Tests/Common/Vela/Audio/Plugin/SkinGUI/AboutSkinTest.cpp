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

TEST_F(AboutSkinTest, TheInstalledAboutSkinShowsTheProductsTextsAloneAndClosesOnItsButton)
{
    struct Case
    {
        char const* dataFolder;
        char const* name;
        char const* rights;
        char const* comment;
    };
    Case const cases[] = {
        // As the products describe themselves: no rights notice, no comment.
        {VELA_CHORUS_STEREO_DATA, "Harrow's Chorus 4 (Stereo)", "", ""},
        {VELA_CHORUS_MONO_DATA, "Harrow's Chorus 4 (Mono)", "(c) Harrow Audio", "A classic chorus."},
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
        EXPECT_EQ(Vela::Core::C2DSize(320, 180), dialog.GetContentWidget()->GetSize());

        // The four texts as they are, nothing around them and no other label.
        std::vector<std::string> labels;
        FindLabels(dialog.GetSkinWindow(), labels);
        EXPECT_EQ((std::vector<std::string>{c.name, "4.1", c.rights, c.comment}), labels);
        for (std::string const& label : labels)
            EXPECT_EQ(std::string::npos, label.find("Copyright")) << label;

        // The button at the middle of the bottom row closes the box.
        Platform::Cocoa::CMemorySurface* const surface = m_WindowSystem->GetTopLevelSurfaces().back();
        Vela::Core::C2DPoint const button(160, 180 - 24);
        using Vela::Audio::Plugin::Testing::CUserInput;
        CUserInput::Deliver(*surface, Platform::Cocoa::InputKind::PointerMotion, button);
        CUserInput::ClickOn(*surface, button);
        Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        EXPECT_FALSE(dialog.IsCreated());
    }
}
}
}
