/*
 * Tests two meters that display a parameter without taking the mouse, a bar lit up to the value
 * and a film strip showing one frame per value, and the state that tells an enabled widget from a
 * disabled one. A value set on a parameter reaches a meter's graphics through its viewer; the
 * tests read it back from the graphics or as colours drawn in the host. The fixture paints
 * pictures whose colours encode the state, so a single pixel tells which picture was drawn. A knob
 * on a second parameter serves as the widget under the meters and as the source of the enabled
 * state.
 */
#include "CHostedWidgetTest.h"
#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamMeter.h"
#include "Vela/DataModel/GUIWidgets/CInactiveWidgetState.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace InactiveWidget;

// The colours of the bar, the lit-up bar and the marker in an inactive state.
CRGBColor Bar(int state)
{
    // Green tells the states apart: 0x40 for state 0 and 0xC0 for state 1. A state 2 would give
    // 0x140, which the cast cuts back to 0x40, the same as state 0. Red tells the bar, lit bar and
    // marker apart.
    return CRGBColor(0x10, static_cast<unsigned char>(0x40 + 0x80 * state), 0x20);
}
CRGBColor Lit(int state)
{
    return CRGBColor(0x90, static_cast<unsigned char>(0x40 + 0x80 * state), 0x20);
}
CRGBColor Marker(int state)
{
    return CRGBColor(0xF0, static_cast<unsigned char>(0x40 + 0x80 * state), 0x20);
}

// Counts the notifications of an event.
class CNotificationCounter
{
public:
    explicit CNotificationCounter(Core::IEventProvider& provider)
        : m_Provider(provider)
    {
        // The command stays registered until the destructor removes it, so the provider must
        // outlive the counter.
        m_Provider.AddCommand(&m_Command);
    }
    ~CNotificationCounter() { m_Provider.RemoveCommand(&m_Command); }
    // The command points to this object and is registered by address, so a copy would count into
    // the original.
    CNotificationCounter(CNotificationCounter const&) = delete;
    CNotificationCounter& operator=(CNotificationCounter const&) = delete;

    // Returns the notifications since the last call and starts again from zero, so each check
    // covers only its own steps.
    int Take() { return std::exchange(m_Count, 0); }

private:
    void OnNotified() { ++m_Count; }

    Core::IEventProvider& m_Provider;
    int m_Count = 0;
    Core::TCommand<CNotificationCounter> m_Command{&CNotificationCounter::OnNotified, this};
};

// A knob of 8 by 8 at (20, 30) on a continuous real parameter from 0 to 1 at 0.2, which the
// meters may cover; an output parameter from 0 to 1 at 0.5 for the meters.
class ParamMetersTest : public CHostedWidgetTest
{
protected:
    void SetUp() override
    {
        CHostedWidgetTest::SetUp();
        SetUpParam(m_Param, Objects::kParamTypeReal, 0.0, 1.0, 0.5, 0.2);
        SetUpParam(m_Output, Objects::kParamTypeReal, 0.0, 1.0, 0.0, 0.5);
        m_Knob.GetControl().SetStepsCount(-1);
        // Every state has its strip: a state without one would not be hit.
        for (int state = 0; state < CParamKnobGraphics::kStripCount; ++state)
            m_Knob.GetGraphics().SetImage(
                state, Picture({8, 8}, 2, [state](int frame) { return CodeColour(state, frame); }), nullptr);
        m_Knob.GetGraphics().FitSizeToImages();
        Add(m_Knob, {20, 30});
        // Drops what the setup itself has counted, so that a test sees only its own captures.
        m_Captures.Take();
    }

