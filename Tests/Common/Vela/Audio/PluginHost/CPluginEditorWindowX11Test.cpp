#include "TestVSTPlugins/TestVSTPluginKind.h"
#include "Vela/Audio/PluginHost/CPluginEditorWindow.h"
#include "Vela/Audio/VSTHost/CVSTPluginAdapter.h"
#include "Vela/Audio/VSTHost/VSTPluginLoading.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include "Support/X11TestHost.h"

#include <filesystem>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa::Testing;
using Vela::Audio::PluginHost::CPluginEditorWindow;

// The editor's colour in the test plug-in's window.
std::uint32_t constexpr kEditorColour = 0x2a5db0;

class CPluginEditorWindowX11Test : public X11EditorTest
{
};

// The X11 editor of the test library, loaded on the GUI thread, maps its own window (made on
// a connection of its own) inside our editor window, which is transient for the host's
// top-level window that holds the open editor.
TEST_F(CPluginEditorWindowX11Test, TheHostedEditorMapsItsWindowInsideOurEditorWindow)
{
    if (!IsReady())
        return;
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    std::string const path = std::string(VELA_TEST_VST_DIR) + "/test-vst-x11-editor.so";
    std::unique_ptr<Vela::Audio::VSTHost::CVSTPluginAdapter> const plugin =
        Vela::Audio::VSTHost::LoadVSTPlugin(path.c_str(), 0);
    ASSERT_NE(nullptr, plugin);
    ASSERT_NE(nullptr, plugin->GetEditor());

    CPluginEditorWindow window;
    window.SetTitlePrefix("FX 1 - ");
    window.SetPosition({200, 150});
    ASSERT_TRUE(window.SetEditor(plugin->GetEditor(), &plugin->GetProductInfo(), m_Window));
    EXPECT_STREQ("FX 1 - test-vst-x11-editor", window.GetTitle());

    // Our frame window: a top-level window transient for the host's, its content the editor's size.
    std::vector<Window> ours;
    ASSERT_TRUE(RunUntilTrue(
        [&]
        {
            ours.clear();
            for (Window const each : GetOurTopLevels())
                if (m_Host->GetAttributes(each).map_state == IsViewable)
                    ours.push_back(each);
            return ours.size() == 1;
        }));
    Window const frame = ours[0];
    Window transientFor = None;
    ASSERT_NE(0, XGetTransientForHint(m_Display, frame, &transientFor));
    EXPECT_EQ(m_Host->GetTopLevel(), transientFor);
    XWindowAttributes const frameAttributes = m_Host->GetAttributes(frame);
    EXPECT_EQ(Vela::Testing::kTestEditorSize.m_Width, frameAttributes.width);
    EXPECT_EQ(Vela::Testing::kTestEditorSize.m_Height, frameAttributes.height);

    // The plug-in's own window, mapped inside it, showing its colour.
    std::vector<Window> children;
    ASSERT_TRUE(RunUntilTrue(
        [&]
        {
            children = m_Host->GetChildren(frame);
            return children.size() == 1 && m_Host->GetAttributes(children[0]).map_state == IsViewable;
        }));
    XWindowAttributes const child = m_Host->GetAttributes(children[0]);
    EXPECT_EQ(Vela::Testing::kTestEditorSize.m_Width, child.width);
    EXPECT_EQ(Vela::Testing::kTestEditorSize.m_Height, child.height);
    EXPECT_EQ(kEditorColour, m_Host->ReadPixel(frame, 10, 10));
    EXPECT_EQ(kEditorColour, m_Host->ReadPixel(frame, child.width - 10, child.height - 10));
    // The screen: the host's window and, at (200, 150), ours with the plug-in's editor.
    std::string const picture = (std::filesystem::temp_directory_path() / "x11-plugin-editor-window.png").string();
    EXPECT_TRUE(m_Host->WritePicture(DefaultRootWindow(m_Display), picture));

    // Hidden: the plug-in takes its window away with the editor, and ours goes.
    window.Destroy();
    RunPasses(3);
    EXPECT_TRUE(GetOurTopLevels().empty());
}
}
}
