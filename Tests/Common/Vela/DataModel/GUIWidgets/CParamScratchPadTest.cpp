/*
 * Drives a pad inside a host with mouse, wheel and key events, and checks the values of its three
 * parameters together with the begins and ends of their captures. A left drag writes X and Y, the
 * wheel and the plus and minus keys write Z, and the arrow and page keys write X or Y. The tests
 * give the pad the focus before they send it keys. TakeCaptures empties the counters, so each call
 * tells only what happened since the one before.
 */
#include "Vela/DataModel/GUIWidgets/CParamScratchPad.h"

#include "CHostedWidgetTest.h"
#include "Vela/GUI/LightWidgetGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Log = std::vector<std::string>;

// A pad of 100 by 100 at (20, 30) over three continuous parameters from 0 to 1, default 0.5:
// X and Y at 0, Z at 0.5. A press at (30, 80) lies on it.
class CParamScratchPadTest : public CHostedWidgetTest
{
protected:
    void SetUp() override
    {
        CHostedWidgetTest::SetUp();
        for (Objects::CCaptureParam* param : {&m_X, &m_Y, &m_Z})
            SetUpParam(*param, Objects::kParamTypeReal, 0.0, 1.0, 0.5, 0.0);
        m_Z.SetValue(0.5);
        // The controls were made with the pad, before SetUpParam gave the parameters their ranges,
        // so their step counts have to be taken again.
        ResetSteps();
        m_Pad.SetSize({100, 100});
        Add(m_Pad, {20, 30});
        // Drops whatever the set-up recorded, so that each test counts from zero.
        TakeCaptures();
    }
    // The pad covers 20 to 120 by 30 to 130, so this point is off it: the pointer has left the pad
    // before the pad is destroyed, which happens ahead of the host in the base class.
    void TearDown() override { Mouse().OnMouseMove(CMouseEvent({250, 250})); }

    // After a parameter's range or type changed.
    void ResetSteps()
    {
        for (Controls::CParamControl* control : {&m_Pad.GetXControl(), &m_Pad.GetYControl(), &m_Pad.GetZControl()})
            control->ResetStepsCount();
    }
    void Press(C2DPoint point, int modifiers = 0)
    {
        // The move comes first, so that the pointer is already over the point when the button goes
        // down.
        Mouse().OnMouseMove(CMouseEvent(point, modifiers));
        Mouse().OnLeftButtonDown(CMouseEvent(point, modifiers, kLeftButton));
    }
    void Drag(C2DPoint point, int modifiers = 0) { Mouse().OnMouseDrag(CMouseEvent(point, modifiers, kLeftButton)); }
    void Release(C2DPoint point, int modifiers = 0) { Mouse().OnLeftButtonUp(CMouseEvent(point, modifiers)); }
    void Focus() { m_Host.GetInputManager().SetFocus(&m_Pad); }
    // Qualified because the Press above hides the one of the base class.
    void KeyPress(CKeyEvent const& key) { CHostedWidgetTest::Press(key); }
    // The captures of X, Y and Z since the last call, "begins/ends" each.
    std::string TakeCaptures() { return m_XCaptures.Take() + " " + m_YCaptures.Take() + " " + m_ZCaptures.Take(); }

    // The counters and the pad are built on the parameters, so these are declared first and
    // outlive both.
    Objects::CCaptureParam m_X;
    Objects::CCaptureParam m_Y;
    Objects::CCaptureParam m_Z;
    CCaptureCounter m_XCaptures{m_X};
    CCaptureCounter m_YCaptures{m_Y};
    CCaptureCounter m_ZCaptures{m_Z};
    CParamScratchPad m_Pad{m_X, m_Y, m_Z};
};

TEST_F(CParamScratchPadTest, IsAnEmptyFocusOnHoverAreaWithRangesOfFortyThatReadBackRounded)
{
    EXPECT_TRUE(m_Pad.GetFocusOnHover());
    EXPECT_TRUE(m_Pad.GetDrawer()->IsTransparent());
    EXPECT_EQ(&m_Pad.GetMouseControl(), &m_Pad.GetMouseTarget());
    EXPECT_EQ(&m_Pad.GetKeyboardControl(), &m_Pad.GetKeyboardTarget());
    EXPECT_EQ(kModifierOption, m_Pad.GetMouseControl().GetResetModifierKey());
    EXPECT_EQ(40, m_Pad.GetXPixelRange());
    EXPECT_EQ(40, m_Pad.GetYPixelRange());
    EXPECT_EQ(40, m_Pad.GetZPixelRange());
    // A range set on the pad reaches the keyboard control too, not only the mouse control.
    m_Pad.SetYPixelRange(25);
    EXPECT_EQ(25.0, m_Pad.GetKeyboardControl().GetYPixelRange());
    // The mouse control keeps the fraction; the pad reads it back as the nearest whole number,
    // with 40.5 going up to 41.
    m_Pad.GetMouseControl().SetXPixelRange(40.49);
    EXPECT_EQ(40, m_Pad.GetXPixelRange());
    m_Pad.GetMouseControl().SetXPixelRange(40.5);
    EXPECT_EQ(41, m_Pad.GetXPixelRange());
    // It shows nothing of its own.
    EXPECT_EQ(Shown({10, 10}), Shown({70, 80}));
}

