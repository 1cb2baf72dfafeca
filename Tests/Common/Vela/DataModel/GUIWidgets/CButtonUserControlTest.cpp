/*
 * Sends mouse and key events to an image button on a parameter and checks the value written, the
 * captures opened and closed, and the states the button went through. Each test calls SetUpButton
 * first, which gives the parameter its range and the button its images and size, and then drops
 * whatever was recorded on the way. Captures are compared as the text "begun/ended"; Take hands it
 * out and starts counting again, so an expectation covers what happened since the previous Take.
 */
#include "Vela/DataModel/GUIWidgets/CButtonUserControl.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamButton.h"

#include "CHostedWidgetTest.h"

#include <gtest/gtest.h>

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

// An image parameter button of 8 by 8 at (20, 30) on a parameter, with the values its state
// took written down.
class CButtonUserControlTest : public CHostedWidgetTest
{
protected:
    void SetUp() override
    {
        CHostedWidgetTest::SetUp();
        Add(m_Button, {20, 30});
        m_Button.GetPushableState().GetValueChangedEventProvider().AddCommand(&m_StateRecorder);
    }
    void TearDown() override
    {
        // The recorder is declared last in the fixture and so is destroyed before the button. It
        // has to be taken off the event while both still exist.
        m_Button.GetPushableState().GetValueChangedEventProvider().RemoveCommand(&m_StateRecorder);
    }

    // The parameter's type and range, its value and default, and count frames per strip.
    void SetUpButton(int type, double min, double max, double defaultValue, double value, int count)
    {
        SetUpParam(m_Param, type, min, max, defaultValue, value);
        m_Button.GetGraphics().SetImagesCount(count);
        m_Strips.clear();
        // One strip of coloured frames for each strip index of the graphics. The fixture keeps
        // them in m_Strips, so the images passed to the button outlive this call.
        for (int strip = 0; strip < CParamKnobGraphics::kStripCount; ++strip)
        {
            // A strip has at least one frame even if count is 0 or negative. The colour function
            // ignores the pixel position, so a frame is one flat colour that tells its strip and
            // frame number.
            m_Strips.push_back(std::make_unique<CStrip>(C2DSize(8, 8), count < 1 ? 1 : count,
                                                        [strip](int frame, int, int)
                                                        { return CodeColour(strip, frame); }));
            m_Button.GetGraphics().SetImage(strip, m_Strips.back()->GetImage(), nullptr);
        }
        m_Button.GetGraphics().FitSizeToImages();
        // The result is dropped on purpose: this and the clearing below forget what the setup
        // itself caused, so that a test starts at "0/0" with no states. Both must stay after the
        // last call that touches the parameter or the button.
        m_Captures.Take();
        m_States.clear();
    }

    void RecordState() { m_States.push_back(m_Button.GetPushableState().GetValue()); }
    // Looks through the states since the last SetUpButton, so it also finds a pushed state that
    // has already ended by the time of the check.
    bool WasPushed() const
    {
        for (EStateValue state : m_States)
            if (state == kPushed)
                return true;
        return false;
    }
    void Drag(C2DPoint point) { Mouse().OnMouseDrag(CMouseEvent(point, 0, kLeftButton)); }

    // The capture counter and the button are both initialized with the parameter, so it has to be
    // declared before them.
    Objects::CCaptureParam m_Param;
    CCaptureCounter m_Captures{m_Param};
    CGUIImageParamButton m_Button{m_Param};
    std::vector<std::unique_ptr<CStrip>> m_Strips;
    std::vector<EStateValue> m_States;
    Core::TCommand<CButtonUserControlTest> m_StateRecorder{&CButtonUserControlTest::RecordState, this};
};

TEST_F(CButtonUserControlTest, ABooleanTogglesOnEachClickAndADoubleClickLeavesItWhereItStarted)
{
    SetUpButton(Objects::kParamTypeBoolean, 0.0, 1.0, 0.0, 0.0, 2);
    // Looping is on without being set. The second click depends on it, as it takes the value from
    // 1, the last step, back to 0.
    EXPECT_TRUE(m_Button.IsLooping());
    struct Step
    {
        char const* name;
        std::function<void()> action;
        double value;
        char const* captures;
    };
    Step const steps[] = {
        {"click", [this] { Click(kInside); }, 1.0, "1/1"},
        {"click", [this] { Click(kInside); }, 0.0, "1/1"},
        {"double click",
         [this]
         {
             Click(kInside);
             // This release comes with no press before it, as Click has already released. It must
             // add no capture: the click accounts for one pair of the "2/2" and the double click
             // for the other.
             Mouse().OnLeftButtonUp(CMouseEvent(kInside));
             Mouse().OnLeftDoubleClick(CMouseEvent(kInside));
         },
         0.0, "2/2"},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.action();
        EXPECT_EQ(step.value, m_Param.GetValue());
        EXPECT_EQ(step.captures, m_Captures.Take());
        EXPECT_FALSE(m_Button.GetPushableState().IsPushed());
    }
}

