/*
 * Checks an image knob from input event to parameter value to painted frame. The fixture hosts the
 * knob on one parameter and gives it a strip of frames per state, each frame in a colour that
 * encodes strip and frame, so one pixel tells both the state and the position shown. Tests send
 * mouse, wheel and key events, then compare the value, the state and the captures counted as
 * "begun/ended" since the last Take. The number of frames also sets the number of positions, so
 * tests choose their strips first or make the axis continuous.
 */
#include "Vela/DataModel/GUIWidgets/CGUIImageParamKnob.h"

#include "CHostedWidgetTest.h"
#include "Platform/Cocoa/GUILock.h"
#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Vela/DataModel/GUIWidgets/ParamKnobInput.h"
#include "Vela/GUI/LightWidgetGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace PushableWidget;
using Log = std::vector<std::string>;

// A knob of 8 by 8 at (20, 30) on a real parameter from 0 to 1, default 0.5, at 0.2; its
// strips are painted in their code colour.
class CGUIImageParamKnobTest : public CHostedWidgetTest
{
protected:
    void SetUp() override
    {
        CHostedWidgetTest::SetUp();
        // The value 0.2 differs from the default 0.5, so a reset can be told from an event that
        // did nothing.
        SetUpParam(m_Param, Objects::kParamTypeReal, 0.0, 1.0, 0.5, 0.2);
        SetStrips(2);
        Add(m_Knob, {20, 30});
        m_Captures.Take();
    }

    // Count frames per strip; the viewer's positions follow.
    void SetStrips(int count)
    {
        m_Knob.GetGraphics().SetImagesCount(count);
        m_Strips.clear();
        for (int strip = 0; strip < CParamKnobGraphics::kStripCount; ++strip)
        {
            // The painter captures the strip number by value, because each strip needs its own
            // number after the loop has moved on.
            m_Strips.push_back(std::make_unique<CStrip>(
                C2DSize(8, 8), count, [strip](int frame, int, int) { return CodeColour(strip, frame); }));
            m_Knob.GetGraphics().SetImage(strip, m_Strips.back()->GetImage(), nullptr);
        }
        // Comes after the images are set, since the size is taken from them: one frame, 8 by 8, so
        // the knob covers (20, 30) to (27, 37) in the host.
        m_Knob.GetGraphics().FitSizeToImages();
    }

    // A continuous axis: drags write exactly what they compute.
    void MakeContinuous() { m_Knob.GetControl().SetStepsCount(-1); }

    void Drag(C2DPoint point, int modifiers = 0) { Mouse().OnMouseDrag(CMouseEvent(point, modifiers, kLeftButton)); }
    void Focus() { m_Host.GetInputManager().SetFocus(&m_Knob); }
    EStateValue State() { return m_Knob.GetPushableState().GetValue(); }

    Objects::CCaptureParam m_Param;
    CCaptureCounter m_Captures{m_Param};
    CGUIImageParamKnob m_Knob{m_Param};
    std::vector<std::unique_ptr<CStrip>> m_Strips;
};

TEST_F(CGUIImageParamKnobTest, IsBuiltWithTwoPositionsVerticalDragsOverSixtyPixelsAndFocusOnHover)
{
    CGUIImageParamKnob knob(m_Param);
    CGUIImageParamKnob& writable = knob;
    EXPECT_EQ(2, writable.GetControl().GetStepsCount());
    EXPECT_EQ(2, writable.GetGraphics().GetImagesCount());
    EXPECT_EQ(60.0, writable.GetMouseControl().GetPixelRange());
    EXPECT_EQ(60.0, writable.GetKeyboardControl().GetPixelRange());
    EXPECT_EQ(kModifierOption, writable.GetMouseControl().GetResetModifierKey());
    EXPECT_FALSE(writable.GetMouseControl().IsHorizontal());
    EXPECT_TRUE(knob.GetFocusOnHover());
    EXPECT_EQ(&writable.GetGraphics(), writable.GetDrawer());
}