TEST_F(CParamScratchPadTest, ADragMovesXAndYFromTheAnchorOverTheirRangesInsideOneCaptureEach)
{
    Press({30, 80});
    // Both captures begin at the press itself, before there is a move, and Z has no part in the
    // drag.
    EXPECT_EQ("1/0 1/0 0/0", TakeCaptures());
    struct Step
    {
        C2DPoint point;
        double x;
        double y;
    };
    // Each value is the distance from the press at (30, 80) over 40 pixels, with up counting as
    // more: (40, 70) is 10 of 40 on both axes, so 0.25. (110, 80) would give 2 and stops at 1. The
    // step after it shows that the excess leaves no trace, because the anchor is still the press.
    Step const steps[] = {
        {{50, 80}, 0.5, 0.0}, {{70, 80}, 1.0, 0.0}, {{110, 80}, 1.0, 0.0}, {{40, 70}, 0.25, 0.25}, {{30, 40}, 0.0, 1.0},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(testing::Message() << step.point.GetX() << "," << step.point.GetY());
        Drag(step.point);
        EXPECT_NEAR(step.x, m_X.GetValue(), 1e-12);
        EXPECT_NEAR(step.y, m_Y.GetValue(), 1e-12);
    }
    Release({30, 40});
    EXPECT_EQ("0/1 0/1 0/0", TakeCaptures());
    EXPECT_EQ(0.5, m_Z.GetValue());
    // After the release drags move nothing.
    Drag({60, 40});
    EXPECT_NEAR(0.0, m_X.GetValue(), 1e-12);
}

TEST_F(CParamScratchPadTest, AnAxisWithARangeOfZeroStaysUnlessItsKeysHavePositions)
{
    m_Pad.SetXPixelRange(0);
    Press({30, 80});
    Drag({50, 60});
    Release({50, 60});
    EXPECT_EQ(0.0, m_X.GetValue());
    EXPECT_NEAR(0.5, m_Y.GetValue(), 1e-12);
    Focus();
    // With the default range of 40 an arrow moves a continuous axis by 1 / 40; a range of 0 leaves
    // it no step to take.
    KeyPress(CKeyEvent(kKeyRight));
    EXPECT_EQ(0.0, m_X.GetValue());
    // With five positions the arrow steps one of them.
    SetUpParam(m_X, Objects::kParamTypeInteger, 0.0, 4.0, 2.0, 0.0);
    // The control has to take up the five positions of the integer range 0 to 4 before the key;
    // one position up from 0 is then the value 1, whatever the pixel range.
    ResetSteps();
    KeyPress(CKeyEvent(kKeyRight));
    EXPECT_EQ(1.0, m_X.GetValue());
}

TEST_F(CParamScratchPadTest, ShiftInTheMiddleOfADragGoesOnFromTheValuesAtATenthOfTheSpeed)
{
    Press({30, 80});
    Drag({50, 60});
    EXPECT_NEAR(0.5, m_X.GetValue(), 1e-12);
    // The same point with Shift down sets a new anchor at the current values. Without that, the
    // change of speed would apply to the whole way from the press and the values would jump.
    Drag({50, 60}, kShift);
    EXPECT_NEAR(0.5, m_X.GetValue(), 1e-12);
    EXPECT_NEAR(0.5, m_Y.GetValue(), 1e-12);
    // 20 pixels at a tenth of the speed are 20 / 40 / 10 = 0.05 on top of 0.5.
    Drag({70, 40}, kShift);
    EXPECT_NEAR(0.55, m_X.GetValue(), 1e-12);
    EXPECT_NEAR(0.55, m_Y.GetValue(), 1e-12);
    // Letting go of Shift sets the anchor anew as well: measured from the press, these 40 pixels
    // would give 1. The 4 pixels that follow add 4 / 40 = 0.1 to X.
    Drag({70, 40});
    Drag({74, 40});
    EXPECT_NEAR(0.65, m_X.GetValue(), 1e-12);
    EXPECT_NEAR(0.55, m_Y.GetValue(), 1e-12);
    Release({74, 40});
    EXPECT_FALSE(m_Pad.GetXControl().IsFineMode());
}

