/*
 * Checks how an image joystick turns parameter values into a thumb position, and mouse, key and
 * wheel input back into values. The fixture lays the joystick over an invisible button of the same
 * area, so a click that the joystick declines shows up in the button's parameter. Tests set values
 * or send events through the host, then read the thumb's position, the painted pixels, the
 * parameters and the captures of X. Captures read as "begun/ended" since the last Take, so a press
 * gives "1/0" and its release "0/1".
 */
#include "Vela/DataModel/GUIWidgets/CGUIImageParamJoystick.h"

#include "CHostedWidgetTest.h"
#include "JoystickTesting.h"
#include "Support/CTemporaryFolder.h"
#include "Vela/DataModel/GUIWidgets/CGUIInvisibleParamButton.h"
#include "Vela/Graphics/CGraphicResourcesManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace PushableWidget;

// The thumb colour of a state.
CRGBColor ThumbColour(int state)
{
    // The cast holds up to state 6, where 40 × 6 is 240; state 7 would wrap to 24.
    return CRGBColor(200, static_cast<unsigned char>(40 * state), 0x10);
}

// A joystick of 100 by 100 at (20, 30) with margins of 10 over an invisible button of its
// size; X and Y continuous from 0 to 1 at 0.5. Its thumbs are 9 by 9 PNG files whose two
// outer rings are transparent, the inner 5 by 5 opaque in the state's colour.
class CGUIImageParamJoystickTest : public CHostedWidgetTest
{
protected:
    static int constexpr kThumb = kJoystickThumbSide;

    void SetUp() override
    {
        CHostedWidgetTest::SetUp();
        for (Objects::CCaptureParam* param : {&m_X, &m_Y, &m_Z})
            SetUpParam(*param, Objects::kParamTypeReal, 0.0, 1.0, 0.5, 0.5);
        SetUpParam(m_Under, Objects::kParamTypeBoolean, 0.0, 1.0, 0.0, 0.0);
        // The joystick is constructed with the fixture, before SetUpParam gives the parameters
        // their type and range, so the step counts have to be taken again here.
        for (Controls::CParamControl* control :
             {&m_Joystick.GetXControl(), &m_Joystick.GetYControl(), &m_Joystick.GetZControl()})
            control->ResetStepsCount();
        for (int state = 0; state < CImageJoystickGraphics::kStateCount; ++state)
            LoadThumb(state);
        m_Button.SetSize({100, 100});
        // The button goes in first so that the joystick, added later at the same place, lies over
        // it.
        Add(m_Button, {20, 30});
        m_Joystick.SetSize({100, 100});
        m_Joystick.SetHMargin(10);
        m_Joystick.SetVMargin(10);
        Add(m_Joystick, {20, 30});
        // Drops whatever was counted during set-up, so that a test starts from "0/0".
        m_XCaptures.Take();
    }
    // Takes the pointer off both widgets, which end before (120, 130), while they still exist: the
    // fixture's members are destroyed after this call.
    void TearDown() override { Mouse().OnMouseMove(CMouseEvent({250, 250})); }

    void LoadThumb(int state)
    {
        std::string const path = m_Folder / ("thumb" + std::to_string(state) + ".png");
        // A failed ASSERT returns from LoadThumb alone; SetUp would still go on to the next state.
        ASSERT_TRUE(WriteJoystickThumb(path, ThumbColour(state)));
        bool hasAlpha = false;
        std::unique_ptr<Graphics::ISharedImage> const image(m_Pictures.GetImage(path.c_str(), &hasAlpha));
        std::unique_ptr<Graphics::ISharedBitmap> const mask(m_Pictures.GetAlphaBitmap(path.c_str()));
        ASSERT_TRUE(image != nullptr && mask != nullptr && hasAlpha);
        // The image and the mask are owned by this call and released when it returns, so the
        // graphics must not depend on these two objects afterwards.
        m_Joystick.GetGraphics().SetThumbAlphaImage(state, *image, mask.get(), 255);
    }

    // The thumb's centre pixel in the host.
    C2DPoint ThumbCentre()
    {
        // The position is relative to the joystick, hence the added origin (20, 30). Half of 9 is
        // 4 in integers, the index of the middle pixel; at the start this gives 20 + 46 + 4 = 70
        // and 30 + 46 + 4 = 80.
        C2DPoint const thumb = m_Joystick.GetGraphics().GetThumbPosition();
        return {20 + thumb.GetX() + kThumb / 2, 30 + thumb.GetY() + kThumb / 2};
    }
    void Focus() { m_Host.GetInputManager().SetFocus(&m_Joystick); }