TEST_F(CGUIImageParamKnobTest, TheHostShowsTheFrameOfThePositionInTheStripOfTheState)
{
    SetStrips(61);
    struct Case
    {
        double value;
        bool pressed;
        int frame;
    };
    // With 61 frames the position is the value times 60, so 0.49 gives 29.4 and shows frame 29.
    // The pressed case comes last because the button stays down until after the loop; pressing
    // changes the strip but not the frame.
    Case const cases[] = {{0.0, false, 0}, {1.0, false, 60}, {0.5, false, 30}, {0.49, false, 29}, {0.49, true, 29}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.value);
        m_Param.SetValue(c.value);
        if (c.pressed)
            Mouse().OnLeftButtonDown(CMouseEvent({24, 34}, 0, kLeftButton));
        EXPECT_EQ(CodeColour(c.pressed ? kPushed : kNormal, c.frame), Shown({24, 34}));
    }
    Mouse().OnLeftButtonUp(CMouseEvent({24, 34}));
}

TEST_F(CGUIImageParamKnobTest, DragsMoveFromTheAnchorAndShiftReanchorsWithoutAJump)
{
    MakeContinuous();
    struct Step
    {
        char const* name;
        std::function<void()> action;
        double value;
    };
    struct Case
    {
        char const* name;
        std::vector<Step> steps;
    };
    // Builds an action for the tables below. The inner lambda copies the modifiers because it runs
    // long after this call has returned.
    auto const press = [this](int modifiers) {
        return [this, modifiers] { Mouse().OnLeftButtonDown(CMouseEvent({24, 34}, modifiers, kLeftButton)); };
    };
    auto const drag = [this](int y, int modifiers) { return [this, y, modifiers] { Drag({24, y}, modifiers); }; };
    // The press is at y = 34 and 60 pixels span the whole range, so y = 4 is 30 pixels up and adds
    // 0.5. Shift makes a pixel ten times finer: the same 30 pixels add 0.05. When Shift changes,
    // the drag starts again from the current point and value, so 12 fine pixels add 0.02 to 0.7,
    // and 6 plain ones then add 0.1. Beyond the end, the distance still counts from the anchor:
    // coming back from 100 pixels, the value leaves 1.0 only below 48.
    Case const cases[] = {
        {"plain", {{"press", press(0), 0.2}, {"30 up", drag(4, 0), 0.7}, {"back 6", drag(10, 0), 0.6}}},
        {"fine", {{"press", press(kShift), 0.2}, {"30 up", drag(4, kShift), 0.25}}},
        {"Shift in the middle",
         {{"press", press(0), 0.2},
          {"30 up", drag(4, 0), 0.7},
          {"Shift held", drag(4, kShift), 0.7},
          {"12 more", drag(-8, kShift), 0.72},
          {"Shift released", drag(-8, 0), 0.72},
          {"6 more", drag(-14, 0), 0.82}}},
        {"past the end",
         {{"press", press(0), 0.2},
          {"47 up", drag(-13, 0), 0.2 + 47.0 / 60.0},
          {"48 up", drag(-14, 0), 1.0},
          {"100 up", drag(-66, 0), 1.0},
          {"back to 48", drag(-14, 0), 1.0},
          {"back to 47", drag(-13, 0), 0.2 + 47.0 / 60.0}}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Param.SetValue(0.2);
        for (Step const& step : c.steps)
        {
            SCOPED_TRACE(step.name);
            step.action();
            EXPECT_NEAR(step.value, m_Param.GetValue(), 1e-12);
            EXPECT_EQ(kPushed, State());
            // One capture spans the whole gesture, from press to release, however often Shift
            // changes in between.
            EXPECT_TRUE(m_Captures.IsOpen());
        }
        Mouse().OnLeftButtonUp(CMouseEvent({24, 0}));
        EXPECT_EQ("1/1", m_Captures.Take());
        EXPECT_NE(kPushed, State());
        EXPECT_FALSE(m_Knob.GetControl().IsFineMode());
    }
}

TEST_F(CGUIImageParamKnobTest, ADragOutOfTheKnobLeavesItAndTheReleaseOutsideShowsNoHover)
{
    MakeContinuous();
    SetStrips(61);
    struct Step
    {
        char const* name;
        std::function<void()> action;
        bool over;
        EStateValue state;
    };
    // The steps run in order, each from the state the previous one left. While the button is down
    // the knob stays pushed even though the pointer has left it; after the release the focus
    // remains but the hover does not.
    Step const steps[] = {
        {"hover",
         [this] {
             Mouse().OnMouseMove(CMouseEvent({24, 34}));
         },
         true, kMouseOver},
        {"press",
         [this] {
             Mouse().OnLeftButtonDown(CMouseEvent({24, 34}, 0, kLeftButton));
         },
         true, kPushed},
        // Above the knob lie the strip's earlier frames: the knob is left all the same.
        {"drag above",
         [this] {
             Drag({24, 20});
         },
         false, kPushed},
        {"release above",
         [this] {
             Mouse().OnLeftButtonUp(CMouseEvent({24, 20}));
         },
         false, kFocused},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.action();
        EXPECT_EQ(step.over, m_Knob.IsMouseOver());
        EXPECT_EQ(step.state, State());
    }
    // The drag went 14 pixels up from 0.2, which is position 12 of 60, so frame 26 shows, now in
    // the focused strip.
    EXPECT_EQ(CodeColour(kFocused, 26), Shown({24, 34}));
}

TEST_F(CGUIImageParamKnobTest, HorizontalKnobsFollowTheXAxis)
{
    MakeContinuous();
    m_Knob.SetHorizontal(true);
    m_Knob.SetPixelRange(100);
    Mouse().OnLeftButtonDown(CMouseEvent({24, 34}, 0, kLeftButton));
    // 20 pixels to the right of a range of 100 add 0.2; the 34 pixels upwards must count for
    // nothing.
    Drag({44, 0});
    EXPECT_NEAR(0.4, m_Param.GetValue(), 1e-12);
    Mouse().OnLeftButtonUp(CMouseEvent({44, 0}));
}

TEST_F(CGUIImageParamKnobTest, TheResetModifierAndTheRightButtonResetInsideOneCaptureWithoutADrag)
{
    MakeContinuous();
    struct Case
    {
        char const* name;
        int resetModifier;
        int modifiers;
        bool right;
        double value;
        char const* captures;
    };
    // The value tells the two outcomes apart: 0.5 is the default after a reset, which the 30 pixel
    // drag must not move, and 0.7 is 0.2 plus that drag. Option held without being the reset
    // modifier drags like a plain click.
    Case const cases[] = {
        {"Option-click", kModifierOption, kOption, false, 0.5, "1/1"},
        {"plain click drags", kModifierOption, 0, false, 0.7, "1/1"},
        {"Option-click, Control resets", kModifierControl, kOption, false, 0.7, "1/1"},
        {"Control-click, Control resets", kModifierControl, kControl, false, 0.5, "1/1"},
        {"right click", kModifierOption, 0, true, 0.5, "1/1"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Param.SetValue(0.2);
        m_Knob.GetMouseControl().SetResetModifierKey(c.resetModifier);
        int const button = c.right ? kRightButton : kLeftButton;
        CMouseEvent const down({24, 34}, c.modifiers, button);
        if (c.right)
            Mouse().OnRightButtonDown(down);
        else
            Mouse().OnLeftButtonDown(down);
        // A reset shows no pushed strip and starts no drag.
        EXPECT_EQ(c.value == 0.7 ? kPushed : kMouseOver, State());
        Drag({24, 4}, c.modifiers);
        EXPECT_NEAR(c.value, m_Param.GetValue(), 1e-12);
        if (c.right)
            Mouse().OnRightButtonUp(CMouseEvent({24, 4}, c.modifiers));
        else
            Mouse().OnLeftButtonUp(CMouseEvent({24, 4}, c.modifiers));
        // A reset opens its capture and closes it again just once, whether or not the pointer
        // moves before the release.
        EXPECT_EQ(c.captures, m_Captures.Take());
        EXPECT_FALSE(m_Captures.IsOpen());
    }
}

TEST_F(CGUIImageParamKnobTest, KeysStepOnePositionAndPagesFiveFollowingTheKnobsDirection)
{
    SetUpParam(m_Param, Objects::kParamTypeInteger, 0.0, 4.0, 2.0, 0.0);
    SetStrips(5);
    Focus();
    struct Step
    {
        CKeyEvent key;
        bool reversed;
        double value;
    };
    // Each step starts from the value the previous one left. Page up from 2 would reach 7 and
    // stops at 4; page down from 3 stops at 0. When reversed, the same key moves the value the
    // other way, so page down climbs from 1 to 4.
    Step const steps[] = {
        {CKeyEvent(kKeyUp), false, 1.0},
        {CKeyEvent(kKeyRight), false, 2.0},
        {CKeyEvent(kKeyPageUp), false, 4.0}, // clamped at the end
        {CKeyEvent(kKeyDown), false, 3.0},
        {CKeyEvent(kKeyPageDown), false, 0.0},
        {CKeyEvent(kKeyLeft), false, 0.0},
        {CKeyEvent::Typed('+'), false, 1.0},
        {CKeyEvent::Typed('-'), false, 0.0},
        // Reversed: the arrows still turn the knob on screen, "+" and "-" follow the value.
        {CKeyEvent(kKeyUp), true, 0.0},
        {CKeyEvent(kKeyDown), true, 1.0},
        {CKeyEvent::Typed('+'), true, 2.0},
        {CKeyEvent::Typed('-'), true, 1.0},
        {CKeyEvent(kKeyPageDown), true, 4.0},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(testing::Message() << step.key.GetKeyCode() << " '" << char(step.key.GetCharacter()) << "' "
                                        << step.reversed);
        m_Knob.GetControl().SetReverse(step.reversed);
        ASSERT_TRUE(Keys().WantsKey(step.key));
        Keys().OnKeyDown(step.key);
        // The capture stays open while the key is held and ends with its release, even for a key
        // that finds the value already at its end.
        EXPECT_TRUE(m_Captures.IsOpen());
        Keys().OnKeyUp(step.key);
        EXPECT_DOUBLE_EQ(step.value, m_Param.GetValue());
        EXPECT_EQ("1/1", m_Captures.Take());
    }
}

TEST_F(CGUIImageParamKnobTest, DResetsInACaptureOfItsOwnAndOtherKeysAreLeftToTheNextHandler)
{
    Focus();
    for (char const key : {'d', 'D'})
    {
        SCOPED_TRACE(key);
        // Starts away from the default for both letters; otherwise the second would pass without
        // resetting anything.
        m_Param.SetValue(0.0);
        Press(CKeyEvent::Typed(key));
        EXPECT_DOUBLE_EQ(0.5, m_Param.GetValue());
        EXPECT_EQ("1/1", m_Captures.Take());
    }
    for (CKeyEvent const& key : {CKeyEvent(kKeyReturn), CKeyEvent::Typed('x'), CKeyEvent(kKeyOther)})
        EXPECT_FALSE(Keys().WantsKey(key));
    // Shift alone changes no value, but the knob must receive it to switch fine mode.
    EXPECT_TRUE(Keys().WantsKey(CKeyEvent(kKeyShift, kShift)));
}

TEST_F(CGUIImageParamKnobTest, AShiftReleaseEndsAnOpenCaptureAndFineModeWithIt)
{
    MakeContinuous();
    Focus();
    Keys().OnKeyDown(CKeyEvent(kKeyShift, kShift));
    EXPECT_TRUE(m_Knob.GetControl().IsFineMode());
    Keys().OnKeyDown(CKeyEvent(kKeyUp, kShift));
    // On the continuous axis an arrow moves by one pixel of the 60, and fine mode takes a tenth of
    // that: 1 / 600.
    EXPECT_NEAR(0.2 + 1.0 / 600.0, m_Param.GetValue(), 1e-12);
    // The up arrow has not been released yet: letting go of Shift is enough to close the capture
    // that the arrow opened.
    Keys().OnKeyUp(CKeyEvent(kKeyShift));
    EXPECT_FALSE(m_Knob.GetControl().IsFineMode());
    EXPECT_EQ("1/1", m_Captures.Take());
}

TEST_F(CGUIImageParamKnobTest, TheWheelStepsInsideACaptureAndEndsFineMode)
{
    MakeContinuous();
    Focus();
    struct Case
    {
        int delta;
        int modifiers;
        double value;
    };
    // A notch is worth one pixel of the 60: 3 notches add 0.05, and 6 fine ones take away 0.01. A
    // delta of 0 still opens and closes a capture.
    Case const cases[] = {
        {0, kShift, 0.2}, // written again, unchanged
        {3, 0, 0.25},
        {-6, kShift, 0.24},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.delta);
        Mouse().OnMouseWheel(CWheelEvent(c.delta, c.modifiers));
        EXPECT_NEAR(c.value, m_Param.GetValue(), 1e-12);
        EXPECT_EQ("1/1", m_Captures.Take());
        // Shift counts for a wheel event by itself, so fine mode must not linger into the next
        // input.
        EXPECT_FALSE(m_Knob.GetControl().IsFineMode());
    }
}

// A run-loop pass of the editor holds the GUI lock: each edit writes its value in the event that
// makes it, and the knob shows the new position before the event returns, not a pass later.
TEST_F(CGUIImageParamKnobTest, InsideAPassEachEditWritesItsValueAndTheKnobShowsItWithinTheEvent)
{
    SetStrips(61);
    MakeContinuous();
    Focus();
    struct Case
    {
        char const* what;
        std::function<void()> event;
    };
    Case const cases[] = {
        {"a wheel notch", [this] { Mouse().OnMouseWheel(CWheelEvent(3)); }},
        {"the up arrow", [this] { Keys().OnKeyDown(CKeyEvent(kKeyUp)); }},
        {"\"d\", the reset key", [this] { Keys().OnKeyDown(CKeyEvent::Typed('d')); }},
        {"a right click, the reset",
         [this] {
             Mouse().OnRightButtonDown(CMouseEvent({24, 34}, 0, kRightButton));
         }},
        {"a drag's move",
         [this]
         {
             Mouse().OnLeftButtonDown(CMouseEvent({24, 34}, 0, kLeftButton));
             Drag({24, 20});
         }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Param.SetValue(0.2);
        // Held for one round of the loop and released at its end, so the event and the checks
        // after it run inside the pass.
        Platform::Cocoa::CGUILock const pass;
        C2DPoint const middle{24, 34};
        // Taken just before the event. At 0.2 of 61 frames this is frame 12, and the smallest edit
        // in the table, the arrow's 1 / 60, already reaches frame 13.
        CRGBColor const before = Shown(middle);
        c.event();
        EXPECT_NE(0.2, m_Param.GetValue()) << "the value waits";
        EXPECT_NE(before, Shown(middle)) << "the knob shows the value late";
        // Sends the release of both buttons and of the arrow after each case, whichever of them it
        // used, so that no capture or pushed state reaches the next round.
        Mouse().OnRightButtonUp(CMouseEvent(middle, 0, kRightButton));
        Mouse().OnLeftButtonUp(CMouseEvent(middle));
        Keys().OnKeyUp(CKeyEvent(kKeyUp));
        m_Captures.Take();
    }
}

TEST_F(CGUIImageParamKnobTest, ARealParameterWithSixtyFourImagesMovesOneFramePerKeyOrNotch)
{
    SetStrips(64);
    m_Param.SetValue(0.0);
    Focus();
    struct Step
    {
        std::function<void()> action;
        int frame;
    };
    // 64 images make 63 steps, and a key or notch moves by a whole step instead of a pixel of the
    // 60. The frames add up from one action to the next, with page up worth 5: 3 + 5 = 8.
    Step const steps[] = {
        {[this] { Press(CKeyEvent(kKeyUp)); }, 1},
        {[this] { Mouse().OnMouseWheel(CWheelEvent(1)); }, 2},
        {[this] { Mouse().OnMouseWheel(CWheelEvent(2)); }, 4},
        {[this] { Press(CKeyEvent(kKeyDown)); }, 3},
        {[this] { Press(CKeyEvent(kKeyPageUp)); }, 8},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.frame);
        step.action();
        EXPECT_NEAR(step.frame / 63.0, m_Param.GetValue(), 1e-12);
        EXPECT_EQ(step.frame, m_Knob.GetGraphics().GetCurrentFrame());
    }
}

TEST_F(CGUIImageParamKnobTest, PlusAndMinusStepOnePositionAlikeWhetherOrNotShiftTypedThem)
{
    SetStrips(11);
    m_Param.SetValue(0.5);
    Focus();
    struct Step
    {
        CKeyEvent key;
        double value;
    };
    // On a US keyboard "+" is Shift and "=", "-" has a key of its own; elsewhere the other way.
    Step const steps[] = {
        {CKeyEvent::Typed('+', kShift), 0.6},
        {CKeyEvent::Typed('-'), 0.5},
        {CKeyEvent::Typed('-', kShift), 0.4},
        {CKeyEvent::Typed('+'), 0.5},
        // Shift still makes the arrows fine.
        {CKeyEvent(kKeyUp, kShift), 0.51},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "'" << char(step.key.GetCharacter()) << "' " << step.key.GetKeyCode());
        Press(step.key);
        EXPECT_NEAR(step.value, m_Param.GetValue(), 1e-12);
    }
}

