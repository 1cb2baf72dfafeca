#include "Vela/DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamMeter.h"
#include "Vela/DataModel/GUIWidgets/CSkinLinearParamSlider.h"

#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// Last: it includes Xlib, whose macros would rename the framework's names.
#include "PanelX11Test.h"

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunUntilTrue;

std::uint32_t constexpr kBlue = 0x2040C0U;
std::uint32_t constexpr kYellow = 0xF0E040U;
std::uint32_t constexpr kRed = 0xE03020U;
std::uint32_t constexpr kOrange = 0xF09030U;
std::uint32_t constexpr kGreen = 0x30A050U;

// A picture of the size in one colour.
std::unique_ptr<CStrip> Plain(C2DSize size, std::uint32_t rgb)
{
    return std::make_unique<CStrip>(size, 1, [rgb](int, int, int) { return ToColor(rgb); });
}

// A frame of the film-strip meter: green, darker towards the first frames.
std::uint32_t Frame(int frame)
{
    return 0x003000U + static_cast<std::uint32_t>(20 * frame) * 0x100U;
}

// A grey panel of 300 by 200 holding a horizontal fader at (20, 20): a blue course of 200 by
// 12, yellow where lit, margins of 10, a red thumb of 21 by 24 (orange under the pointer) at
// 0.5 of a real parameter from 0 to 1; a vertical bar of 20 by 100 at (240, 20) and a film
// strip of 11 frames of 20 by 20 at (240, 150), both showing an output parameter at 0.3.
class LinearWidgetsX11Test : public CPanelX11Test
{
protected:
    LinearWidgetsX11Test()
        : CPanelX11Test(C2DSize(300, 200))
    {
        m_Gain.GetWritableInfo().SetType(Objects::kParamTypeReal);
        m_Gain.GetWritableInfo().SetMax(1.0);
        m_Gain.SetValue(0.5);
        m_Output.GetWritableInfo().SetType(Objects::kParamTypeReal);
        m_Output.GetWritableInfo().SetMax(1.0);
        m_Output.SetValue(0.3);

        CSkinParamLinearSliderGraphics& fader = m_Fader.GetGraphics();
        m_Fader.SetHorizontal(true);
        m_Fader.GetControl().SetStepsCount(-1);
        fader.GetCourseDrawer().SetMarginBefore(10);
        fader.GetCourseDrawer().SetMarginAfter(10);
        for (int state = 0; state < 4; ++state)
        {
            fader.GetCourseDrawer().GetBackgroundImages().SetImage(state, m_Course->GetImage(), nullptr);
            fader.GetCourseDrawer().GetSelectedImages().SetImage(state, m_Lit->GetImage(), nullptr);
            CStrip const& thumb = state == GUI::IWidgetBase::kNormal ? *m_Thumb : *m_HoverThumb;
            fader.GetThumbDrawer().GetCatalog().SetImage(state, thumb.GetImage(), nullptr);
        }
        fader.GetCourseDrawer().FitSizeToImages();
        fader.GetThumbDrawer().FitSizeToImages();
        fader.SetSize(fader.ComputeSize());

        CGUIImageParamLinearMeterGraphics& bar = m_Bar.GetGraphics();
        for (int state = 0; state < 2; ++state)
        {
            bar.GetCourseDrawer().GetBackgroundImages().SetImage(state, m_BarCourse->GetImage(), nullptr);
            bar.GetCourseDrawer().GetSelectedImages().SetImage(state, m_BarLit->GetImage(), nullptr);
        }
        bar.GetCourseDrawer().FitSizeToImages();
        bar.GetThumbDrawer().FitSizeToImages();
        bar.SetSize(bar.ComputeSize());

        m_Needle.GetGraphics().SetImagesCount(11);
        m_Needle.GetGraphics().SetImage(InactiveWidget::kActive, m_Strip.GetImage(), nullptr);
        m_Needle.GetGraphics().FitSizeToImages();

        m_Fader.SetPosition({20, 20});
        m_Bar.SetPosition({240, 20});
        m_Needle.SetPosition({240, 150});
        AddToPanel({&m_Fader, &m_Bar, &m_Needle});
    }

