/*
 * Writes small one-colour pictures, opens a skin built from them in a real X11 window and compares
 * single pixels of the parent window before, during and after a mouse press. The skin stacks a
 * switch on a group box made of nine tiles, so each pixel's colour tells which tile or which state
 * of the switch was drawn there. The press and release go through the XTest extension and the X
 * server, not straight to the widget. Since drawing follows later, the test polls for a colour
 * before it trusts the picture.
 */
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

// The group box's corners, edges and centre.
std::uint32_t constexpr kCornerColour = 0x804020U;
std::uint32_t constexpr kEdgeColour = 0xC0A060U;
std::uint32_t constexpr kCentreColour = 0x303840U;
// The switch at rest and held.
std::uint32_t constexpr kOffColour = 0x2040C0U;
std::uint32_t constexpr kOnColour = 0xD02020U;

// A picture of that size in one colour.
void WritePicture(std::string const& path, int width, int height, std::uint32_t colour)
{
    Vela::Testing::CPNGPicture picture;
    picture.width = width;
    picture.height = height;
    // Appends three bytes for each pixel, taken from the top of the colour down: 0x804020 gives
    // 0x80, 0x40 and 0x20.
    for (int pixel = 0; pixel < width * height; ++pixel)
        picture.samples.insert(picture.samples.end(),
                               {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                                static_cast<std::uint8_t>(colour)});
    ASSERT_TRUE(Vela::Testing::WritePNG(path, picture));
}

// A skin window at the top left of the test host's parent window.
class ButtonElementsX11Test : public Vela::AppEngine::Testing::CSkinX11Test
{
protected:
};

TEST_F(ButtonElementsX11Test, ASwitchOnAGroupBoxShowsItsPushedPictureWhileHeld)
{
    // Everything below uses the display and the host without checking them again, so nothing may
    // come before this test.
    if (!IsReady())
        return;
    // The skin names only box.png, yet that picture is not written: the suffix goes before the
    // extension, as in box_top_left.png.
    for (char const* corner : {"_top_left", "_top_right", "_bottom_left", "_bottom_right"})
        WritePicture(m_Folder / (std::string("box") + corner + ".png"), 10, 10, kCornerColour);
    for (char const* edge : {"_top", "_left", "_right", "_bottom"})
        WritePicture(m_Folder / (std::string("box") + edge + ".png"), 10, 10, kEdgeColour);
    WritePicture(m_Folder / "box_center.png", 10, 10, kCentreColour);
    WritePicture(m_Folder / "switch.png", 20, 20, kOffColour);
    WritePicture(m_Folder / "switch_pushed.png", 20, 20, kOnColour);
    // The switch lies in the middle of the box: (40, 20) to (60, 40).
    std::string const path = WriteSkin("<SKIN><MODEL><PARAM id='trigger' type='boolean'/></MODEL><LAYER_STACK>"
                                       "<IMAGE_GROUP_BOX image='box.png' width='100' height='60'/>"
                                       "<IMAGE_PARAM_TOGGLE_SWITCH param_id='trigger' image='switch.png'/>"
                                       "</LAYER_STACK></SKIN>");
    Vela::GUI::CIsolationWidget isolation;
    Vela::AppEngine::CGUISkinWindow window;
    ASSERT_TRUE(OpenSkin(isolation, window, path));

    ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(50, 30) == kOffColour; }));
    struct Place
    {
        int x;
        int y;
        std::uint32_t colour;
    };
    // The points lie next to the boundaries. With tiles of 10 pixels in a box of 100 by 60, (89,
    // 59) is the last pixel of the bottom edge and (90, 50) the first of the bottom right corner.
    // The switch covers x from 40 to 59, so 39 and 60 show the centre.
    Place const places[] = {
        {0, 0, kCornerColour}, {99, 59, kCornerColour}, {90, 50, kCornerColour}, {10, 0, kEdgeColour},
        {89, 59, kEdgeColour}, {0, 10, kEdgeColour},    {10, 10, kCentreColour}, {89, 49, kCentreColour},
        {40, 20, kOffColour},  {59, 39, kOffColour},    {39, 20, kCentreColour}, {60, 39, kCentreColour},
    };
    for (Place const& place : places)
    {
        SCOPED_TRACE(testing::Message() << place.x << "," << place.y);
        EXPECT_EQ(place.colour, ParentPixel(place.x, place.y));
    }
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-button-elements.png"));

    // The parent is at (50, 50) on the screen.
    XTestFakeMotionEvent(m_Display, DefaultScreen(m_Display), 50 + 50, 50 + 30, CurrentTime);
    // Until the release is sent the button stays down on the server. The checks in between are
    // EXPECTs, since a failing ASSERT would return with the button still held.
    XTestFakeButtonEvent(m_Display, 1, True, CurrentTime);
    // Sends the buffered requests and waits until the server has handled them; False keeps the
    // events already queued.
    XSync(m_Display, False);
    EXPECT_TRUE(RunUntilTrue([&] { return ParentPixel(50, 30) == kOnColour; }));
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-button-elements-held.png"));
    XTestFakeButtonEvent(m_Display, 1, False, CurrentTime);
    XSync(m_Display, False);
    // Any colour other than the pushed one ends the wait; the colour at rest is not asked for by
    // name.
    EXPECT_TRUE(RunUntilTrue([&] { return ParentPixel(50, 30) != kOnColour; }));
}
}
}