TEST_F(CParamScratchPadTest, TheWheelMovesZByAPositionOrAFortiethInACaptureOfItsOwn)
{
    Focus();
    struct Case
    {
        char const* name;
        int type;
        double max;
        int delta;
        int modifiers;
        double from;
        double to;
    };
    // Five positions move by a whole one, with Shift or without. A continuous Z moves by 1 / 40 =
    // 0.025 for each unit of delta, so -2 takes 0.05 off, and Shift makes the step a tenth,
    // 0.0025.
    Case const cases[] = {
        {"five positions", Objects::kParamTypeInteger, 4.0, 1, 0, 0.0, 1.0},
        {"five positions, Shift", Objects::kParamTypeInteger, 4.0, 1, kShift, 1.0, 2.0},
        {"continuous", Objects::kParamTypeReal, 1.0, 1, 0, 0.5, 0.525},
        {"continuous, Shift", Objects::kParamTypeReal, 1.0, 1, kShift, 0.5, 0.5025},
        {"continuous, down 2", Objects::kParamTypeReal, 1.0, -2, 0, 0.5, 0.45},
        // One position (a minimum that is the maximum) moves nothing and never gets a NaN.
        {"one position, 0", Objects::kParamTypeInteger, 0.0, 0, 0, 0.0, 0.0},
        {"one position, 1", Objects::kParamTypeInteger, 0.0, 1, 0, 0.0, 0.0},
        {"one position, Shift", Objects::kParamTypeInteger, 0.0, 1, kShift, 0.0, 0.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUpParam(m_Z, c.type, 0.0, c.max, 0.0, c.from);
        ResetSteps();
        Mouse().OnMouseWheel(CWheelEvent(c.delta, c.modifiers));
        // One position leaves zero intervals to divide by, which is where a NaN could come from.
        EXPECT_FALSE(std::isnan(m_Z.GetValue()));
        EXPECT_NEAR(c.to, m_Z.GetValue(), 1e-12);
        // A wheel event that moves nothing, even one with a delta of 0, still begins and ends one
        // capture.
        EXPECT_EQ("0/0 0/0 1/1", TakeCaptures());
        EXPECT_FALSE(m_Pad.GetZControl().IsFineMode());
    }
    // Nor do "+" and "-" on one position.
    KeyPress(CKeyEvent::Typed('+'));
    KeyPress(CKeyEvent::Typed('-'));
    EXPECT_EQ(0.0, m_Z.GetValue());
}

TEST_F(CParamScratchPadTest, KeysStepTheirAxisAndTheReleaseEndsTheCaptures)
{
    Focus();
    m_X.SetValue(0.5);
    m_Y.SetValue(0.5);
    struct Case
    {
        CKeyEvent key;
        double x;
        double y;
        double z;
        char const* captures;
    };
    // The values carry over from row to row. An arrow moves by 0.025 and with Shift by 0.0025,
    // Page Down by five steps (0.525 - 0.125 = 0.4), and 'd' puts all three back to their default
    // of 0.5.
    Case const cases[] = {
        {CKeyEvent(kKeyRight), 0.525, 0.5, 0.5, "1/1 0/0 0/0"},
        {CKeyEvent(kKeyLeft, kShift), 0.5225, 0.5, 0.5, "1/1 0/0 0/0"},
        {CKeyEvent(kKeyUp), 0.5225, 0.525, 0.5, "0/0 1/1 0/0"},
        {CKeyEvent(kKeyPageDown), 0.5225, 0.4, 0.5, "0/0 1/1 0/0"},
        {CKeyEvent::Typed('+'), 0.5225, 0.4, 0.525, "0/0 0/0 1/1"},
        {CKeyEvent::Typed('-'), 0.5225, 0.4, 0.5, "0/0 0/0 1/1"},
        {CKeyEvent::Typed('d'), 0.5, 0.5, 0.5, "1/1 1/1 1/1"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.key.GetKeyCode() << " " << c.key.GetCharacter());
        EXPECT_TRUE(Keys().WantsKey(c.key));
        Keys().OnKeyDown(c.key);
        EXPECT_NEAR(c.x, m_X.GetValue(), 1e-12);
        EXPECT_NEAR(c.y, m_Y.GetValue(), 1e-12);
        EXPECT_NEAR(c.z, m_Z.GetValue(), 1e-12);
        // The values are in place at the key down, but the captures stay open until the key goes
        // up, so they are read only after this.
        Keys().OnKeyUp(c.key);
        EXPECT_EQ(c.captures, TakeCaptures());
    }
    // "+" follows the value of a reversed Z.
    m_Pad.GetZControl().SetReverse(true);
    // Z is at 0.5 after the 'd' above, so the usual 1 / 40 upward gives 0.525.
    KeyPress(CKeyEvent::Typed('+'));
    EXPECT_NEAR(0.525, m_Z.GetValue(), 1e-12);
    for (CKeyEvent const& key : {CKeyEvent(kKeyReturn), CKeyEvent::Typed('x'), CKeyEvent(kKeyShift, kShift)})
        EXPECT_FALSE(Keys().WantsKey(key));
}

TEST_F(CParamScratchPadTest, TheResetModifierResetsAllThreeInOneCaptureAndStartsNoDrag)
{
    struct Case
    {
        char const* name;
        int resetModifier;
        int modifiers;
        bool reset;
    };
    Case const cases[] = {
        {"Option-click", kModifierOption, kOption, true},
        {"Control-click, Option resets", kModifierOption, kControl, false},
        {"Control-click, Control resets", kModifierControl, kControl, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_X.SetValue(0.0);
        m_Y.SetValue(0.0);
        m_Z.SetValue(0.0);
        m_Pad.GetMouseControl().SetResetModifierKey(c.resetModifier);
        Press({30, 80}, c.modifiers);
        // 4 pixels are 0.1 of the range of 40. After a reset this move must not show, so X is
        // compared with exactly 0.5 there.
        Drag({34, 80}, c.modifiers);
        Release({34, 80}, c.modifiers);
        if (c.reset)
        {
            EXPECT_EQ(0.5, m_X.GetValue());
            EXPECT_EQ(0.5, m_Y.GetValue());
            EXPECT_EQ(0.5, m_Z.GetValue());
            EXPECT_EQ("1/1 1/1 1/1", TakeCaptures());
        }
        else
        {
            EXPECT_NEAR(0.1, m_X.GetValue(), 1e-12);
            EXPECT_EQ(0.0, m_Z.GetValue());
            EXPECT_EQ("1/1 1/1 0/0", TakeCaptures());
        }
    }
    // The right button resets at its press and keeps the captures to its release.
    m_X.SetValue(0.0);
    m_Z.SetValue(0.0);
    // The event carries no modifier although the last row left Control as the reset key: the right
    // button needs none.
    Mouse().OnRightButtonDown(CMouseEvent({30, 80}, 0, kRightButton));
    EXPECT_EQ(0.5, m_X.GetValue());
    EXPECT_EQ(0.5, m_Z.GetValue());
    // Y is still at 0.5 from the last row and has nothing to reset, yet it gets its capture like
    // the others.
    EXPECT_EQ("1/0 1/0 1/0", TakeCaptures());
    Mouse().OnRightButtonUp(CMouseEvent({30, 80}));
    EXPECT_EQ("0/1 0/1 0/1", TakeCaptures());
}

TEST_F(CParamScratchPadTest, ZsDialogOpensAtTheDoubleClickOrTheCentreOnlyWhileZEditingIsOn)
{
    // Not named again below, but it has to stay in scope while the pad opens its dialogs; what
    // they did is read through the static Take.
    CRecordingDialogFactory const factory;
    C2DPoint const origin = GUI::GetLightWidgetScreenPosition(m_Pad);
    auto const opening = [](C2DPoint screen)
    {
        return Log{"made",
                   "hidden",
                   "created in a window",
                   "at " + std::to_string(screen.GetX()) + "," + std::to_string(screen.GetY()),
                   "to front",
                   "shown"};
    };
    Press({30, 80});
    Release({30, 80});
    Mouse().OnLeftDoubleClick(CMouseEvent({30, 80}));
    // The click at (30, 80) is (10, 50) inside a pad that lies at (20, 30), and the dialog opens
    // at that point in screen coordinates.
    EXPECT_EQ(opening({origin.GetX() + 10, origin.GetY() + 50}), CRecordingDialogFactory::Take());
    EXPECT_NE(nullptr, m_Pad.GetMouseControl().GetFineEditDialog());
    Focus();
    KeyPress(CKeyEvent::Typed('E'));
    // A key has no point of its own, so the dialog opens at the middle of the 100 by 100 pad.
    EXPECT_EQ(opening({origin.GetX() + 50, origin.GetY() + 50}), CRecordingDialogFactory::Take());
    EXPECT_NE(nullptr, m_Pad.GetKeyboardControl().GetFineEditDialog());

    m_Pad.SetZParamEnabled(false);
    // With Z editing off the pad still claims the key; it only opens nothing.
    EXPECT_TRUE(Keys().WantsKey(CKeyEvent::Typed('e')));
    KeyPress(CKeyEvent::Typed('e'));
    Mouse().OnLeftDoubleClick(CMouseEvent({30, 80}));
    // One empty log covers both the key and the double click.
    EXPECT_EQ(Log{}, CRecordingDialogFactory::Take());
}
}
}
}
