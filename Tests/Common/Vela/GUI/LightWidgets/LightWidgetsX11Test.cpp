#include "Platform/Cocoa/AppKit.h"
#include "Platform/Graphics/FontFaces.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Vela/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Vela/GUI/LightWidgets/CTextLightWidget.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/Graphics/CColorDrawer.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/CFont.h"
#include "Vela/Graphics/CFontDescription.h"
#include "Vela/Graphics/IRGBPixelAccess.h"
#include "Vela/Graphics/ISharedImage.h"

#include <algorithm>
#include <memory>
#include <string>

// Last: Xlib's macros would rename the framework's names.
#include "Support/X11TestHost.h"

namespace Vela::GUI::LightWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;
using Platform::Cocoa::Testing::RunUntilTrue;
using Platform::ObjC::Object;
using Vela::Graphics::CRGBColor;
using Vela::GUI::OSXGUIUtils::SendNamed;

std::uint32_t constexpr kSlate = 0x306090U;
std::uint32_t constexpr kWhite = 0xFFFFFFU;
std::uint32_t constexpr kQuadrants[4] = {0xFF0000U, 0x00C000U, 0x0000FFU, 0xFFC000U};

// A host whose view goes straight into the embedding window's content view.
class CTestHost : public CLightWidgetAdapter
{
public:
    using CLightWidgetAdapter::CLightWidgetAdapter;
    using CWidget::CreatePlainViewInNativeParent;
};

// A 16 by 16 picture in four quadrants: red, green above; blue, amber below.
std::unique_ptr<Vela::Graphics::CDIBBitmap> MakeQuadrants()
{
    auto picture = std::make_unique<Vela::Graphics::CDIBBitmap>(C2DSize(16, 16), 32);
    std::unique_ptr<Vela::Graphics::IRGBPixelAccess> const access(picture->CreatePixelAccess());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            std::uint32_t const rgb = kQuadrants[(y / 8) * 2 + x / 8];
            access->SetPixel(C2DPoint(x, y),
                             CRGBColor(static_cast<unsigned char>(rgb >> 16U), static_cast<unsigned char>(rgb >> 8U),
                                       static_cast<unsigned char>(rgb)));
        }
    return picture;
}

// An editor open in the test host's parent window with a light-widget host at (20, 30) over a
// slate root of 300 by 200 (a colour drawer the root owns). On the root: a large label
// centred in a fixed area, "Delay Time" abbreviated to fit an area where only "DelayTm"
// fits with the plain "DelayTm" below it, and a picture at its place. Texts are drawn in
// DejaVu Sans.
class LightWidgetsX11Test : public Platform::Cocoa::Testing::X11HostTest
{
protected:
    void SetUp() override
    {
        X11HostTest::SetUp();
        if (!IsReady())
            return;
        std::string const folder = "/usr/share/fonts/truetype/dejavu/";
        ASSERT_TRUE(Platform::Graphics::UseFontFiles({folder + "DejaVuSans.ttf", folder + "DejaVuSans-Bold.ttf"}));
        m_Window = Platform::Cocoa::CreateEmbeddingWindow(m_Host->GetParent());
        ASSERT_NE(nullptr, m_Window);

        Vela::Graphics::CFontDescription description;
        description.SetName("DejaVu Sans");
        description.SetHeight(26);
        m_Title.GetTextDrawer().SetFont(Vela::Graphics::CFont(description));
        m_Title.GetTextDrawer().SetAutoSize(false);
        m_Title.SetSize({200, 50});
        m_Title.SetPosition({20, 20});
        m_Title.GetText().SetValue("Chorus");

        // The plain text sizes itself; the abbreviated one gets one pixel more than it.
        m_Plain.GetText().SetValue("DelayTm");
        C2DSize const fits(m_Plain.GetSize().GetWidth() + 1, m_Plain.GetSize().GetHeight());
        m_Plain.GetTextDrawer().SetAutoSize(false);
        m_Plain.SetSize(fits);
        m_Plain.SetPosition({20, 120});
        m_Abbreviated.GetTextDrawer().SetAutoSize(false);
        m_Abbreviated.SetSize(fits);
        m_Abbreviated.GetTextDrawer().SetAbbreviationMode(2);
        m_Abbreviated.GetText().SetValue("Delay Time");
        m_Abbreviated.SetPosition({20, 90});

        m_Picture.GetImageDrawer().SetImage(*m_Image, nullptr);
        m_Picture.GetImageDrawer().FitSizeToImage();
        m_Picture.SetPosition({240, 30});

        for (CLightWidget* child : {static_cast<CLightWidget*>(&m_Title), static_cast<CLightWidget*>(&m_Abbreviated),
                                    static_cast<CLightWidget*>(&m_Plain), static_cast<CLightWidget*>(&m_Picture)})
            m_Root.AddChild(child, false);
        m_Root.SetSize({300, 200});
        m_LightHost.SetPosition({20, 30});
        ASSERT_TRUE(m_LightHost.CreatePlainViewInNativeParent(SendNamed<Object*>(m_Window, Selectors::kContentView)));
    }

