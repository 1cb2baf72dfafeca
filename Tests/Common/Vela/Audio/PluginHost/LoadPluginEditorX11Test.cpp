/*
 * Loads a test plug-in library with an X11 editor through a skin, then checks where the editor
 * window stands on the screen and which top-level window it is transient for. The test stores the
 * skin's XML in a temporary folder, registers the action's factory, creates the skin in a native
 * host view and sets the plug-in property, in that order. Window places are read back from the X
 * server by polling, because the server and the window manager work asynchronously. At the end the
 * skin is destroyed ahead of its factory and the host windows.
 */
#include "Vela/Audio/PluginHost/CLoadAudioPluginAction.h"

#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/X11TestHost.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/Audio/PluginHost/CLoadAudioPluginActionFactory.h"
#include "Vela/Audio/PluginHost/CVSTAudioPluginPropertyValue.h"
#include "Vela/Core/CCapture.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXViewUtils.h"

#include "FindLoadAction.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::Cocoa::Testing;
using namespace Vela::Audio::PluginHost;
using CParam = CLoadAudioPluginAction::CParam;
using CProperty = CLoadAudioPluginAction::CProperty;

// The colour of the test plug-in's X11 editor.
std::uint32_t constexpr kEditorColour = 0x2a5db0;

// A skin with the load-plugin action and its show-editor and position parameters.
char const* const kSkin =
    "<SKIN width='200' height='100'><MODEL>"
    "<PROPERTY id='dsp.input_property0'/><PARAM id='dsp.sample_rate' max='200000' default='44100'/>"
    "<PARAM id='dsp.max_block_size' max='8192' default='512'/>"
    "<PARAM id='dsp.connected_inputs_count' max='8' default='2'/>"
    "<PARAM id='dsp.connected_outputs_count' max='8' default='2'/>"
    "<PARAM id='show' max='1' default='1'/>"
    "<PARAM id='h' max='10000000' default='9999999'/><PARAM id='v' max='10000000' default='9999999'/>"
    "<ACTION type='load_plugin_action' id='load' plugin_property_id='dsp.input_property0' "
    "plugin_show_editor_param_id='show' plugin_editor_h_position_param_id='h' "
    "plugin_editor_v_position_param_id='v' display_prefix='FX - '/>"
    "</MODEL><INVISIBLE_ACTION_BUTTON action='load' width='40' height='20'/></SKIN>";

class LoadPluginEditorX11Test : public X11EditorTest
{
protected:
    // The skin goes first, while the host windows and the factory registered with it still exist.
    // Left to the members' reverse order of destruction, m_Factory would go before m_Skin.
    void TearDown() override
    {
        m_Skin.reset();
        // The second window is embedded in the second host, so it closes before that host does.
        // Both are still null when the test ended before the move.
        if (m_SecondWindow != nullptr)
            Platform::ObjC::Send<void>(m_SecondWindow, Platform::ObjC::RegisterSelector("close"));
        X11EditorTest::TearDown();
        if (m_SecondHost != nullptr)
            m_SecondHost->Close();
    }

    template <class Interface>
    Interface* Find(char const* identifier)
    {
        return Vela::AppEngine::FindModelObject<Interface>(m_Skin->GetSkinData().GetModel().GetAllObjects(), identifier,
                                                           false);
    }

    // Needs a skin that was created from kSkin: the action is looked up by its id "load" and
    // dereferenced.
    CLoadAudioPluginAction& Action()
    {
        return *Vela::Audio::PluginHost::Testing::FindLoadAction(m_Skin->GetSkinData().GetModel().GetAllObjects(),
                                                                 "load");
    }

    // Our editor frame's place on the screen once it is mapped there, None when it does not
    // come.
    Window WaitForEditorAt(int x, int y)
    {
        Window found = None;
        RunUntilTrue(
            [&]
            {
                // Starting afresh on each poll keeps a window that matched earlier but has since
                // moved or been unmapped from being returned.
                found = None;
                for (Window const each : GetOurTopLevels())
                {
                    int screenX = 0;
                    int screenY = 0;
                    Window child = None;
                    // A window manager may put the frame inside a decoration window, where its own
                    // coordinates are relative to that parent. Translating its origin to the root
                    // window gives the place on the screen.
                    XTranslateCoordinates(m_Display, each, DefaultRootWindow(m_Display), 0, 0, &screenX, &screenY,
                                          &child);
                    // A frame sized by its content lands a pixel higher than asked.
                    if (m_Host->GetAttributes(each).map_state == IsViewable && screenX == x &&
                        std::abs(screenY - y) <= 1)
                        found = each;
                }
                return found != None;
            });
        return found;
    }

