#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/Graphics/CColorDrawer.h"

#include "SkinGUIFakes.h"

// Last: Xlib's macros would rename the framework's names.
#include "Support/X11TestHost.h"

namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunUntilTrue;

std::uint32_t constexpr kTeal = 0x208080U;
// The host's parent window where no view of the editor lies.
std::uint32_t constexpr kHostGrey = 0x404040U;

// The GUI connected to the fake engine, opened by the test in the test host's parent window.
class CAudioPluginSkinGUIX11Test : public Platform::Cocoa::Testing::X11EditorTest
{
protected:
    std::uint32_t ParentPixel(int x, int y) const { return m_Host->ReadPixel(m_Host->GetParent(), x, y); }

    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    Vela::Audio::Plugin::Testing::CFakeEngine m_Engine;
};

TEST_F(CAudioPluginSkinGUIX11Test, TheEditorShowsTheSkinInTheHostsWindowOnlyWhileShownAndOpen)
{
    if (!IsReady())
        return;
    Vela::Audio::Plugin::Testing::CTestSkinGUI gui;
    gui.SetConnections(&m_Engine.connections);
    gui.GetSkinWindow().SetBackground(
        std::make_unique<Vela::Graphics::CColorDrawer>(Vela::Graphics::CRGBColor(32, 128, 128), true));
    ASSERT_TRUE(gui.Open(m_HostView));
    gui.SetRectangle({0, 0, 200, 120});
    Platform::Cocoa::Testing::RunPasses(5);
    EXPECT_EQ(kHostGrey, ParentPixel(100, 60)) << "hidden until shown";

    gui.Show(true);
    ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(100, 60) == kTeal; }));
    struct Case
    {
        int x;
        int y;
        std::uint32_t colour;
    };
    Case const cases[] = {
        {0, 0, kTeal},        {199, 0, kTeal},       {0, 119, kTeal},       {199, 119, kTeal},
        {200, 60, kHostGrey}, {100, 120, kHostGrey}, {300, 200, kHostGrey},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(c.colour, ParentPixel(c.x, c.y));
    }
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-plugin-skin-gui.png"));

    gui.Close();
    EXPECT_TRUE(RunUntilTrue([&] { return ParentPixel(100, 60) == kHostGrey; }));
}
}
}