TEST_F(CButtonUserControlTest, TheLastValueOfAnEnumerationGoesBackToTheFirstOnlyWhileLooping)
{
    for (bool const loop : {true, false})
    {
        SCOPED_TRACE(loop);
        // The default is 1, different from both outcomes, so going back to the first value 0
        // cannot be mistaken for a reset. Without looping the value stays 2, yet the click still
        // opens and closes a capture.
        SetUpButton(Objects::kParamTypeInteger, 0.0, 2.0, 1.0, 2.0, 3);
        m_Button.SetLoop(loop);
        Click(kInside);
        EXPECT_EQ(loop ? 0.0 : 2.0, m_Param.GetValue());
        EXPECT_EQ("1/1", m_Captures.Take());
    }
}

TEST_F(CButtonUserControlTest, ThePositionAdvancesFromTheNearestStepAndWrapsAfterTheLast)
{
    struct Case
    {
        double value;
        bool loop;
        double written;
    };
    // With four steps there are three intervals, and the click writes (k + 1) / 3. For 0.2, k =
    // trunc(0.6 + 0.5) = 1 gives 2 / 3; for 0.1, k = trunc(0.3 + 0.5) = 0 gives 1 / 3.
    Case const cases[] = {
        {0.66, true, 1.0},      // k = trunc(3 × 0.66 + 0.5) = 2, so the step after it, the last
        {1.0, true, 0.0},       // k = 3: back to the start
        {1.0, false, 1.0},      // k = 3, not looping: nothing written
        {0.2, true, 2.0 / 3.0}, // k = 1
        {0.1, true, 1.0 / 3.0}, // k = 0
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.value);
        // Continuous first, so that the value is taken as it is.
        SetUpButton(Objects::kParamTypeReal, 0.0, 1.0, 0.0, 0.0, 4);
        m_Button.GetControl().SetStepsCount(-1);
        m_Param.SetValue(c.value);
        m_Button.GetControl().SetStepsCount(4);
        m_Button.SetLoop(c.loop);
        Click(kInside);
        EXPECT_NEAR(c.written, m_Param.GetValue(), 1e-7);
    }
}

