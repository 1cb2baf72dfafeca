/*
 * Drives a joystick and a zoom selector on an X display: XTEST moves the pointer and presses the
 * button, and the results are read back as pixels of the parent window and as parameter values.
 * The constructor lays out the widgets, SetUp then loads the joystick's thumb, and the test drags
 * first one widget, then the other. Input is handled asynchronously, so the test waits for an
 * effect of a drag or release before it checks exact values.
 */
#include "Vela/DataModel/GUIWidgets/CGUIImageParamJoystick.h"
#include "Vela/DataModel/GUIWidgets/CGUIXYZoomSelector.h"

#include "JoystickTesting.h"
#include "Support/CTemporaryFolder.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/Graphics/CGraphicResourcesManager.h"

#include <cstdint>
#include <memory>
#include <string>

// Last: it includes Xlib, whose macros would rename the framework's names.
#include "PanelX11Test.h"

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunUntilTrue;

std::uint32_t constexpr kRed = 0xE03020U;
// The same colour as the bytes given to SetColor in the constructor; they must change together, as
// the frame is looked for by exact comparison.
std::uint32_t constexpr kYellow = 0xF0E040U;

// A grey panel 300 by 150 with a joystick of 100 by 100 at (10, 10), margins 10, whose thumb
// is a 9 by 9 PNG with a red 5 by 5 square inside a transparent ring of 2; and a zoom
// selector of 101 by 101 at (150, 10) with a yellow frame. Every parameter is continuous:
// the joystick's from 0 to 1 at 0.5, the zooms from 1 to 100 at 1, the offsets from 0 to 1
// at 0.
class PadsX11Test : public CPanelX11Test
{
protected:
    PadsX11Test()
        : CPanelX11Test(C2DSize(300, 150))
    {
        // The last argument is the value. The offsets are set here too, so the next loop, which
        // puts them at 0, has to come after this one.
        for (Objects::CCaptureParam* param : {&m_X, &m_Y, &m_Z, &m_PointerX, &m_PointerY, &m_XOffset, &m_YOffset})
            SetUpParam(*param, Objects::kParamTypeReal, 0.0, 1.0, 0.5, 0.5);
        for (Objects::CCaptureParam* param : {&m_XOffset, &m_YOffset})
            SetUpParam(*param, Objects::kParamTypeReal, 0.0, 1.0, 0.0, 0.0);
        for (Objects::CCaptureParam* param : {&m_XZoom, &m_YZoom})
            SetUpParam(*param, Objects::kParamTypeReal, 1.0, 100.0, 1.0, 1.0);
        for (Controls::CParamControl* control : {&m_Joystick.GetXControl(), &m_Joystick.GetYControl(),
                                                 &m_Selector.GetXControl(), &m_Selector.GetYControl()})
            control->ResetStepsCount();
        m_Joystick.SetSize({100, 100});
        m_Joystick.SetHMargin(10);
        m_Joystick.SetVMargin(10);
        m_Joystick.SetPosition({10, 10});
        m_Selector.SetSize({101, 101});
        m_Selector.SetPosition({150, 10});
        m_Selector.GetGraphics().GetRectangleGraphics().SetColor(0xF0, 0xE0, 0x40);
        AddToPanel({&m_Joystick, &m_Selector});
    }

    void SetUp() override
    {
        CPanelX11Test::SetUp();
        // ASSERT_TRUE needs a function returning void, so these steps cannot move into the
        // constructor.
        std::string const path = m_Folder / "thumb.png";
        ASSERT_TRUE(WriteJoystickThumb(path, ToColor(kRed)));
        std::unique_ptr<Graphics::ISharedImage> const image(m_Pictures.GetImage(path.c_str(), nullptr));
        std::unique_ptr<Graphics::ISharedBitmap> const mask(m_Pictures.GetAlphaBitmap(path.c_str()));
        ASSERT_TRUE(image != nullptr && mask != nullptr);
        // Every state gets the same opaque thumb, so hovering or dragging does not change the
        // colour the pixel checks expect.
        for (int state = 0; state < CImageJoystickGraphics::kStateCount; ++state)
            m_Joystick.GetGraphics().SetThumbAlphaImage(state, *image, mask.get(), 255);
    }

