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

// The frames of the knobs' film strip, top to bottom.
std::uint32_t constexpr kFrameColours[] = {0xC03020U, 0x30A040U, 0x3050C0U};
int constexpr kFrameSide = 40;
// The embedding window's background where no view of ours draws.
std::uint32_t constexpr kWindowGrey = 0xECECECU;

// Three frames of 40 × 40 one under the other, each in its colour.
void WriteStrip(std::string const& path)
{
    Vela::Testing::CPNGPicture picture;
    picture.width = kFrameSide;
    picture.height = kFrameSide * 3;
    for (std::uint32_t const colour : kFrameColours)
        for (int pixel = 0; pixel < kFrameSide * kFrameSide; ++pixel)
            picture.samples.insert(picture.samples.end(),
                                   {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                                    static_cast<std::uint8_t>(colour)});
    ASSERT_TRUE(Vela::Testing::WritePNG(path, picture));
}

// A skin window at the top left of the test host's parent window.
class KnobElementsX11Test : public Vela::AppEngine::Testing::CSkinX11Test
{
protected:
    // The middle of the knob at that index of the row.
    static int KnobX(int index) { return kFrameSide * index + kFrameSide / 2; }
    static int KnobY() { return kFrameSide / 2; }
};

TEST_F(KnobElementsX11Test, KnobsShowTheFrameOfTheirParameterAndTheMouseTurnsThem)
{
    if (!IsReady())
        return;
    WriteStrip(m_Folder / "knob.png");
    std::string const path =
        WriteSkin("<SKIN><MODEL><PARAM id='low' max='1'/><PARAM id='middle' max='1' default='0.5'/>"
                  "<PARAM id='high' max='1' default='1'/></MODEL><ROW>"
                  "<IMAGE_PARAM_KNOB param_id='low' image='knob.png' images_count='3'/>"
                  "<IMAGE_PARAM_KNOB param_id='middle' image='knob.png' images_count='3'/>"
                  "<IMAGE_PARAM_KNOB param_id='high' image='knob.png' images_count='3'/>"
                  "</ROW></SKIN>");
    Vela::GUI::CIsolationWidget isolation;
    Vela::AppEngine::CGUISkinWindow window;
    ASSERT_TRUE(OpenSkin(isolation, window, path));

    ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(KnobX(2), KnobY()) == kFrameColours[2]; }));
    for (int index = 0; index < 3; ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(kFrameColours[index], ParentPixel(KnobX(index), KnobY()));
        // Corners of the knob's frame.
        EXPECT_EQ(kFrameColours[index], ParentPixel(KnobX(index) - 20, KnobY() - 20));
        EXPECT_EQ(kFrameColours[index], ParentPixel(KnobX(index) + 19, KnobY() + 19));
    }
    // The skin is as large as its row of knobs.
    EXPECT_EQ(kWindowGrey, ParentPixel(KnobX(2) + 20, KnobY()));
    EXPECT_EQ(kWindowGrey, ParentPixel(KnobX(0), KnobY() + 20));
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-knob-elements.png"));

    // The user drags the first knob sixty pixels up: the whole range, the last frame.
    // The parent is at (50, 50) on the screen.
    XTestFakeMotionEvent(m_Display, DefaultScreen(m_Display), 50 + KnobX(0), 50 + KnobY(), CurrentTime);
    XTestFakeButtonEvent(m_Display, 1, True, CurrentTime);
    for (int step = 1; step <= 6; ++step)
        XTestFakeMotionEvent(m_Display, DefaultScreen(m_Display), 50 + KnobX(0), 50 + KnobY() - 10 * step, CurrentTime);
    XTestFakeButtonEvent(m_Display, 1, False, CurrentTime);
    XSync(m_Display, False);
    EXPECT_TRUE(RunUntilTrue([&] { return ParentPixel(KnobX(0), KnobY()) == kFrameColours[2]; }));
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-knob-elements-turned.png"));
}
}
}
