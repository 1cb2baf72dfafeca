#include "Vela/GUI/LightWidgets/CBitmapLightWidget.h"

#include "CHostedLightWidgetsTest.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/IRGBPixelAccess.h"
#include "Vela/Graphics/ISharedImage.h"

#include <gtest/gtest.h>

#include <memory>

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
    return std::uint32_t(30 * x) << 16U | std::uint32_t(40 * y) << 8U | 0x99U;
}

TEST_F(CBitmapLightWidgetTest, AWidgetSizedToItsImageShowsThePictureAtItsPlace)
{
    Vela::Graphics::CDIBBitmap picture(C2DSize(8, 6), 32);
    {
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
}
}
}