TEST_F(CGUIImageParamKnobTest, ADisabledControlWritesNothingWhileItsCapturesStillBeginAndEnd)
{
    MakeContinuous();
    Focus();
    // Disables the control behind the knob, not the widget, so input still arrives and captures
    // are still opened.
    m_Knob.GetControl().SetEnabled(false);
    Mouse().OnLeftButtonDown(CMouseEvent({24, 34}, 0, kLeftButton));
    Drag({24, 4});
    Mouse().OnLeftButtonUp(CMouseEvent({24, 4}));
    Press(CKeyEvent(kKeyUp));
    Press(CKeyEvent::Typed('d'));
    Mouse().OnMouseWheel(CWheelEvent(5));
    Mouse().OnRightButtonDown(CMouseEvent({24, 34}, 0, kRightButton));
    Mouse().OnRightButtonUp(CMouseEvent({24, 34}));
    EXPECT_DOUBLE_EQ(0.2, m_Param.GetValue());
    // One capture each for the left drag, the arrow, "d", the wheel and the right click.
    EXPECT_EQ("5/5", m_Captures.Take());
}

TEST_F(CGUIImageParamKnobTest, AWidgetDisabledDuringADragShowsTheDisabledStripUntilEnabled)
{
    MakeContinuous();
    Mouse().OnLeftButtonDown(CMouseEvent({24, 34}, 0, kLeftButton));
    EXPECT_EQ(kPushed, State());
    // Disabled outranks pushed in the state shown, but the press is remembered: enabling the
    // widget before the release brings the pushed strip back.
    m_Knob.SetEnabled(false);
    EXPECT_EQ(kDisabled, State());
    Drag({24, 4});
    EXPECT_EQ(kDisabled, State());
    // Frame 1 of the two shows that the drag went on writing while the widget was disabled: 0.2
    // plus 30 / 60 is 0.7, nearer to the last position than to the first.
    EXPECT_EQ(CodeColour(kDisabled, 1), Shown({24, 34}));
    m_Knob.SetEnabled(true);
    EXPECT_EQ(kPushed, State());
    Mouse().OnLeftButtonUp(CMouseEvent({24, 4}));
    EXPECT_EQ("1/1", m_Captures.Take());
}