    Vela::Testing::CTemporaryFolder const m_Folder;
    Graphics::CGraphicResourcesManager m_Pictures;
    Objects::CCaptureParam m_X;
    Objects::CCaptureParam m_Y;
    Objects::CCaptureParam m_Z;
    Objects::CCaptureParam m_PointerX;
    Objects::CCaptureParam m_PointerY;
    Objects::CCaptureParam m_XZoom;
    Objects::CCaptureParam m_YZoom;
    Objects::CCaptureParam m_XOffset;
    Objects::CCaptureParam m_YOffset;
    CGUIImageParamJoystick m_Joystick{m_X, m_Y, m_Z};
    CGUIXYZoomSelector m_Selector{m_PointerX, m_PointerY, m_XZoom, m_YZoom, m_XOffset, m_YOffset};
};

TEST_F(PadsX11Test, TheThumbFollowsTheDragAndTheSelectionFrameShowsUntilTheRelease)
{
    if (!IsReady())
        return;
    // The thumb's centre: 10 + 10 - 4 + 40 + 4 = 60 both ways.
    ASSERT_TRUE(RunUntilTrue([&] { return HostPixel(60, 60) == kRed; })) << std::hex << HostPixel(60, 60);
    // The thumb covers 56 to 64 both ways and its red square 58 to 62, so column 57 is ring and
    // shows the panel.
    ExpectPixels({{"the thumb's square", 58, 58, kRed},
                  {"its transparent ring", 57, 60, kPanel},
                  {"the joystick beside it", 30, 30, kPanel}});

    MovePointerToPanel(60, 60);
    Button(true);
    MovePointerToPanel(70, 50);
    MovePointerToPanel(80, 40);
    ASSERT_TRUE(RunUntilTrue([&] { return HostPixel(80, 40) == kRed; }));
    Button(false);
    ASSERT_TRUE(RunUntilTrue([&] { return !m_Joystick.GetXControl().IsCaptured(); }));
    // The thumb's centre travels 100 - 2 * 10 = 80 pixels, so 20 pixels right and 20 up each add
    // 20 / 80 = 0.25 to the initial 0.5.
    EXPECT_NEAR(0.75, m_X.GetValue(), 1e-12);
    EXPECT_NEAR(0.75, m_Y.GetValue(), 1e-12);
    EXPECT_EQ(kPanel, HostPixel(60, 60));
    // Counted over the whole joystick: one 5 by 5 square, with no trace left along the drag.
    EXPECT_EQ(25, CountShown(m_Joystick, kRed));

    // The selector's (25, 25) to (74, 74).
    MovePointerToPanel(175, 35);
    MovePointerToPanel(175, 35);
    Button(true);
    MovePointerToPanel(200, 60);
    MovePointerToPanel(224, 84);
    ASSERT_TRUE(RunUntilTrue([&] { return HostPixel(224, 84) == kYellow; }));
    ExpectPixels({{"the frame's top left", 175, 35, kYellow},
                  {"its top edge", 200, 35, kYellow},
                  {"its inside", 200, 60, kPanel},
                  {"outside it", 230, 90, kPanel}});
    // Within the selector the pointer is at (74, 74) on a scale of 0 to 100; y counts from the
    // bottom, giving 1 - 0.74 = 0.26.
    EXPECT_NEAR(0.74, m_PointerX.GetValue(), 1e-12);
    EXPECT_NEAR(0.26, m_PointerY.GetValue(), 1e-12);
    // Saved before the release, which takes the frame away.
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-pads.png"));
    Button(false);
    ASSERT_TRUE(RunUntilTrue([&] { return HostPixel(175, 35) == kPanel; }));
    EXPECT_EQ(0, CountShown(m_Selector, kYellow));
    // The selection covers 50 of the 101 pixels, 25 to 74 with both ends, hence 101 / 50 = 2.02.
    EXPECT_NEAR(2.02, m_XZoom.GetValue(), 1e-12);
    EXPECT_NEAR(2.02, m_YZoom.GetValue(), 1e-12);
    EXPECT_NEAR(0.5, m_XOffset.GetValue(), 1e-12);
    EXPECT_NEAR(0.5, m_YOffset.GetValue(), 1e-12);
}
}
}
}
