#include "Vela/DataModel/GUIWidgets/CGUIImageParamKnob.h"

#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/IRGBPixelAccess.h"
#include "Vela/Graphics/ISharedImage.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// Last: it includes Xlib, whose macros would rename the framework's names.
#include "PanelX11Test.h"

#include <X11/keysym.h>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Platform::Cocoa::Testing::RunUntilTrue;
using namespace PushableWidget;

int constexpr kFrames = 64;
int constexpr kSide = 48;
double constexpr kCentre = (kSide - 1) / 2.0;
// The grey of the test panel, around each disc.
std::uint32_t constexpr kPanel = 0x303030U;
std::uint32_t constexpr kIndicator = 0xFFFFFFU;
// The disc of each state: disabled, normal, focused, mouse over, pushed.
std::uint32_t constexpr kDiscs[] = {0x808080U, 0x3060A0U, 0x30A070U, 0x4080E0U, 0xE09030U};

// Where the indicator points at the share t of the travel, as a unit vector in screen
// coordinates: from the lower left (t = 0) over the top (0.5) to the lower right (1).
void Direction(double t, double& dx, double& dy)
{
    double const angle = (225.0 - 270.0 * t) * 3.14159265358979323846 / 180.0;
    dx = std::cos(angle);
    dy = -std::sin(angle);
}

// A knob's frame of the state: the panel's grey around a disc of the state's colour with a
// white indicator from the centre to near the rim.
CRGBColor PaintKnob(int state, int frame, int x, int y)
{
    double const px = x - kCentre;
    double const py = y - kCentre;
    if (px * px + py * py > 21.0 * 21.0)
        return ToColor(kPanel);
    double dx = 0.0;
    double dy = 0.0;
    Direction(frame / double(kFrames - 1), dx, dy);
    double const along = px * dx + py * dy;
    double const across = std::fabs(px * dy - py * dx);
    if (along > 0.0 && along < 19.0 && across < 2.0)
        return ToColor(kIndicator);
    return ToColor(kDiscs[state]);
}

// The five strips of 64 frames, 48 by 48 each, one under the other.
class CKnobStrips
{
public:
    CKnobStrips()
    {
        for (int state = 0; state < 5; ++state)
        {
            auto bitmap = std::make_unique<Graphics::CDIBBitmap>(C2DSize(kSide, kSide * kFrames), 32);
            std::unique_ptr<Graphics::IRGBPixelAccess> const access(bitmap->CreatePixelAccess());
            for (int frame = 0; frame < kFrames; ++frame)
                for (int y = 0; y < kSide; ++y)
                    for (int x = 0; x < kSide; ++x)
                        access->SetPixel(C2DPoint(x, frame * kSide + y), PaintKnob(state, frame, x, y));
            m_Images.emplace_back(bitmap->CreateImage());
            m_Bitmaps.push_back(std::move(bitmap));
        }
    }

    void SetInto(CGUIImageParamKnob& knob) const
    {
        knob.GetGraphics().SetImagesCount(kFrames);
        for (int state = 0; state < 5; ++state)
            knob.GetGraphics().SetImage(state, *m_Images[state], nullptr);
        knob.GetGraphics().FitSizeToImages();
    }

private:
    std::vector<std::unique_ptr<Graphics::CDIBBitmap>> m_Bitmaps;
    std::vector<std::unique_ptr<Graphics::ISharedImage>> m_Images;
};

// A grey panel of 300 by 200 holding three knobs of 64 frames at (20, 30), (100, 30) and
// (180, 30) on real parameters from 0 to 1 (default 0.25) at 0, 0.5 and 1.
class CGUIImageParamKnobX11Test : public CPanelX11Test
{
protected:
    CGUIImageParamKnobX11Test()
        : CPanelX11Test(C2DSize(300, 200))
    {
        double const values[] = {0.0, 0.5, 1.0};
        for (int index = 0; index < 3; ++index)
        {
            m_Params[index].GetWritableInfo().SetType(Objects::kParamTypeReal);
            m_Params[index].GetWritableInfo().SetMax(1.0);
            m_Params[index].GetWritableInfo().SetDefault(0.25);
            m_Params[index].SetValue(values[index]);
            m_Knobs.push_back(std::make_unique<CGUIImageParamKnob>(m_Params[index]));
            m_Strips.SetInto(*m_Knobs.back());
            m_Knobs.back()->SetPosition({20 + 80 * index, 30});
            AddToPanel({m_Knobs.back().get()});
        }
    }