TEST_F(CGUIImageParamKnobTest, AKnobWithOnePositionNeverStepsToAnEnd)
{
    SetStrips(1);
    // The only value that one position reaches.
    m_Param.SetValue(0.0);
    Focus();
    // Steps are 1 / (positions - 1), as in 0.1 for 11 images. One position would divide by 0, so
    // the step must be 0 instead.
    EXPECT_EQ(0.0, m_Knob.GetKeyboardControl().GetStep());
    // Without that rule 0 units would give NaN, and 1 or -1 an infinity that jumps to an end.
    for (double units : {0.0, 1.0, -1.0})
    {
        double const increment = GetParamKnobIncrement(m_Knob.GetControl(), units, 60.0);
        EXPECT_TRUE(std::isfinite(increment));
        EXPECT_EQ(0.0, increment);
    }
    double const value = m_Param.GetValue();
    for (int delta : {0, 1})
    {
        Mouse().OnMouseWheel(CWheelEvent(delta));
        EXPECT_EQ(value, m_Param.GetValue());
    }
    Press(CKeyEvent(kKeyUp));
    EXPECT_EQ(value, m_Param.GetValue());
}

TEST_F(CGUIImageParamKnobTest, ADoubleClickAndEOpenTheFineEditDialogAndANewOneReplacesTheOld)
{
    CRecordingDialogFactory const factory;
    C2DPoint const origin = GUI::GetLightWidgetScreenPosition(m_Knob);
    auto const at = [](C2DPoint point)
    { return "at " + std::to_string(point.GetX()) + "," + std::to_string(point.GetY()); };
    // The calls a new dialog receives, in order. The empty entry at index 3 is filled in with the
    // expected screen position.
    Log const opened = {"made", "hidden", "created in a window", "", "to front", "shown"};
    auto const opening = [&](C2DPoint screen)
    {
        Log log = opened;
        log[3] = at(screen);
        return log;
    };
    auto const doubleClick = [this](C2DPoint point)
    {
        Click(point);
        Mouse().OnLeftButtonUp(CMouseEvent(point));
        Mouse().OnLeftDoubleClick(CMouseEvent(point));
    };
    doubleClick({25, 33});
    // The dialog opens at the pointer: (25, 33) is 5 right of and 3 below the knob's corner at
    // (20, 30), added here to that corner's place on the screen.
    EXPECT_EQ(opening({origin.GetX() + 5, origin.GetY() + 3}), CRecordingDialogFactory::Take());
    EXPECT_NE(nullptr, m_Knob.GetMouseControl().GetFineEditDialog());
    doubleClick({22, 36});
    Log replaced = opening({origin.GetX() + 2, origin.GetY() + 6});
    // The old dialog goes before the new one is made.
    replaced.insert(replaced.begin(), "deleted");
    EXPECT_EQ(replaced, CRecordingDialogFactory::Take());
    // The keyboard's own dialog sits at the knob's corner.
    Focus();
    Press(CKeyEvent::Typed('e'));
    // No "deleted" comes first here: the mouse's dialog stays when the keyboard opens its own.
    EXPECT_EQ(opening(origin), CRecordingDialogFactory::Take());
    // Makes sure that the screen position differs from (0, 0); otherwise a missing conversion
    // would go unnoticed.
    EXPECT_NE(C2DPoint(), origin);
    EXPECT_DOUBLE_EQ(0.2, m_Param.GetValue());
    {
        CGUIImageParamKnob knob(m_Param);
        knob.GetMouseTarget().OnLeftDoubleClick(CMouseEvent({1, 1}));
        // Without a host: no window and no conversion to the screen.
        EXPECT_EQ((Log{"made", "hidden", "created without a window", "at 1,1", "to front", "shown"}),
                  CRecordingDialogFactory::Take());
    }
    EXPECT_EQ(Log{"deleted"}, CRecordingDialogFactory::Take());
}

TEST_F(CGUIImageParamKnobTest, WithoutAFactoryADoubleClickOpensNothing)
{
    // Declared for the whole test, so it is in place when the double click arrives.
    CNoDialogFactory const none;
    Mouse().OnLeftDoubleClick(CMouseEvent({24, 34}));
    EXPECT_EQ(nullptr, m_Knob.GetMouseControl().GetFineEditDialog());
    EXPECT_DOUBLE_EQ(0.2, m_Param.GetValue());
}
}
}
}