    Graphics::ISharedImage const& Picture(C2DSize size, int frames, std::function<CRGBColor(int)> const& paint)
    {
        // The strips are held by pointer, so the returned reference stays valid when the vector
        // grows; it lasts as long as the fixture. The painter gets only the frame, which makes
        // each frame one plain colour.
        m_Strips.push_back(
            std::make_unique<CStrip>(size, frames, [paint](int frame, int, int) { return paint(frame); }));
        return m_Strips.back()->GetImage();
    }
    // A vertical bar of 10 by 100 without margins, with a marker or without.
    void BuildBar(CGUIImageParamLinearMeter& meter, C2DSize marker)
    {
        CGUIImageParamLinearMeterGraphics& graphics = meter.GetGraphics();
        for (int state = kInactive; state <= kActive; ++state)
        {
            graphics.GetCourseDrawer().GetBackgroundImages().SetImage(
                state, Picture({10, 100}, 1, [state](int) { return Bar(state); }), nullptr);
            graphics.GetCourseDrawer().GetSelectedImages().SetImage(
                state, Picture({10, 100}, 1, [state](int) { return Lit(state); }), nullptr);
            // A width of 0 means no marker: its catalog then gets no picture.
            if (marker.GetWidth() != 0)
                graphics.GetThumbDrawer().GetCatalog().SetImage(
                    state, Picture(marker, 1, [state](int) { return Marker(state); }), nullptr);
        }
        // Both drawers must have their sizes before ComputeSize, which derives the size of the
        // whole meter from them.
        graphics.GetCourseDrawer().FitSizeToImages();
        graphics.GetThumbDrawer().FitSizeToImages();
        graphics.SetSize(graphics.ComputeSize());
    }
    // Strips of frames of 8 by 8, painted in the code colour of their state and frame.
    void BuildStrips(CGUIImageParamMeter& meter, int frames)
    {
        // The count must be set before the size is fitted: the strip is 8 by 8 * frames, and only
        // with the count does the meter come out 8 by 8.
        meter.GetGraphics().SetImagesCount(frames);
        for (int state = kInactive; state <= kActive; ++state)
            meter.GetGraphics().SetImage(
                state, Picture({8, 8}, frames, [state](int frame) { return CodeColour(state, frame); }), nullptr);
        meter.GetGraphics().FitSizeToImages();
    }

    Objects::CCaptureParam m_Param;
    Objects::CCaptureParam m_Output;
    CCaptureCounter m_Captures{m_Param};
    CGUIImageParamKnob m_Knob{m_Param};
    std::vector<std::unique_ptr<CStrip>> m_Strips;
};

TEST_F(ParamMetersTest, AVerticalBarAtOneHalfLightsTheLowerHalfOfItsCourse)
{
    CGUIImageParamLinearMeter meter(m_Output);
    BuildBar(meter, {0, 0});
    EXPECT_FALSE(meter.GetBehaviorFlag());
    // Without a marker the bar is its course.
    EXPECT_EQ(C2DSize(10, 100), meter.GetGraphics().ComputeSize());
    Add(meter, {100, 100});
    // Half of the 100 rows, times 10 columns, is 500 pixels. They are rows 150 to 199, as the bar
    // fills from the bottom.
    EXPECT_EQ(500, CountShown({100, 150, 10, 50}, Lit(kActive)));
    EXPECT_EQ(500, CountShown({100, 100, 10, 50}, Bar(kActive)));
    m_Output.SetValue(0.25);
    EXPECT_EQ(250, CountShown({100, 100, 10, 100}, Lit(kActive)));
}

TEST_F(ParamMetersTest, ADisabledBarShowsItsDisabledPicturesAndHoverOrFocusLookActive)
{
    CGUIImageParamLinearMeter meter(m_Output);
    BuildBar(meter, {10, 5});
    Add(meter, {100, 100});
    // The course starts 2 rows down, where the marker's centre row is at 1; at 0.5 that row
    // has travelled half of 99 rows.
    EXPECT_EQ(C2DPoint(0, 50), meter.GetGraphics().GetThumbPosition());
    struct Case
    {
        char const* name;
        bool enabled;
        bool focused;
        int state;
    };
    Case const cases[] = {
        {"enabled", true, false, kActive},
        {"disabled", false, false, kInactive},
        {"focused", true, true, kActive},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        meter.SetEnabled(c.enabled);
        m_Host.GetInputManager().SetFocus(c.focused ? &meter : nullptr);
        // The marker covers rows 150 to 154, so the three points lie above it, on it and below it,
        // and each has to come from the picture of the same state.
        EXPECT_EQ(Bar(c.state), Shown({105, 110}));
        EXPECT_EQ(Marker(c.state), Shown({105, 150}));
        EXPECT_EQ(Lit(c.state), Shown({105, 190}));
    }
}