    // The pixel at the point of a knob.
    std::uint32_t KnobPixel(int knob, double x, double y) const
    {
        return HostPixel(20 + 80 * knob + int(std::lround(x)), 30 + int(std::lround(y)));
    }

    // The pixel 14 pixels out from a knob's centre in the direction of the share t.
    std::uint32_t IndicatorPixel(int knob, double t) const
    {
        double dx = 0.0;
        double dy = 0.0;
        Direction(t, dx, dy);
        return KnobPixel(knob, kCentre + 14.0 * dx, kCentre + 14.0 * dy);
    }

    // A pixel of the disc that no indicator crosses at the travel's ends or middle.
    std::uint32_t DiscPixel(int knob) const { return KnobPixel(knob, kCentre + 12.0, kCentre - 1.0); }

    void Alt(bool press)
    {
        XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, XK_Alt_L), press ? True : False, CurrentTime);
        XSync(m_Display, False);
    }

    CKnobStrips const m_Strips;
    Objects::CCaptureParam m_Params[3];
    std::vector<std::unique_ptr<CGUIImageParamKnob>> m_Knobs;
};

TEST_F(CGUIImageParamKnobX11Test, KnobsShowTheFrameOfTheirValueAndADragTurnsOneWithThePushedStrip)
{
    if (!IsReady())
        return;
    ASSERT_TRUE(RunUntilTrue([&] { return DiscPixel(2) == kDiscs[kNormal]; }));
    struct Case
    {
        int knob;
        double t;
        std::uint32_t pixel;
    };
    Case const shown[] = {
        {0, 0.0, kIndicator},      {0, 1.0, kDiscs[kNormal]}, {1, 0.5, kIndicator},
        {1, 0.0, kDiscs[kNormal]}, {2, 1.0, kIndicator},      {2, 0.5, kDiscs[kNormal]},
    };
    for (Case const& c : shown)
    {
        SCOPED_TRACE(testing::Message() << "knob " << c.knob << " at " << c.t);
        EXPECT_EQ(c.pixel, IndicatorPixel(c.knob, c.t));
    }
    EXPECT_EQ(kPanel, KnobPixel(0, 1.0, 1.0));

    // The first knob, dragged 30 pixels up, turns to the middle (the nearest of its 64 positions,
    // 32 / 63) and shows the pushed strip.
    CGUIImageParamKnob& first = *m_Knobs[0];
    MovePointerToPanel(44, 54);
    ASSERT_TRUE(RunUntilTrue([&] { return first.IsMouseOver(); }));
    EXPECT_EQ(kDiscs[kMouseOver], DiscPixel(0));
    Button(true);
    ASSERT_TRUE(RunUntilTrue([&] { return first.GetPushableState().GetValue() == kPushed; }));
    for (int y = 49; y >= 24; y -= 5)
        MovePointerToPanel(44, y);
    ASSERT_TRUE(RunUntilTrue([&] { return std::fabs(m_Params[0].GetValue() - 32.0 / 63.0) < 1e-9; }));
    ASSERT_TRUE(RunUntilTrue([&] { return DiscPixel(0) == kDiscs[kPushed]; }));
    EXPECT_EQ(kIndicator, IndicatorPixel(0, 0.5));
    EXPECT_EQ(kDiscs[kPushed], IndicatorPixel(0, 0.0));
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-image-knob.png"));
    Button(false);
    ASSERT_TRUE(RunUntilTrue([&] { return first.GetPushableState().GetValue() != kPushed; }));

    // Alt-click (the Option key of the default reset modifier) sends the last knob to its
    // default, a quarter of the travel, with no drag.
    MovePointerToPanel(204, 54);
    // Dragged out above itself, the first knob was left: only the last one is under the pointer.
    ASSERT_TRUE(RunUntilTrue([&] { return m_Knobs[2]->IsMouseOver() && !first.IsMouseOver(); }));
    EXPECT_EQ(kDiscs[kNormal], DiscPixel(1));
    Alt(true);
    Button(true);
    Button(false);
    Alt(false);
    ASSERT_TRUE(RunUntilTrue([&] { return m_Params[2].GetValue() == 0.25; }));
    // The pointer rests on it: the hover strip.
    ASSERT_TRUE(RunUntilTrue([&] { return DiscPixel(2) == kDiscs[kMouseOver]; }));
    EXPECT_EQ(kIndicator, IndicatorPixel(2, 0.25));
    EXPECT_EQ(kDiscs[kMouseOver], IndicatorPixel(2, 1.0));
    EXPECT_EQ(kIndicator, IndicatorPixel(0, 0.5));
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-image-knob-after-reset.png"));
}
}
}
}
