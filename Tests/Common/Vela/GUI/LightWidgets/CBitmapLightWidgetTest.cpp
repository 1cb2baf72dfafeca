/*
 * Checks that a bitmap light widget draws its image pixel for pixel and takes mouse input only
 * where its mask allows. Both tests build a small picture in memory, hand it to the widget's image
 * drawer, fit the widget to it and place it at (30, 40) under the fixture's root. The first then
 * reads pixels back, the second compares hit tests with clicks sent through the window. The
 * widgets are locals, so each test takes its widget out of the root, which lives longer, before
 * returning.
 */
#include "Vela/GUI/LightWidgets/CBitmapLightWidget.h"

#include "../MacOSX/CTestGraphicsWidget.h"
#include "CHostedLightWidgetsTest.h"
#include "Support/SurfaceInput.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/IRGBPixelAccess.h"
#include "Vela/Graphics/ISharedImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vela::GUI::LightWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using CBitmapLightWidgetTest = CHostedLightWidgetsTest;

// A different colour in every pixel of the picture.
std::uint32_t PictureColour(int x, int y)
{
    // Red grows by 30 a column and green by 40 a row, so a shifted or flipped picture shows: (2,
    // 1) gives 0x3C2899. The largest values, 7 * 30 = 210 and 5 * 40 = 200, still fit in a byte; a
    // picture of ten columns would overflow it.
    return std::uint32_t(30 * x) << 16U | std::uint32_t(40 * y) << 8U | 0x99U;
}

TEST_F(CBitmapLightWidgetTest, AWidgetSizedToItsImageShowsThePictureAtItsPlace)
{
    Vela::Graphics::CDIBBitmap picture(C2DSize(8, 6), 32);
    {
        // The inner scope ends the pixel access before the image is made from the bitmap.
        std::unique_ptr<Vela::Graphics::IRGBPixelAccess> const access(picture.CreatePixelAccess());
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
            {
                std::uint32_t const rgb = PictureColour(x, y);
                access->SetPixel(C2DPoint(x, y),
                                 CRGBColor(static_cast<unsigned char>(rgb >> 16U),
                                           static_cast<unsigned char>(rgb >> 8U), static_cast<unsigned char>(rgb)));
            }
    }
    std::unique_ptr<Vela::Graphics::ISharedImage> const image(picture.CreateImage());

    CBitmapLightWidget widget;
    EXPECT_EQ(C2DSize(0, 0), widget.GetSize());
    widget.SetPosition({30, 40});
    m_Root.AddChild(&widget, false);
    Display();
    widget.GetImageDrawer().SetImage(*image, nullptr);
    widget.GetImageDrawer().FitSizeToImage();
    EXPECT_EQ(C2DSize(8, 6), widget.GetSize());
    EXPECT_FALSE(widget.IsTransparent());
    Display();

    // Starts and ends one pixel outside the picture, so the ring around it must still show the
    // background.
    for (int y = -1; y <= 6; ++y)
    {
        for (int x = -1; x <= 8; ++x)
        {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            bool const inside = x >= 0 && x < 8 && y >= 0 && y < 6;
            EXPECT_EQ(inside ? PictureColour(x, y) : kSlate, Pixel(30 + x, 40 + y));
        }
    }
    m_Root.RemoveChild(&widget);
}

TEST_F(CBitmapLightWidgetTest, AMaskedPictureTakesTheMouseOnEveryPixelItsMaskCoversEdgesIncluded)
{
    // A see-through picture of 8 by 6 with a mouse mask as a skin gives a button: white but for
    // a black hole at (4, 3).
    Vela::Graphics::CDIBBitmap picture(C2DSize(8, 6), 32);
    picture.Clear();
    std::unique_ptr<Vela::Graphics::ISharedImage> const image(picture.CreateImage());
    Vela::Graphics::CDIBBitmap mask(C2DSize(8, 6), 8);
    {
        std::unique_ptr<Vela::Graphics::IRGBPixelAccess> const access(mask.CreatePixelAccess());
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                access->SetPixel(C2DPoint(x, y), x == 4 && y == 3 ? CRGBColor(0, 0, 0) : CRGBColor(255, 255, 255));
    }
    CBitmapLightWidget widget;
    widget.SetPosition({30, 40});
    widget.GetImageDrawer().SetImage(*image, &mask);
    widget.GetImageDrawer().FitSizeToImage();
    Vela::GUI::Testing::CRecordingTargets targets;
    widget.GetMouseForwarder().SetHandler(&targets);
    m_Root.AddChild(&widget, false);
    Display();

    struct Case
    {
        int x;
        int y;
        bool hit;
    };
    // In the widget's coordinates.
    Case const cases[] = {
        {0, 0, true},  {-1, 0, false}, {0, -1, false}, // the top left corner and its outer neighbours
        {7, 0, true},  {8, 0, false},  {7, -1, false}, // top right
        {0, 5, true},  {-1, 5, false}, {0, 6, false},  // bottom left
        {7, 5, true},  {8, 5, false},  {7, 6, false},  // bottom right
        {4, 3, false}, {3, 3, true},                   // the mask's hole and its neighbour
    };
    std::vector<std::string> const click = {"left down", "left up", "left click"};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // The mask's hole at (4, 3) becomes (34, 43) in the host; the click adds 20 more for its
        // place in the window, (54, 63).
        C2DPoint const inHost(30 + c.x, 40 + c.y);
        EXPECT_EQ(c.hit ? &widget : nullptr, CLightWidgetAdapter::FindWidgetAt(m_Root, inHost));
        // The same pixel clicked in the window, through its view's hit test and conversions.
        Vela::Testing::CSurfaceInput::ClickOn(*m_Surface, {20 + inHost.GetX(), 20 + inHost.GetY()});
        // On a miss the handler must hear nothing, not even the press.
        EXPECT_EQ(c.hit ? click : std::vector<std::string>(), targets.Take());
    }
    m_Root.RemoveChild(&widget);
}
}
}
}