TEST_F(ParamMetersTest, TheFilmStripMeterShowsTheNearestFrameOfItsStateStrip)
{
    CGUIImageParamMeter meter(m_Output);
    // Two frames from the start; the positions follow the frames.
    EXPECT_EQ(2, meter.GetGraphics().GetImagesCount());
    EXPECT_EQ(2, meter.GetGraphics().GetStripDrawer().GetFrameCount());
    EXPECT_FALSE(meter.GetBehaviorFlag());
    BuildStrips(meter, 101);
    EXPECT_EQ(101, meter.GetViewer().GetStepsCount());
    // Takes off the 101 steps that came with the frames, so the graphics alone pick the nearest
    // frame: 0.25 * 100 = 25, and 0.996 * 100 = 99.6 becomes 100.
    meter.GetViewer().SetStepsCount(-1);
    EXPECT_EQ(C2DSize(8, 8), meter.GetSize());
    Add(meter, {100, 100});
    struct Case
    {
        double value;
        bool enabled;
        int state;
        int frame;
    };
    Case const cases[] = {{0.25, true, kActive, 25},
                          {0.996, true, kActive, 100},
                          {0.996, false, kInactive, 100},
                          {0.0, true, kActive, 0}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.value);
        // Tells the two cases at 0.996 apart in a failure message.
        SCOPED_TRACE(c.enabled);
        m_Output.SetValue(c.value);
        meter.SetEnabled(c.enabled);
        EXPECT_EQ(c.frame, meter.GetGraphics().GetCurrentFrame());
        EXPECT_EQ(CodeColour(c.state, c.frame), Shown({104, 104}));
    }
}

TEST_F(ParamMetersTest, FramesSideBySideMakeTheMeterOneFrameWide)
{
    CGUIImageParamMeter meter(m_Output);
    meter.GetGraphics().SetImagesCount(4);
    // With orientation 0 the picture is divided across its width: 40 / 4 = 10 by the full 12 rows.
    meter.GetGraphics().SetImageOrientation(0);
    meter.GetGraphics().SetImage(kActive, Picture({40, 12}, 1, [](int) { return Bar(kActive); }), nullptr);
    meter.GetGraphics().FitSizeToImages();
    EXPECT_EQ(C2DSize(10, 12), meter.GetGraphics().GetSize());
    EXPECT_EQ(C2DSize(10, 12), meter.GetGraphics().GetStripDrawer().GetSize());
}

TEST_F(ParamMetersTest, AHugeFrameCountKeepsTwoStripsAndPlacesTheLastFrameWithinTheStrip)
{
    CGUIImageParamMeter meter(m_Output);
    BuildStrips(meter, 2);
    meter.GetGraphics().SetImagesCount(1500000000);
    EXPECT_EQ(1500000000, meter.GetGraphics().GetStripDrawer().GetFrameCount());
    EXPECT_EQ(2, meter.GetGraphics().GetStripDrawer().GetCatalog().GetCount());
    // At 1.0 the frame is the count less one. Times the strip's 16 rows that is 23999999984, and
    // divided by the count just under 16, which is cut to row 15.
    m_Output.SetValue(1.0);
    EXPECT_EQ(1499999999, meter.GetGraphics().GetCurrentFrame());
    // Frame × strip height overflows 32 bits; the origin stays inside the 16 rows.
    EXPECT_EQ(Core::C2DVector(0, 15), meter.GetGraphics().GetStripDrawer().GetFrameOrigin());
    // A count below one draws one frame.
    meter.GetGraphics().SetImagesCount(0);
    EXPECT_EQ(0, meter.GetGraphics().GetCurrentFrame());
    // Taking one off INT_MIN would overflow, so the count has to be raised to one before the last
    // frame is worked out from it.
    meter.GetGraphics().SetImagesCount(INT_MIN);
    EXPECT_EQ(0, meter.GetGraphics().GetCurrentFrame());
}