    Vela::Testing::CTemporaryFolder const m_Folder;
    Graphics::CGraphicResourcesManager m_Pictures;
    // The parameters stand before the counter and the widgets built from them, so they are
    // constructed first and destroyed last.
    Objects::CCaptureParam m_X;
    Objects::CCaptureParam m_Y;
    Objects::CCaptureParam m_Z;
    Objects::CCaptureParam m_Under;
    CCaptureCounter m_XCaptures{m_X};
    CGUIInvisibleParamButton m_Button{m_Under};
    CGUIImageParamJoystick m_Joystick{m_X, m_Y, m_Z};
};

TEST_F(CGUIImageParamJoystickTest, TheThumbsCentreSitsOnThePointOfTheValuesInsideTheMargins)
{
    struct Case
    {
        double x;
        double y;
        int margin;
        C2DPoint thumb;
    };
    // Y grows upwards: 0 puts the thumb at 10 - 4 + 80 = 86 and 1 at 6. Without margins the travel
    // is 100, so x = 0.25 gives -4 + trunc(25.5) = 21, and y = 0.75 gives the same measured from
    // the top.
    Case const cases[] = {
        {0.5, 0.5, 10, {46, 46}}, // 10 - 4 + trunc(80 × 0.5 + 0.5)
        {0.0, 0.0, 10, {6, 86}},  {1.0, 1.0, 10, {86, 6}}, {0.25, 0.75, 0, {21, 21}}, {0.5, 0.5, 0, {46, 46}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " margin " << c.margin);
        m_X.SetValue(c.x);
        m_Y.SetValue(c.y);
        m_Joystick.SetHMargin(c.margin);
        m_Joystick.SetVMargin(c.margin);
        EXPECT_EQ(c.thumb, m_Joystick.GetGraphics().GetThumbPosition());
        // The inner square shows in the normal colour, the transparent ring shows the panel.
        C2DPoint const centre = ThumbCentre();
        EXPECT_EQ(ThumbColour(kNormal), Shown(centre));
        EXPECT_EQ(9, CountShown({centre.GetX() - 1, centre.GetY() - 1, 3, 3}, ThumbColour(kNormal)));
        // Three pixels from the centre is row and column 1 of the thumb, inside the transparent
        // ring.
        EXPECT_EQ(CRGBColor(0x30, 0x30, 0x30), Shown({centre.GetX() - 3, centre.GetY() - 3}));
        // Exactly 5 × 5 pixels over the whole pad: a higher count would mean that the thumb of the
        // previous case was not erased.
        EXPECT_EQ(25, CountShown({20, 30, 100, 100}, ThumbColour(kNormal)));
    }
}

TEST_F(CGUIImageParamJoystickTest, TheMarginsAndTheSizeSetThePixelRangesAndRedrawOnlyOnAChange)
{
    // The travel is the side less both margins, 100 - 2 × 10.
    EXPECT_EQ(80.0, m_Joystick.GetMouseControl().GetXPixelRange());
    EXPECT_EQ(80.0, m_Joystick.GetKeyboardControl().GetYPixelRange());
    EXPECT_EQ(40.0, m_Joystick.GetMouseControl().GetZPixelRange());
    CEventCounter redraws(m_Joystick.GetInvalidatedEvent());
    m_Joystick.SetHMargin(10);
    EXPECT_EQ(0, redraws.Take());
    m_Joystick.SetHMargin(12);
    EXPECT_LT(0, redraws.Take());
    EXPECT_EQ(76.0, m_Joystick.GetMouseControl().GetXPixelRange());
    EXPECT_EQ(76.0, m_Joystick.GetKeyboardControl().GetXPixelRange());
    EXPECT_EQ(80.0, m_Joystick.GetMouseControl().GetYPixelRange());
    m_Joystick.SetSize({60, 100});
    EXPECT_EQ(36.0, m_Joystick.GetMouseControl().GetXPixelRange());
    // A pad twice its margins wide: no travel, the thumb's centre on the margin.
    m_Joystick.SetHMargin(30);
    EXPECT_EQ(0.0, m_Joystick.GetMouseControl().GetXPixelRange());
    EXPECT_EQ(30 - kThumb / 2, m_Joystick.GetGraphics().GetThumbPosition().GetX());
    C2DPoint const centre = ThumbCentre();
    Mouse().OnMouseMove(CMouseEvent(centre));
    Mouse().OnLeftButtonDown(CMouseEvent(centre, 0, kLeftButton));
    Mouse().OnMouseDrag(CMouseEvent({centre.GetX() + 20, centre.GetY() - 8}, 0, kLeftButton));
    Mouse().OnLeftButtonUp(CMouseEvent({centre.GetX() + 20, centre.GetY() - 8}));
    // X has no travel, so 20 pixels sideways must leave it alone instead of dividing by 0. Y still
    // has 80 pixels, and 8 of them upwards add 0.1.
    EXPECT_EQ(0.5, m_X.GetValue());
    EXPECT_NEAR(0.6, m_Y.GetValue(), 1e-12);
}

