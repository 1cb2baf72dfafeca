#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"

#include "Support/CCountingCommand.h"
#include "Support/PNG/PNGFiles.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/Graphics/CColorDrawer.h"

// Last: Xlib's macros would rename the framework's names.
#include "SkinX11Test.h"

#include <X11/extensions/XTest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunUntilTrue;

std::uint32_t constexpr kTeal = 0x208080U;
// The embedding window's background where no view of ours draws.
std::uint32_t constexpr kWindowGrey = 0xECECECU;
std::uint32_t constexpr kRed = 0xC02020U;
std::uint32_t constexpr kBlue = 0x2020C0U;

// An editor open in the test host's parent window: an isolation widget in its host view holds
// the skin window.
class CGUISkinWindowX11Test : public Vela::AppEngine::Testing::CSkinX11Test
{
protected:
    // A button pressed and released at the parent's point.
    void Click(int x, int y, unsigned button)
    {
        // The parent is at (50, 50) on the screen.
        XTestFakeMotionEvent(m_Display, DefaultScreen(m_Display), 50 + x, 50 + y, CurrentTime);
        XTestFakeButtonEvent(m_Display, button, True, CurrentTime);
        XTestFakeButtonEvent(m_Display, button, False, CurrentTime);
        XSync(m_Display, False);
    }
};

TEST_F(CGUISkinWindowX11Test, TheLoadedSkinShowsItsBackgroundInTheHostAndTakesRightClicks)
{
    if (!IsReady())
        return;
    // The skin's background, in light mode a light widget in an adapter, lets clicks through.
    std::string const path = WriteSkin("<SKIN width='200' height='120' background_color='#208080'>"
                                       "<MODEL><PARAM id='gain' persistent='true' max='1'/></MODEL></SKIN>");
    Vela::GUI::CIsolationWidget isolation;
    ASSERT_TRUE(PlaceIsolation(isolation));
    Vela::Testing::CCountingCommand menu;
    {
        Vela::AppEngine::CGUISkinWindow window;
        window.SetDefaultRightClickCommand(&menu);
        ASSERT_TRUE(window.Create(isolation, path.c_str(), true));
        EXPECT_TRUE(window.IsLoaded());

        ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(100, 60) == kTeal; }));
        struct Case
        {
            int x;
            int y;
            std::uint32_t colour;
        };
        // The skin's root cell puts the window at its parent's origin.
        Case const cases[] = {
            {0, 0, kTeal},     {199, 0, kTeal},        {0, 119, kTeal},
            {199, 119, kTeal}, {200, 60, kWindowGrey}, {100, 120, kWindowGrey},
        };
        for (Case const& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
            EXPECT_EQ(c.colour, ParentPixel(c.x, c.y));
        }
        EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-skin-window.png"));

        // The host's window keeps its alpha whatever the skin's opacity.
        window.SetOpacity(0.3);
        EXPECT_EQ(1.0, Platform::ObjC::Send<double>(m_Window, Platform::ObjC::RegisterSelector("alphaValue")));

        Click(100, 100, 3);
        EXPECT_TRUE(RunUntilTrue([&] { return menu.GetRuns() == 1; }));
        Click(100, 100, 1);
        Platform::Cocoa::Testing::RunPasses(5);
        EXPECT_EQ(1, menu.GetRuns());
    }
    // The window's view left with it.
    EXPECT_TRUE(RunUntilTrue([&] { return ParentPixel(100, 60) == kWindowGrey; }));
}

TEST_F(CGUISkinWindowX11Test, ASystemModeSkinTilesItsBackgroundPictureOverTheWindow)
{
    if (!IsReady())
        return;
    // A tile of 10 by 10 pixels, red on its left half and blue on its right half.
    Vela::Testing::CPNGPicture tile;
    tile.width = 10;
    tile.height = 10;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
        {
            std::uint32_t const colour = x < 5 ? kRed : kBlue;
            tile.samples.insert(tile.samples.end(),
                                {std::uint8_t(colour >> 16), std::uint8_t(colour >> 8), std::uint8_t(colour)});
        }
    ASSERT_TRUE(Vela::Testing::WritePNG(m_Folder / "tile.png", tile));
    std::string const path = WriteSkin("<SKIN light_mode='false' background_image='tile.png' repeat='true' "
                                       "width='95' height='60'/>");
    Vela::GUI::CIsolationWidget isolation;
    Vela::AppEngine::CGUISkinWindow window;
    ASSERT_TRUE(OpenSkin(isolation, window, path));
    EXPECT_NE(nullptr, window.GetGraphics());

    ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(2, 2) == kRed; }));
    struct Case
    {
        int x;
        int y;
        std::uint32_t colour;
    };
    // Tiled from the window's origin, cut at its size.
    Case const cases[] = {
        {4, 0, kRed},   {5, 0, kBlue},         {12, 33, kRed},        {88, 47, kBlue},
        {94, 59, kRed}, {95, 30, kWindowGrey}, {40, 60, kWindowGrey},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(c.colour, ParentPixel(c.x, c.y));
    }
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-skin-tiled-background.png"));
}
}
}