TEST_F(CButtonUserControlTest, ReleasingOutsideChangesNothingAndComingBackInPressesAgain)
{
    SetUpButton(Objects::kParamTypeBoolean, 0.0, 1.0, 0.0, 0.0, 2);
    struct Step
    {
        char const* name;
        std::function<void()> action;
        EStateValue state;
        char const* captures;
    };
    using Steps = std::vector<Step>;
    // Each step names the state it leaves the button in and the captures it opens or closes.
    // Dragging out already closes the capture, so a release outside has nothing left to close, and
    // dragging back in opens a new one.
    Step const hover{"hover", [this] { Mouse().OnMouseMove(CMouseEvent(kInside)); }, kMouseOver, "0/0"};
    Step const press{"press", [this] { Mouse().OnLeftButtonDown(CMouseEvent(kInside, 0, kLeftButton)); }, kPushed,
                     "1/0"};
    // The focus that hovering took stays.
    Step const out{"drag out", [this] { Drag(kOutside); }, kFocused, "0/1"};
    Step const in{"drag back in", [this] { Drag(kInside); }, kPushed, "1/0"};
    struct Case
    {
        char const* name;
        Steps steps;
        Step release;
        double value;
    };
    Case const cases[] = {
        {"released outside",
         {hover, press, out},
         {"release", [this] { Mouse().OnLeftButtonUp(CMouseEvent(kOutside)); }, kFocused, "0/0"},
         0.0},
        {"released inside after coming back",
         {hover, press, out, in},
         {"release", [this] { Mouse().OnLeftButtonUp(CMouseEvent(kInside)); }, kMouseOver, "0/1"},
         1.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one button, and an earlier case may have left the parameter at 1.
        m_Param.SetValue(0.0);
        Steps steps = c.steps;
        steps.push_back(c.release);
        for (Step const& step : steps)
        {
            SCOPED_TRACE(step.name);
            step.action();
            EXPECT_EQ(step.state, m_Button.GetPushableState().GetValue());
            EXPECT_EQ(step.captures, m_Captures.Take());
        }
        // The value is written by the release inside and not by the press: the outside case
        // pressed as well and still ends at 0.
        EXPECT_EQ(c.value, m_Param.GetValue());
        // Nothing is pushed when the mouse comes over the button again.
        Mouse().OnMouseMove(CMouseEvent(kOutside));
        Mouse().OnMouseMove(CMouseEvent(kInside));
        EXPECT_FALSE(m_Button.GetPushableState().IsPushed());
        EXPECT_EQ("0/0", m_Captures.Take());
        // Leaves the button, so that the next case's hover comes in from outside again.
        Mouse().OnMouseMove(CMouseEvent(kOutside));
    }
}

TEST_F(CButtonUserControlTest, TheResetModifierResetsInOneCaptureWithoutThePushedImage)
{
    struct Case
    {
        char const* name;
        int resetModifier;
        int modifiers;
        bool right;
        bool resets;
    };
    Case const cases[] = {
        {"Option-click", kModifierOption, kOption, false, true},
        {"plain click", kModifierOption, 0, false, false},
        {"Option-click, Control resets", kModifierControl, kOption, false, false},
        {"Control-click, Control resets", kModifierControl, kControl, false, true},
        {"right click", kModifierOption, 0, true, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // From the value 0 a step gives 1 and a reset gives the default 2, so the value alone
        // tells which of them happened. Setting up again for each case also empties the states
        // that WasPushed looks through.
        SetUpButton(Objects::kParamTypeInteger, 0.0, 3.0, 2.0, 0.0, 4);
        m_Button.GetUserControl().SetResetModifierKey(c.resetModifier);
        if (c.right)
        {
            // A right click resets with no modifier held, whatever the reset modifier is set to
            // here.
            Mouse().OnRightButtonDown(CMouseEvent(kInside, c.modifiers, kRightButton));
            Mouse().OnRightButtonUp(CMouseEvent(kInside, c.modifiers));
        }
        else
        {
            Click(kInside, c.modifiers);
        }
        EXPECT_EQ(c.resets ? 2.0 : 1.0, m_Param.GetValue());
        EXPECT_EQ(!c.resets, WasPushed());
        EXPECT_EQ("1/1", m_Captures.Take());
    }
}

TEST_F(CButtonUserControlTest, AContinuousParameterNeverChangesWhileItsCapturesStillBeginAndEnd)
{
    SetUpButton(Objects::kParamTypeReal, 0.0, 1.0, 0.0, 0.0, 2);
    m_Button.GetControl().SetStepsCount(-1);
    // Set after the parameter has become continuous, so that 0.3 is not moved to one of the two
    // steps.
    m_Param.SetValue(0.3);
    m_Host.GetInputManager().SetFocus(&m_Button);
    Click(kInside);
    Press(CKeyEvent(kKeyReturn));
    Press(CKeyEvent(kKeyUp));
    EXPECT_DOUBLE_EQ(0.3, m_Param.GetValue());
    // One pair each for the click, Return and Up. A capture does not depend on the value having
    // changed.
    EXPECT_EQ("3/3", m_Captures.Take());
}

TEST_F(CButtonUserControlTest, KeysPressOnKeyDownStepOnceOnKeyUpAndOnlyLowerCaseDResets)
{
    SetUpButton(Objects::kParamTypeInteger, 0.0, 3.0, 1.0, 0.0, 4);
    m_Host.GetInputManager().SetFocus(&m_Button);
    struct Step
    {
        char const* name;
        std::function<void()> action;
        double value;
        char const* captures;
    };
    // The first two steps hold this event by reference, so it has to be declared before them and
    // live as long as they do.
    CKeyEvent const up(kKeyUp);
    // The value moves on key up: three key downs, as from a held key, open a single capture and
    // leave the value at 0. Page Down steps forward just like Up and Return, from 1 to 2. The
    // final reset goes from 3 to the default 1, which a looping step, ending at 0, would not give.
    Step const steps[] = {
        {"Up held",
         [&]
         {
             for (int repeat = 0; repeat < 3; ++repeat)
                 Keys().OnKeyDown(up);
         },
         0.0, "1/0"},
        {"Up released", [&] { Keys().OnKeyUp(up); }, 1.0, "0/1"},
        {"Page Down", [this] { Press(CKeyEvent(kKeyPageDown)); }, 2.0, "1/1"},
        {"Return", [this] { Press(CKeyEvent(kKeyReturn)); }, 3.0, "1/1"},
        {"D", [this] { Press(CKeyEvent::Typed('D')); }, 3.0, "0/0"},
        {"d", [this] { Press(CKeyEvent::Typed('d')); }, 1.0, "1/1"},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.action();
        EXPECT_EQ(step.value, m_Param.GetValue());
        EXPECT_EQ(step.captures, m_Captures.Take());
    }
    // A key that does nothing must also be refused here, and so must Shift pressed alone.
    EXPECT_FALSE(Keys().WantsKey(CKeyEvent::Typed('D')));
    EXPECT_FALSE(Keys().WantsKey(CKeyEvent(kKeyShift, kShift)));
}

TEST_F(CButtonUserControlTest, AButtonDisabledWhileHeldStillClosesItsCaptureOnRelease)
{
    SetUpButton(Objects::kParamTypeBoolean, 0.0, 1.0, 0.0, 0.0, 2);
    Mouse().OnLeftButtonDown(CMouseEvent(kInside, 0, kLeftButton));
    // Disabled between press and release: the state changes at once, while the capture stays open
    // until the release below closes it.
    m_Button.SetEnabled(false);
    EXPECT_EQ(kDisabled, m_Button.GetPushableState().GetValue());
    Mouse().OnLeftButtonUp(CMouseEvent(kInside));
    EXPECT_EQ("1/1", m_Captures.Take());
    EXPECT_FALSE(m_Captures.IsOpen());
    EXPECT_FALSE(m_Button.GetPushableState().IsPushed());
    m_Button.SetEnabled(true);
    // The press must not come back when the button is enabled again.
    EXPECT_NE(kPushed, m_Button.GetPushableState().GetValue());
}
}
}
}
