/*
 * Checks that a toggle switch writes one end of its parameter while it is held and the other when
 * let go, with one capture around each hold. Most tests run the same steps on an image switch and
 * on an invisible one, which Switches hands out together with their control, pushable state and
 * parameter. Mouse and key events go in through the host, and the results are read from the
 * parameter, the capture counter and the pushable state. The steps of a table build on each other,
 * and a mouse test leaves the switch before it takes the next one.
 */
#include "Vela/DataModel/GUIWidgets/CToggleSwitchUserControl.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamToggleSwitch.h"
#include "Vela/DataModel/GUIWidgets/CGUIInvisibleParamToggleSwitch.h"

#include "CHostedWidgetTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace PushableWidget;

// An image switch of 8 by 8 at (20, 30) and an invisible one of the same size beside it at
// (40, 30), on a parameter of -10 to 30 at 5 each; the switch under test is chosen by index.
class CToggleSwitchUserControlTest : public CHostedWidgetTest
{
protected:
    void SetUp() override
    {
        CHostedWidgetTest::SetUp();
        // Each switch has its own parameter, so the captures of one are not counted for the other.
        for (Objects::CCaptureParam* const param : {&m_ImageParam, &m_InvisibleParam})
            SetUpParam(*param, Objects::kParamTypeReal, -10.0, 30.0, 0.0, 5.0);
        // The picture of each state takes the mouse.
        for (int state = 0; state < CPushableImageWidgetGraphics::kStateCount; ++state)
        {
            // The colour codes the state, so a pixel read back tells which state's picture was
            // drawn.
            m_Pictures.push_back(
                std::make_unique<CStrip>(C2DSize(8, 8), 1, [state](int, int, int) { return CodeColour(state, 0); }));
            m_Image.GetGraphics().SetImage(state, m_Pictures.back()->GetImage(), nullptr);
        }
        m_Image.GetGraphics().FitSizeToImages();
        // It has no picture to fit its size to, so the size is given by hand.
        m_Invisible.SetSize({8, 8});
        Add(m_Image, {20, 30});
        Add(m_Invisible, {40, 30});
    }

    // The switch, its parameter and a point inside it.
    struct CSwitch
    {
        char const* name;
        GUI::CLightWidget& widget;
        Controls::CParamControl& control;
        CPushableWidgetState& state;
        Objects::CCaptureParam& param;
        C2DPoint inside;
    };
    // The entries refer to the fixture's members, so a change made through one, such as
    // SetReverse, stays for the rest of the test.
    std::vector<CSwitch> Switches()
    {
        return {{"image", m_Image, m_Image.GetControl(), m_Image.GetPushableState(), m_ImageParam, kInside},
                {"invisible",
                 m_Invisible,
                 m_Invisible.GetControl(),
                 m_Invisible.GetPushableState(),
                 m_InvisibleParam,
                 {44, 34}}};
    }

    // Moves with no button held, which changes the hover only; Drag below is the move with the
    // left button down.
    void Move(C2DPoint point) { Mouse().OnMouseMove(CMouseEvent(point)); }
    void Down(C2DPoint point) { Mouse().OnLeftButtonDown(CMouseEvent(point, 0, kLeftButton)); }
    void Up(C2DPoint point) { Mouse().OnLeftButtonUp(CMouseEvent(point)); }
    void Drag(C2DPoint point) { Mouse().OnMouseDrag(CMouseEvent(point, 0, kLeftButton)); }

    Objects::CCaptureParam m_ImageParam;
    Objects::CCaptureParam m_InvisibleParam;
    CGUIImageParamToggleSwitch m_Image{m_ImageParam};
    CGUIInvisibleParamToggleSwitch m_Invisible{m_InvisibleParam};
    std::vector<std::unique_ptr<CStrip>> m_Pictures;
};

