#include "Vela/AppEngine/SkinUI/CGUISkinAboutDialog.h"

#include "Support/ThreadInvokerProbes.h"
#include "Vela/Core/ICommand.h"
#include "Vela/DataModel/Objects/CProductInfo.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <chrono>
#include <functional>
#include <string>

// Last: Xlib's macros would rename the framework's names.
#include "Support/X11MenuTest.h"

namespace
{
namespace VELA_TEST_FILE
{
using Vela::AppEngine::CGUISkinAboutDialog;

// The about skin's background, and the pixels of its close button at rest.
constexpr std::uint32_t kBackground = 0x202428U;
constexpr std::uint32_t kButtonDisc = 0x353A40U;
// The close button's middle in the skin: the bottom row of 48 in a box of 320 by 180.
constexpr int kButtonX = 160;
constexpr int kButtonY = 180 - 24;

using Vela::Testing::CFunctionCommand;

// The stereo product's about box over a widget of the editor's window in the test host.
class AboutDialogX11Test : public Platform::Cocoa::Testing::X11MenuTest
{
protected:
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
};

TEST_F(AboutDialogX11Test, TheAboutBoxIsAPanelOverTheHostThatItsButtonCloses)
{
    if (!IsReady())
        return;
    Vela::GUI::CIsolationWidget parent;
    parent.SetSize({300, 200});
    ASSERT_TRUE(parent.CreateInNativeParent(m_HostView));
    CGUISkinAboutDialog dialog(VELA_CHORUS_STEREO_DATA "/About/about.xml");
    dialog.Show(false);
    dialog.SetProductInfo(
        Vela::DataModel::Objects::CProductInfo("Harrow Audio", "Harrow's Chorus 4 (Stereo)", "4.1", "", ""));
    ASSERT_TRUE(dialog.CreateInWidget(parent));
    dialog.SetPosition({200, 150});
    dialog.Show(true);

    Window const window = WaitForOneTopLevel(IsViewable);
    ASSERT_NE(None, window);
    EXPECT_EQ(std::vector<unsigned long>{m_Host->GetAtom("_NET_WM_WINDOW_TYPE_UTILITY")},
              m_Host->GetProperty(window, "_NET_WM_WINDOW_TYPE", XA_ATOM));
    EXPECT_EQ(std::vector<unsigned long>{m_Host->GetTopLevel()},
              m_Host->GetProperty(window, "WM_TRANSIENT_FOR", XA_WINDOW));

    // Once the box shows, what it shows is read back, then its button is clicked through XTEST,
    // all during the modal run.
    bool clicked = false;
    bool shown = false;
    XWindowAttributes place{};
    std::uint32_t corners[2] = {};
    int nameDots = 0;
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    CFunctionCommand step(
        [&]
        {
            if (clicked)
                return;
            if (std::chrono::steady_clock::now() > deadline)
            {
                ADD_FAILURE() << "the box never showed its button";
                clicked = true;
                dialog.Destroy();
                return;
            }
            if (m_Host->ReadPixel(window, kButtonX, kButtonY - 12) != kButtonDisc)
                return;
            shown = true;
            EXPECT_TRUE(m_Host->WritePicture(window, testing::TempDir() + "x11-about-box.png"));
            place = m_Host->GetAttributes(window);
            corners[0] = m_Host->ReadPixel(window, 2, 2);
            corners[1] = m_Host->ReadPixel(window, place.width - 3, place.height - 3);
            for (int y = 18; y < 40; ++y)
                for (int x = 16; x < 304; ++x)
                    nameDots += m_Host->ReadPixel(window, x, y) != kBackground ? 1 : 0;
            MovePointer(place.x + kButtonX, place.y + kButtonY);
            Click();
            clicked = true;
        });
    dialog.GetTimerProvider().AddTimer(20, &step);
    dialog.ShowModal();
    dialog.GetTimerProvider().RemoveTimer(&step, false);
    EXPECT_FALSE(dialog.IsCreated());

    // The box had the skin's size and background, and the product's name drawn at its top.
    ASSERT_TRUE(shown);
    EXPECT_EQ(320, place.width);
    EXPECT_EQ(180, place.height);
    EXPECT_EQ(kBackground, corners[0]);
    EXPECT_EQ(kBackground, corners[1]);
    EXPECT_GT(nameDots, 100);
    Platform::Cocoa::Testing::RunPasses(2);
}
}
}