    void TearDown() override
    {
        m_Root.RemoveAllChildren();
        if (m_Window != nullptr)
            SendNamed<void>(m_Window, Selectors::kClose);
        Platform::Cocoa::Testing::RunPasses(1);
    }

    // The pixel of the parent window at the host's point.
    std::uint32_t HostPixel(int x, int y) const { return m_Host->ReadPixel(m_Host->GetParent(), x + 20, y + 30); }

    // The box of the pixels of the widget's area that are not white; empty when all are.
    C2DRectangle GetInkBox(CLightWidget const& widget) const
    {
        C2DPoint const place = widget.GetPosition();
        C2DSize const size = widget.GetSize();
        int left = size.GetWidth();
        int top = size.GetHeight();
        int right = -1;
        int bottom = -1;
        for (int y = 0; y < size.GetHeight(); ++y)
            for (int x = 0; x < size.GetWidth(); ++x)
                if (HostPixel(place.GetX() + x, place.GetY() + y) != kWhite)
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return right < 0 ? C2DRectangle() : C2DRectangle(left, top, right - left + 1, bottom - top + 1);
    }

    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    Object* m_Window = nullptr;
    std::unique_ptr<Vela::Graphics::CDIBBitmap> const m_Picture16 = MakeQuadrants();
    std::unique_ptr<Vela::Graphics::ISharedImage> const m_Image{m_Picture16->CreateImage()};
    CGraphicsLightWidget m_Root{new Vela::Graphics::CColorDrawer(CRGBColor(0x30, 0x60, 0x90), false), true};
    CTextLightWidget m_Title{false};
    CTextLightWidget m_Abbreviated{false};
    CTextLightWidget m_Plain{false};
    CBitmapLightWidget m_Picture;
    CTestHost m_LightHost{m_Root, false};
};

TEST_F(LightWidgetsX11Test, LabelsShowCentredAndAbbreviatedTextAndThePictureShowsAtItsPlace)
{
    if (!IsReady())
        return;
    ASSERT_TRUE(RunUntilTrue([&] { return HostPixel(20, 20) == kWhite; }));

    // The label's background fills its area and its text sits in the middle of it.
    struct Case
    {
        char const* name;
        int x;
        int y;
        std::uint32_t rgb;
    };
    Case const cases[] = {
        {"the root", 5, 5, kSlate},
        {"the label's first pixel", 20, 20, kWhite},
        {"the label's last pixel", 219, 69, kWhite},
        {"beside the label", 220, 40, kSlate},
        {"below the label", 100, 70, kSlate},
        {"the picture's red", 240, 30, kQuadrants[0]},
        {"the picture's green", 255, 37, kQuadrants[1]},
        {"the picture's blue", 247, 38, kQuadrants[2]},
        {"the picture's amber", 255, 45, kQuadrants[3]},
        {"beside the picture", 256, 30, kSlate},
        {"below the picture", 240, 46, kSlate},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rgb, HostPixel(c.x, c.y));
    }
    C2DRectangle const ink = GetInkBox(m_Title);
    ASSERT_GT(ink.GetWidth(), 60);
    EXPECT_NEAR(100, ink.GetX() + ink.GetWidth() / 2, 2);
    EXPECT_NEAR(25, ink.GetY() + ink.GetHeight() / 2, 4);

    // "Delay Time" in an area where only "DelayTm" fits shows exactly what "DelayTm" shows.
    C2DSize const size = m_Plain.GetSize();
    ASSERT_EQ(size, m_Abbreviated.GetSize());
    ASSERT_GT(GetInkBox(m_Abbreviated).GetWidth(), size.GetWidth() / 2);
    int differences = 0;
    for (int y = 0; y < size.GetHeight(); ++y)
        for (int x = 0; x < size.GetWidth(); ++x)
            if (HostPixel(20 + x, 90 + y) != HostPixel(20 + x, 120 + y))
                ++differences;
    EXPECT_EQ(0, differences);

    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-light-widgets.png"));
}
}
}
}