    Vela::Testing::CTemporaryFolder m_Folder;
    Vela::Core::CCapture m_Capture;
    Vela::GUI::CIsolationWidget m_Parent;
    std::unique_ptr<Vela::AppEngine::CGUISkinWindow> m_Skin = std::make_unique<Vela::AppEngine::CGUISkinWindow>();
    // Takes the addresses of m_Skin's window and m_Capture, so both have to be declared above it.
    CLoadAudioPluginActionFactory m_Factory{{m_Skin.get(), &m_Capture, nullptr, nullptr}};
    std::unique_ptr<CX11TestHost> m_SecondHost;
    Platform::ObjC::Object* m_SecondWindow = nullptr;
};

// The editor window of the test library's X11 editor is centred on the screen, follows the
// position parameters and, once the skin shows in another host window, is transient for that
// window's top level.
TEST_F(LoadPluginEditorX11Test, TheEditorWindowIsCentredMovedAndFollowsTheSkinIntoAnotherHostWindow)
{
    // Where the fixture is not ready, the test ends here without checking anything.
    if (!IsReady())
        return;
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    m_Parent.SetSize({200, 100});
    ASSERT_TRUE(m_Parent.CreateInNativeParent(m_HostView));
    m_Skin->SetShowReport(false);
    // The factory has to be known before Create parses the model. Its name must equal the ACTION
    // type in kSkin.
    m_Skin->GetModelFactory().RegisterCustomAction("load_plugin_action", &m_Factory, false);
    std::string const skin = m_Folder / "skin.xml";
    Vela::Testing::WriteFileText(skin, kSkin);
    ASSERT_TRUE(m_Skin->Create(m_Parent, skin.c_str(), true));

    CVSTAudioPluginPropertyValue value;
    ASSERT_TRUE(value.LoadPlugin((std::string(VELA_TEST_VST_DIR) + "/test-vst-x11-editor.so").c_str(), 0));
    // The "show" parameter defaults to 1, so setting the value is enough to open the editor.
    Find<CProperty>("dsp.input_property0")->SetValue(value);
    CPluginEditorWindow* const window = Action().GetEditorWindow();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(window->IsCreated());

    int const screenWidth = DisplayWidth(m_Display, DefaultScreen(m_Display));
    int const screenHeight = DisplayHeight(m_Display, DefaultScreen(m_Display));
    Vela::Core::C2DSize const size = window->GetSize();
    // With "h" and "v" left at 9999999 the window is expected in the centre. On an 800 by 600
    // screen, an editor of 200 by 100 would have to stand at 300, 250.
    Window const frame = WaitForEditorAt((screenWidth - size.GetWidth()) / 2, (screenHeight - size.GetHeight()) / 2);
    ASSERT_NE(None, frame);
    Window transientFor = None;
    ASSERT_NE(0, XGetTransientForHint(m_Display, frame, &transientFor));
    EXPECT_EQ(m_Host->GetTopLevel(), transientFor);

    Find<CParam>("h")->SetValue(200.0);
    Find<CParam>("v")->SetValue(150.0);
    // The same X window is expected at the new place, which shows that it was moved and not
    // created again.
    EXPECT_EQ(frame, WaitForEditorAt(200, 150));
    // The plug-in's own window shows its colour inside ours.
    EXPECT_TRUE(RunUntilTrue([&] { return m_Host->ReadPixel(frame, 10, 10) == kEditorColour; }));
    // The picture goes to the system's temporary directory and not into m_Folder, so it does not
    // depend on the fixture's lifetime.
    std::string const picture = (std::filesystem::temp_directory_path() / "x11-load-plugin-editor.png").string();
    EXPECT_TRUE(m_Host->WritePicture(DefaultRootWindow(m_Display), picture));

    // The GUI opens again in another host window: the skin's view moves there, as the plug-in
    // GUI's second Open moves it.
    m_SecondHost = std::make_unique<CX11TestHost>();
    m_SecondWindow = Platform::Cocoa::CreateEmbeddingWindow(m_SecondHost->GetParent());
    ASSERT_NE(nullptr, m_SecondWindow);
    Platform::ObjC::Object* const secondView =
        Platform::ObjC::Send<Platform::ObjC::Object*>(m_SecondWindow, Platform::ObjC::RegisterSelector("contentView"));
    Vela::GUI::OSXGUIUtils::SetViewParent(m_Parent.GetNativeView(), secondView);
    // The owner window has changed by the time SetViewParent returns, while the X hint below is
    // polled for.
    EXPECT_EQ(m_SecondWindow, window->GetOwnerWindow());
    ASSERT_TRUE(RunUntilTrue(
        [&]
        {
            // XGetTransientForHint returns zero when the window has no hint, and owner is compared
            // only after it succeeds.
            Window owner = None;
            return XGetTransientForHint(m_Display, frame, &owner) != 0 && owner == m_SecondHost->GetTopLevel();
        }));
}
}
}
