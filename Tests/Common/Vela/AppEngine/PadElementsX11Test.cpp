#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"

#include "Support/PNG/PNGFiles.h"
#include "Vela/GUI/CIsolationWidget.h"

#include <cstdint>
#include <string>

// Last: Xlib's macros would rename the framework's names.
#include "SkinX11Test.h"

#include <X11/extensions/XTest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunUntilTrue;

std::uint32_t constexpr kThumbColour = 0xD02020U;
std::uint32_t constexpr kSelectionColour = 0xFFFF00U;
int constexpr kThumbSide = 20;
int constexpr kPadSide = 100;
// The parent is at (50, 50) on the screen.
int constexpr kParentOnScreen = 50;

// A skin window at the top left of the test host's parent window: a joystick and a zoom
// selector side by side.
class PadElementsX11Test : public Vela::AppEngine::Testing::CSkinX11Test
{
protected:
    void MoveTo(int x, int y)
    {
        XTestFakeMotionEvent(m_Display, DefaultScreen(m_Display), kParentOnScreen + x, kParentOnScreen + y,
                             CurrentTime);
    }
    // Presses at the start, drags in four steps to the end, holding the button unless asked.
    void Drag(int fromX, int fromY, int toX, int toY, bool release)
    {
        MoveTo(fromX, fromY);
        XTestFakeButtonEvent(m_Display, 1, True, CurrentTime);
        for (int step = 1; step <= 4; ++step)
            MoveTo(fromX + (toX - fromX) * step / 4, fromY + (toY - fromY) * step / 4);
        if (release)
            XTestFakeButtonEvent(m_Display, 1, False, CurrentTime);
        XSync(m_Display, False);
    }
};

TEST_F(PadElementsX11Test, TheJoysticksThumbFollowsADragAndTheSelectorShowsItsSelectionInItsColour)
{
    if (!IsReady())
        return;
    Vela::Testing::CPNGPicture thumb;
    thumb.width = kThumbSide;
    thumb.height = kThumbSide;
    for (int pixel = 0; pixel < kThumbSide * kThumbSide; ++pixel)
        thumb.samples.insert(thumb.samples.end(),
                             {static_cast<std::uint8_t>(kThumbColour >> 16),
                              static_cast<std::uint8_t>(kThumbColour >> 8), static_cast<std::uint8_t>(kThumbColour)});
    ASSERT_TRUE(Vela::Testing::WritePNG(m_Folder / "thumb.png", thumb));
    std::string const path =
        WriteSkin("<SKIN><MODEL><PARAM id='x' max='1' default='0.5'/><PARAM id='y' max='1' default='0.5'/>"
                  "<PARAM id='zoom' min='1' max='10' default='1'/></MODEL><ROW>"
                  "<XYZ_IMAGE_PARAM_JOYSTICK x_param_id='x' y_param_id='y' thumb_image='thumb.png' width='100' "
                  "height='100'/>"
                  "<XY_ZOOM_SELECT_PAD x_zoom_param_id='zoom' color='#FFFF00' width='100' height='100'/>"
                  "</ROW></SKIN>");
    Vela::GUI::CIsolationWidget isolation;
    Vela::AppEngine::CGUISkinWindow window;
    ASSERT_TRUE(OpenSkin(isolation, window, path));

    // The thumb in the middle of the joystick.
    int const middle = kPadSide / 2;
    ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(middle, middle) == kThumbColour; }));
    EXPECT_EQ(kThumbColour, ParentPixel(middle - kThumbSide / 2, middle - kThumbSide / 2));
    EXPECT_NE(kThumbColour, ParentPixel(middle - kThumbSide / 2 - 1, middle));
    EXPECT_NE(kThumbColour, ParentPixel(middle + kThumbSide / 2, middle));

    // Dragged 30 pixels to the right, pixel for pixel.
    Drag(middle, middle, middle + 30, middle, true);
    ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(middle + 30, middle) == kThumbColour; }));
    EXPECT_NE(kThumbColour, ParentPixel(middle - kThumbSide / 2, middle));

    // A selection dragged on the zoom selector shows its frame until the release.
    int const left = kPadSide + 20;
    Drag(left, 20, left + 50, 70, false);
    EXPECT_TRUE(RunUntilTrue([&] { return ParentPixel(left, 45) == kSelectionColour; }));
    EXPECT_NE(kSelectionColour, ParentPixel(left + 25, 45));
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-pad-elements.png"));
    XTestFakeButtonEvent(m_Display, 1, False, CurrentTime);
    XSync(m_Display, False);
    EXPECT_TRUE(RunUntilTrue([&] { return ParentPixel(left, 45) != kSelectionColour; }));
}
}
}
