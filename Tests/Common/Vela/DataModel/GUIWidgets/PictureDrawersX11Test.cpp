#include "Vela/DataModel/GUIWidgets/CMultiBitmapLinearDrawer.h"
#include "Vela/DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"

#include "ColorMapTesting.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TValue.h"
#include "Vela/GUI/LightWidgets/CGraphicsLightWidget.h"

#include <cstdint>

// Last: it includes Xlib, whose macros would rename the framework's names.
#include "PanelX11Test.h"

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunUntilTrue;
using namespace PushableWidget;

std::uint32_t constexpr kRed = 0xE03020U;
std::uint32_t constexpr kBlue = 0x2040C0U;
std::uint32_t constexpr kYellow = 0xF0E040U;

// A picture of the size in one colour.
std::unique_ptr<CStrip> Plain(C2DSize size, std::uint32_t rgb)
{
    return std::make_unique<CStrip>(size, 1, [rgb](int, int, int) { return ToColor(rgb); });
}

// A grey panel 300 by 150 holding a pushable picture at (10, 10), red when normal and a yellow one
// blended at half opacity when pushed; a vertical course 30 by 101 at (60, 10) lit up to a half
// with its yellow picture over the blue one; a horizontal course 150 by 20 at (110, 10) lit
// up to a quarter, with margins of 10.
class PictureDrawersX11Test : public CPanelX11Test
{
protected:
    PictureDrawersX11Test()
        : CPanelX11Test(C2DSize(300, 150))
    {
        m_Pushable.SetImage(kNormal, m_Normal->GetImage(), nullptr);
        m_Pushable.SetAlphaImage(kPushed, m_Pushed->GetImage(), nullptr, 128);
        m_Pushable.FitSizeToImages();
        SetUpCourse(m_Vertical, *m_VerticalBackground, *m_VerticalLit, false, 0.5f);
        SetUpCourse(m_Horizontal, *m_HorizontalBackground, *m_HorizontalLit, true, 0.25f);
        m_Horizontal.SetMarginBefore(10);
        m_Horizontal.SetMarginAfter(10);
        m_PushableWidget.SetPosition({10, 10});
        m_VerticalWidget.SetPosition({60, 10});
        m_HorizontalWidget.SetPosition({110, 10});
        AddToPanel({&m_PushableWidget, &m_VerticalWidget, &m_HorizontalWidget});
    }

    static void SetUpCourse(CMultiBitmapLinearDrawer& drawer, CStrip const& background, CStrip const& lit,
                            bool horizontal, float value)
    {
        drawer.GetBackgroundImages().SetCount(1);
        drawer.GetSelectedImages().SetCount(1);
        drawer.GetBackgroundImages().SetImage(0, background.GetImage(), nullptr);
        drawer.GetSelectedImages().SetImage(0, lit.GetImage(), nullptr);
        drawer.SetHorizontal(horizontal);
        drawer.SetValue(value);
        drawer.FitSizeToImages();
    }

    Core::TValue<EStateValue, Core::CEventProvider> m_State{kNormal};
    std::unique_ptr<CStrip> const m_Normal = Plain(C2DSize(40, 40), kRed);
    std::unique_ptr<CStrip> const m_Pushed = Plain(C2DSize(40, 40), kYellow);
    std::unique_ptr<CStrip> const m_VerticalBackground = Plain(C2DSize(30, 101), kBlue);
    std::unique_ptr<CStrip> const m_VerticalLit = Plain(C2DSize(30, 101), kYellow);
    std::unique_ptr<CStrip> const m_HorizontalBackground = Plain(C2DSize(150, 20), kBlue);
    std::unique_ptr<CStrip> const m_HorizontalLit = Plain(C2DSize(150, 20), kYellow);
    CPushableImageWidgetGraphics m_Pushable{m_State};
    CMultiBitmapLinearDrawer m_Vertical;
    CMultiBitmapLinearDrawer m_Horizontal;
    GUI::LightWidgets::CGraphicsLightWidget m_PushableWidget{&m_Pushable, false};
    GUI::LightWidgets::CGraphicsLightWidget m_VerticalWidget{&m_Vertical, false};
    GUI::LightWidgets::CGraphicsLightWidget m_HorizontalWidget{&m_Horizontal, false};
};

TEST_F(PictureDrawersX11Test, StatePicturesAndLitCoursesShowOnTheDisplay)
{
    if (!IsReady())
        return;
    ASSERT_TRUE(RunUntilTrue([&] { return HostPixel(30, 30) == kRed; }));
    // The vertical course lights its lowest 51 rows (y 60 to 110); the horizontal one its
    // margin before and 33 of its 130 pixels (x 110 to 152).
    ExpectPixels(
        {
            {"the panel", 5, 5, kPanel},
            {"the normal picture", 49, 49, kRed},
            {"beside it", 51, 30, kPanel},
            {"the vertical course's top", 75, 10, kBlue},
            {"its last dark row", 75, 59, kBlue},
            {"its first lit row", 75, 60, kYellow},
            {"its bottom", 75, 110, kYellow},
            {"below it", 75, 112, kPanel},
            {"the horizontal margin before, lit", 110, 20, kYellow},
            {"the last lit column", 152, 20, kYellow},
            {"the first dark column", 153, 20, kBlue},
            {"the margin after, dark", 259, 29, kBlue},
        },
        IsNear);

    // Pushed: yellow at half opacity over the panel's grey, redrawn through the graphics.
    m_State.SetValue(kPushed);
    std::uint32_t const blend = 0x908838U;
    EXPECT_TRUE(RunUntilTrue([&] { return IsNear(blend, HostPixel(30, 30)); })) << std::hex << HostPixel(30, 30);
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-picture-drawers.png"));
}
}
}
}