    Objects::CCaptureParam m_Gain;
    Objects::CCaptureParam m_Output;
    std::unique_ptr<CStrip> const m_Course = Plain(C2DSize(200, 12), kBlue);
    std::unique_ptr<CStrip> const m_Lit = Plain(C2DSize(200, 12), kYellow);
    std::unique_ptr<CStrip> const m_Thumb = Plain(C2DSize(21, 24), kRed);
    std::unique_ptr<CStrip> const m_HoverThumb = Plain(C2DSize(21, 24), kOrange);
    std::unique_ptr<CStrip> const m_BarCourse = Plain(C2DSize(20, 100), kBlue);
    std::unique_ptr<CStrip> const m_BarLit = Plain(C2DSize(20, 100), kGreen);
    CStrip const m_Strip{C2DSize(20, 20), 11, [](int frame, int, int) { return ToColor(Frame(frame)); }};
    CSkinLinearParamSlider m_Fader{m_Gain};
    CGUIImageParamLinearMeter m_Bar{m_Output};
    CGUIImageParamMeter m_Needle{m_Output};
};

TEST_F(LinearWidgetsX11Test, AFaderAndTwoMetersShowTheirValuesAndAPressOnTheCourseJumpsThere)
{
    if (!IsReady())
        return;
    ASSERT_TRUE(RunUntilTrue([&] { return HostPixel(120, 21) == kRed; }));
    // The course lies 6 rows down, where the thumb's middle row meets its own; at 0.5 the
    // thumb covers x 110 to 130 and the course is lit up to x 119.
    ExpectPixels({
        {"the panel above the course", 60, 22, kPanel},
        {"the lit margin before", 22, 31, kYellow},
        {"the lit course", 105, 31, kYellow},
        {"the thumb above the course", 120, 21, kRed},
        {"the thumb over the course", 112, 31, kRed},
        {"the dark course", 135, 31, kBlue},
        {"the dark margin after", 218, 37, kBlue},
        {"below the course, beside the thumb", 60, 40, kPanel},
        // The bar is lit over its lowest 30 rows; the strip shows frame 3.
        {"the bar's top", 250, 20, kBlue},
        {"its last dark row", 250, 89, kBlue},
        {"its first lit row", 250, 90, kGreen},
        {"the film strip", 250, 160, Frame(3)},
    });

    // A press on the dark course, 150 pixels into the 180 of the thumb's travel, jumps there;
    // a drag of 18 pixels moves a tenth further.
    MovePointerToPanel(180, 31);
    ASSERT_TRUE(RunUntilTrue([&] { return HostPixel(120, 21) == kOrange; }));
    Button(true);
    ASSERT_TRUE(RunUntilTrue([&] { return std::fabs(m_Gain.GetValue() - 150.0 / 180.0) < 1e-9; }));
    for (int x = 186; x <= 198; x += 6)
        MovePointerToPanel(x, 31);
    ASSERT_TRUE(RunUntilTrue([&] { return std::fabs(m_Gain.GetValue() - 168.0 / 180.0) < 1e-9; }));
    Button(false);
    m_Output.SetValue(0.8);
    // The thumb's left edge at trunc(179 × 0.9333 + 0.5) = 167, and the bar lit 80 rows up.
    ASSERT_TRUE(RunUntilTrue([&] { return HostPixel(190, 21) == kOrange && HostPixel(250, 41) == kGreen; }));
    ExpectPixels({
        {"the lit course under the old thumb", 120, 31, kYellow},
        {"the panel where the thumb was", 120, 21, kPanel},
        {"the dark course after the thumb", 215, 31, kBlue},
        {"the bar's last dark row", 250, 39, kBlue},
        {"the film strip", 250, 160, Frame(8)},
    });
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-linear-widgets.png"));
}
}
}
}