TEST_F(CGUIImageParamJoystickTest, TheThumbFollowsADragPixelForPixelAndIsNeverPushedByIt)
{
    C2DPoint const start = ThumbCentre();
    C2DPoint const thumb = m_Joystick.GetGraphics().GetThumbPosition();
    Mouse().OnMouseMove(CMouseEvent(start));
    Mouse().OnLeftButtonDown(CMouseEvent(start, 0, kLeftButton));
    EXPECT_NE(kPushed, m_Joystick.GetPushableState().GetValue());
    EXPECT_EQ("1/0", m_XCaptures.Take());
    // Offsets count from the press, not from the previous move: (-20, 30) gives X = 0.5 - 20 / 80
    // = 0.25 and Y = 0.5 - 30 / 80 = 0.125. They stay within 0 to 1, so clamping never hides a
    // wrong pixel.
    for (C2DPoint const offset : {C2DPoint(10, -5), C2DPoint(-20, 30), C2DPoint(3, 3)})
    {
        SCOPED_TRACE(testing::Message() << offset.GetX() << "," << offset.GetY());
        Mouse().OnMouseDrag(CMouseEvent({start.GetX() + offset.GetX(), start.GetY() + offset.GetY()}, 0, kLeftButton));
        EXPECT_EQ(C2DPoint(thumb.GetX() + offset.GetX(), thumb.GetY() + offset.GetY()),
                  m_Joystick.GetGraphics().GetThumbPosition());
        EXPECT_EQ(ThumbColour(m_Joystick.GetPushableState().GetValue()),
                  Shown({start.GetX() + offset.GetX(), start.GetY() + offset.GetY()}));
    }
    EXPECT_NE(kPushed, m_Joystick.GetPushableState().GetValue());
    Mouse().OnLeftButtonUp(CMouseEvent({start.GetX() + 3, start.GetY() + 3}));
    EXPECT_EQ("0/1", m_XCaptures.Take());
    EXPECT_EQ(0.0, m_Under.GetValue());
    // The pushed thumb shows when the skin pushes the state.
    m_Joystick.GetPushableState().SetPushed(true);
    EXPECT_EQ(ThumbColour(kPushed), Shown(ThumbCentre()));
}

TEST_F(CGUIImageParamJoystickTest, AClickOnATransparentPixelOfTheThumbReachesWhatLiesUnder)
{
    C2DPoint const centre = ThumbCentre();
    // The first point lies in the thumb's transparent ring; the second is (10, 10) in the
    // joystick, well outside the thumb, which covers 46 to 54.
    for (C2DPoint const point : {C2DPoint(centre.GetX() - 3, centre.GetY()), C2DPoint(30, 40)})
    {
        SCOPED_TRACE(testing::Message() << point.GetX() << "," << point.GetY());
        m_Under.SetValue(0.0);
        Mouse().OnMouseMove(CMouseEvent(point));
        Click(point);
        EXPECT_EQ(1.0, m_Under.GetValue());
        EXPECT_EQ("0/0", m_XCaptures.Take());
        EXPECT_FALSE(m_Joystick.IsMouseOver());
    }
    m_Under.SetValue(0.0);
    // Two pixels left of the centre is the first opaque column, so the joystick keeps this click
    // and the button gets nothing.
    Mouse().OnMouseMove(CMouseEvent({centre.GetX() - 2, centre.GetY()}));
    Click({centre.GetX() - 2, centre.GetY()});
    EXPECT_EQ(0.0, m_Under.GetValue());
    EXPECT_EQ("1/1", m_XCaptures.Take());
}

TEST_F(CGUIImageParamJoystickTest, KeysMoveTheThumbByPixelsAndAOnePositionZNeverMoves)
{
    Focus();
    C2DPoint const thumb = m_Joystick.GetGraphics().GetThumbPosition();
    Press(CKeyEvent(kKeyRight));
    EXPECT_EQ(C2DPoint(thumb.GetX() + 1, thumb.GetY()), m_Joystick.GetGraphics().GetThumbPosition());
    Press(CKeyEvent(kKeyPageUp));
    EXPECT_EQ(C2DPoint(thumb.GetX() + 1, thumb.GetY() - 5), m_Joystick.GetGraphics().GetThumbPosition());
    // A range from 3 to 3 leaves one position and a width of 0; dividing by that width would turn
    // the value into NaN.
    SetUpParam(m_Z, Objects::kParamTypeInteger, 3.0, 3.0, 3.0, 3.0);
    m_Joystick.GetZControl().ResetStepsCount();
    for (int const delta : {0, 1, -1})
        Mouse().OnMouseWheel(CWheelEvent(delta));
    Press(CKeyEvent::Typed('+'));
    EXPECT_EQ(3.0, m_Z.GetValue());
    EXPECT_FALSE(std::isnan(m_Z.GetValue()));
}
}
}
}