TEST_F(CToggleSwitchUserControlTest, HoldingTheSwitchKeepsTheMaximumInOneCaptureAndLettingGoWritesTheMinimum)
{
    for (CSwitch const& toggle : Switches())
    {
        SCOPED_TRACE(toggle.name);
        CCaptureCounter captures(toggle.param);
        // Two positions, whatever the parameter's own count.
        EXPECT_EQ(2, toggle.control.GetStepsCount());
        struct Step
        {
            char const* name;
            std::function<void()> action;
            double value;
            // Captures opened and closed since the step before, as Take starts the count again: a
            // press gives 1/0, its release 0/1.
            char const* captures;
            bool open;
            // After a release the mouse is still over the switch, which gives kMouseOver; outside,
            // the focus taken by the press shows as kFocused.
            EStateValue state;
        };
        C2DPoint const inside = toggle.inside;
        Step const steps[] = {
            {"press", [&] { Down(inside); }, 30.0, "1/0", true, kPushed},
            {"hold", [&] { Drag(inside); }, 30.0, "0/0", true, kPushed},
            {"release", [&] { Up(inside); }, -10.0, "0/1", false, kMouseOver},
            // Leaving closes the capture at the minimum; coming back opens a new one.
            {"press again", [&] { Down(inside); }, 30.0, "1/0", true, kPushed},
            {"out", [&] { Drag(kOutside); }, -10.0, "0/1", false, kFocused},
            {"back in", [&] { Drag(inside); }, 30.0, "1/0", true, kPushed},
            {"released", [&] { Up(inside); }, -10.0, "0/1", false, kMouseOver},
            {"out and released outside",
             [&]
             {
                 // Leaving already closes the capture at the minimum, so the release outside adds
                 // nothing and the step gives 1/1.
                 Down(inside);
                 Drag(kOutside);
                 Up(kOutside);
             },
             -10.0, "1/1", false, kFocused},
            // The second click comes as the double click alone: two whole cycles.
            {"double click",
             [&]
             {
                 // The step before ended outside, so the mouse has to come back in first.
                 Move(inside);
                 Down(inside);
                 Up(inside);
                 // Stands in for the second button down: it opens the second capture, which the
                 // last Up closes.
                 Mouse().OnLeftDoubleClick(CMouseEvent(inside, 0, kLeftButton));
                 Up(inside);
             },
             -10.0, "2/2", false, kMouseOver},
        };
        Move(inside);
        for (Step const& step : steps)
        {
            SCOPED_TRACE(step.name);
            step.action();
            EXPECT_EQ(step.value, toggle.param.GetValue());
            EXPECT_EQ(step.captures, captures.Take());
            EXPECT_EQ(step.open, toggle.param.IsCaptured());
            EXPECT_EQ(step.state, toggle.state.GetValue());
        }
        // Ends the hover here, so the next switch starts without the mouse on the first one.
        Move(kOutside);
    }
}

TEST_F(CToggleSwitchUserControlTest, AHeldKeyIsOneCaptureFromItsKeyDownToItsKeyUp)
{
    for (CSwitch const& toggle : Switches())
    {
        SCOPED_TRACE(toggle.name);
        CCaptureCounter captures(toggle.param);
        m_Host.GetInputManager().SetFocus(&toggle.widget);
        // The direction of a key does not matter: Down and Left write the maximum on the press,
        // just like Up and Right.
        for (int const code : {kKeyReturn, kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyPageUp, kKeyPageDown})
        {
            SCOPED_TRACE(code);
            CKeyEvent const key(code);
            // Stops the test here if the switch refuses the key, as the checks below would then
            // mean nothing.
            ASSERT_TRUE(Keys().WantsKey(key));
            Keys().OnKeyDown(key);
            EXPECT_EQ(30.0, toggle.param.GetValue());
            // Auto-repeat sends further key downs.
            Keys().OnKeyDown(key);
            Keys().OnKeyDown(key);
            // Three key downs but one opened capture and none closed: the repeats join the hold
            // that is already running.
            EXPECT_EQ("1/0", captures.Take());
            Keys().OnKeyUp(key);
            EXPECT_EQ(-10.0, toggle.param.GetValue());
            EXPECT_EQ("0/1", captures.Take());
        }
        for (CKeyEvent const& key : {CKeyEvent(kKeySpace), CKeyEvent::Typed('d')})
            EXPECT_FALSE(Keys().WantsKey(key));
    }
}

TEST_F(CToggleSwitchUserControlTest, AReversedSwitchWritesTheMinimumOnThePressAndTheMaximumOnTheRelease)
{
    for (CSwitch const& toggle : Switches())
    {
        SCOPED_TRACE(toggle.name);
        // Reversing swaps the ends: held is now -10 and let go 30. The parameter starts at 5, so
        // both writes show.
        toggle.control.SetReverse(true);
        Move(toggle.inside);
        Down(toggle.inside);
        EXPECT_EQ(-10.0, toggle.param.GetValue());
        Up(toggle.inside);
        EXPECT_EQ(30.0, toggle.param.GetValue());
        Move(kOutside);
    }
}

TEST_F(CToggleSwitchUserControlTest, TheImageSwitchShowsItsPushedPictureWhileHeldAndTheInvisibleOneAsksForNoRedraw)
{
    Move(kInside);
    Down(kInside);
    EXPECT_EQ(CodeColour(kPushed, 0), Shown(kInside));
    Up(kInside);
    // Only the pushed picture is ruled out; the mouse is still over the switch, so another state's
    // picture shows.
    EXPECT_NE(CodeColour(kPushed, 0), Shown(kInside));

    CEventCounter redraws(m_Invisible.GetInvalidatedEvent());
    C2DPoint const inside(44, 34);
    Move(inside);
    Down(inside);
    // The state does follow the press, so the 0 redraws below do not come from a press that
    // missed.
    EXPECT_TRUE(m_Invisible.GetPushableState().IsPushed());
    Up(inside);
    Move(kOutside);
    EXPECT_EQ(0, redraws.Take());
}
}
}
}
