#include "Vela/AppEngine/SkinUI/CGUISkinAboutDialog.h"

#include "Support/ModalSession.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/Core/ICommand.h"
#include "Vela/DataModel/Objects/CProductInfo.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/CWindow.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Last: Xlib's macros would rename the framework's names.
#include "Support/X11MenuTest.h"

namespace
{
namespace VELA_TEST_FILE
{
using Vela::AppEngine::CGUISkinAboutDialog;

// The about skin's background, the pixels of its close button at rest, and the box's frame.
constexpr std::uint32_t kBackground = 0x2B323CU;
constexpr std::uint32_t kButtonDisc = 0x353A40U;
constexpr std::uint32_t kFrame = 0x8A96A6U;
constexpr int kFrameWidth = CGUISkinAboutDialog::kFrameWidth;
// The close button's middle: 16 pixels above the skin's margin of 16 at its bottom, in a skin
// 400 wide inside the frame.
constexpr int kButtonX = kFrameWidth + 200;
constexpr int kButtonAboveBottom = kFrameWidth + 32;

using Vela::Testing::CFunctionCommand;

// The stereo product's about box over a widget of the editor's window in the test host.
class AboutDialogX11Test : public Platform::Cocoa::Testing::X11MenuTest
{
protected:
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
};

TEST_F(AboutDialogX11Test, TheAboutBoxIsAPanelCentredOverTheEditorWithNoEmptyBandThatItsButtonCloses)
{
    if (!IsReady())
        return;
    Vela::GUI::CIsolationWidget parent;
    parent.SetSize({300, 200});
    ASSERT_TRUE(parent.CreateInNativeParent(m_HostView));
    CGUISkinAboutDialog dialog(VELA_CHORUS_STEREO_DATA "/About/about.xml");
    dialog.Show(false);
    dialog.SetProductInfo(Vela::DataModel::Objects::CProductInfo(
        "Harrow Audio", "Harrow's Chorus 4 (Stereo)", "4.1", "\xC2\xA9 2026 Harrow Audio. MIT License.",
        "A classic chorus, from a subtle doubling to a deep vibrato."));
    ASSERT_TRUE(dialog.CreateInWidget(parent));
    Vela::GUI::CWindow::CenterOverOwner(dialog);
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
    // The frame's pixels along the four edges: top, bottom, left, right.
    std::vector<std::uint32_t> frame;
    int nameDots = 0;
    // The longest run of rows without a pixel of text, line or button, between the box's top
    // and its bottom.
    int longestEmptyBand = 0;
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
            place = m_Host->GetAttributes(window);
            int const buttonY = place.height - kButtonAboveBottom;
            if (m_Host->ReadPixel(window, kButtonX, buttonY - 12) != kButtonDisc)
                return;
            shown = true;
            EXPECT_TRUE(m_Host->WritePicture(window, testing::TempDir() + "x11-about-box.png"));
            EXPECT_TRUE(
                m_Host->WritePicture(DefaultRootWindow(m_Display), testing::TempDir() + "x11-about-screen.png"));
            corners[0] = m_Host->ReadPixel(window, kFrameWidth, kFrameWidth);
            corners[1] = m_Host->ReadPixel(window, place.width - 1 - kFrameWidth, place.height - 1 - kFrameWidth);
            for (int x = 0; x < place.width; x += 7)
                for (int y : {0, kFrameWidth - 1, place.height - kFrameWidth, place.height - 1})
                    frame.push_back(m_Host->ReadPixel(window, x, y));
            for (int y = 0; y < place.height; y += 7)
                for (int x : {0, kFrameWidth - 1, place.width - kFrameWidth, place.width - 1})
                    frame.push_back(m_Host->ReadPixel(window, x, y));
            for (int y = kFrameWidth + 16; y < kFrameWidth + 40; ++y)
                for (int x = kFrameWidth + 16; x < kFrameWidth + 384; ++x)
                    nameDots += m_Host->ReadPixel(window, x, y) != kBackground ? 1 : 0;
            int band = 0;
            for (int y = 0; y < place.height; ++y)
            {
                bool empty = true;
                for (int x = 0; x < place.width && empty; ++x)
                    empty = m_Host->ReadPixel(window, x, y) == kBackground;
                band = empty ? band + 1 : 0;
                longestEmptyBand = std::max(longestEmptyBand, band);
            }
            MovePointer(place.x + kButtonX, place.y + buttonY);
            Click();
            clicked = true;
        });
    dialog.GetTimerProvider().AddTimer(20, &step);
    Vela::Testing::RunModalSession(dialog);
    dialog.GetTimerProvider().RemoveTimer(&step, false);
    EXPECT_FALSE(dialog.IsCreated());

    // The box had the skin's width and background inside its own frame, the product's name
    // drawn at its top, and no band wider than its margins left empty.
    ASSERT_TRUE(shown);
    EXPECT_EQ(400 + 2 * kFrameWidth, place.width);
    EXPECT_EQ(std::vector<std::uint32_t>(frame.size(), kFrame), frame);
    EXPECT_EQ(kBackground, corners[0]);
    EXPECT_EQ(kBackground, corners[1]);
    EXPECT_GT(nameDots, 100);
    EXPECT_GE(20, longestEmptyBand);
    // Centred over the host's window that holds the editor, not on the screen.
    XWindowAttributes const editor = m_Host->GetAttributes(m_Host->GetParent());
    int editorX = 0;
    int editorY = 0;
    Window child = None;
    XTranslateCoordinates(m_Display, m_Host->GetParent(), DefaultRootWindow(m_Display), 0, 0, &editorX, &editorY,
                          &child);
    EXPECT_NEAR(editorX + editor.width / 2, place.x + place.width / 2, 1);
    EXPECT_NEAR(editorY + editor.height / 2, place.y + place.height / 2, 1);
    Platform::Cocoa::Testing::RunPasses(2);
}
}
}