TEST_F(ParamMetersTest, TheInactiveStateFollowsOnlyTheEnabledStateAndNotifiesEachChangeOnce)
{
    CInactiveWidgetState state(m_Knob);
    CNotificationCounter notifications(state.GetValueChangedEventProvider());
    EXPECT_EQ(kActive, state.GetValue());
    Mouse().OnMouseMove(CMouseEvent({24, 34}));
    m_Host.GetInputManager().SetFocus(&m_Knob);
    // Without a real hover, the absence of notifications below would prove nothing.
    ASSERT_TRUE(m_Knob.IsMouseOver());
    EXPECT_EQ(0, notifications.Take());
    m_Knob.SetEnabled(false);
    EXPECT_EQ(kInactive, state.GetValue());
    m_Knob.SetEnabled(true);
    EXPECT_EQ(kActive, state.GetValue());
    EXPECT_EQ(2, notifications.Take());

    m_Knob.SetEnabled(false);
    // Built on a widget that is already disabled, the state must read it at once and not wait for
    // a change.
    CInactiveWidgetState const disabled(m_Knob);
    EXPECT_EQ(kInactive, disabled.GetValue());
    m_Knob.SetEnabled(true);
}

TEST_F(ParamMetersTest, AClickOnEitherMeterReachesTheKnobUnderIt)
{
    CGUIImageParamLinearMeter bar(m_Output);
    BuildBar(bar, {10, 5});
    CGUIImageParamMeter strip(m_Output);
    BuildStrips(strip, 2);
    // The bar over the knob first, then the film strip over both.
    Add(bar, {20, 0});
    for (char const* over : {"the bar", "the film strip"})
    {
        SCOPED_TRACE(over);
        // The fifth letter is 'b' for the bar and 'f' for the film strip, so the strip joins only
        // in the second pass, on top of the bar.
        if (over[4] == 'f')
            Add(strip, {20, 30});
        Mouse().OnMouseMove(CMouseEvent({24, 34}));
        Mouse().OnLeftButtonDown(CMouseEvent({24, 34}, 0, kLeftButton));
        Mouse().OnMouseDrag(CMouseEvent({24, 28}, 0, kLeftButton));
        Mouse().OnLeftButtonUp(CMouseEvent({24, 28}));
        // The pointer moves up 6 pixels, from 34 to 28, which adds 0.1 to the knob's 0.2.
        EXPECT_NEAR(0.3, m_Param.GetValue(), 1e-12);
        EXPECT_EQ("1/1", m_Captures.Take());
        // The meters' own parameter is untouched, so neither of them has taken the drag.
        EXPECT_DOUBLE_EQ(0.5, m_Output.GetValue());
        // Puts the knob back so that the second pass also starts from 0.2.
        m_Param.SetValue(0.2);
    }
}

TEST_F(ParamMetersTest, AReconnectedViewerFollowsOnlyItsNewParameter)
{
    CGUIImageParamMeter meter(m_Output);
    BuildStrips(meter, 11);
    CGUIImageParamLinearMeter bar(m_Output);
    BuildBar(bar, {0, 0});
    meter.GetViewer().Connect(m_Param);
    bar.GetViewer().Connect(m_Param);
    // Connecting shows the new parameter's value at once: 0.2 over 11 frames is 0.2 * 10 = frame
    // 2.
    EXPECT_EQ(2, meter.GetGraphics().GetCurrentFrame());
    EXPECT_FLOAT_EQ(0.2f, bar.GetGraphics().GetCourseDrawer().GetValue());
    // A viewer still listening to the old parameter would go to frame 10 and to 1.0 here.
    m_Output.SetValue(1.0);
    EXPECT_EQ(2, meter.GetGraphics().GetCurrentFrame());
    EXPECT_FLOAT_EQ(0.2f, bar.GetGraphics().GetCourseDrawer().GetValue());
    m_Param.SetValue(0.7);
    EXPECT_EQ(7, meter.GetGraphics().GetCurrentFrame());
    EXPECT_FLOAT_EQ(0.7f, bar.GetGraphics().GetCourseDrawer().GetValue());
}
}
}
}
