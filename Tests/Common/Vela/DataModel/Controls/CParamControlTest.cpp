/*
 * Checks the control that maps a parameter to a position between 0 and 1, and the viewer that only
 * displays it. Position changes travel both ways: SetPosition writes the parameter, while changes
 * to the parameter, its description or the control's options come back as a position event when
 * the position really moves. The control's own gesture is passed to the parameter, and a separate
 * mirror, GetParamCapture, shows whether the parameter is captured by anyone. The fixture's
 * recorder hears both the parameter and the control, so the tests can also check which of them
 * speaks first.
 */
#include "Vela/DataModel/Controls/CParamControl.h"
#include "Vela/DataModel/Controls/CParamViewer.h"

#include "../Objects/ParamRange.h"
#include "EventRecorder.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Controls;
using Vela::DataModel::Objects::CCaptureParam;
using namespace Vela::DataModel::Objects;
using Vela::Testing::CEventRecorder;
using Vela::Testing::CEvents;

// A real parameter 0..100 at 25, with its value, capture and viewer events recorded.
class CParamControlTest : public testing::Test
{
protected:
    // The members exist before this body runs, so the control has subscribed to the parameter
    // before the recorder does. The recorder listens only after the range, default and value are
    // set, and a test therefore starts with an empty record.
    CParamControlTest()
    {
        Vela::Testing::SetRange(param, 0.0, 100.0);
        param.GetWritableInfo().SetDefault(40.0);
        param.SetValue(25.0);
        recorder.Listen(param.GetValueChangedEventProvider(), "param:value");
        recorder.ListenToGesture(param, "param:");
        recorder.Listen(control.GetPositionChangedEventProvider(), "position");
        recorder.ListenToGesture(control, "control:");
    }

    // The order of declaration matters: the control is built on the parameter and is destroyed
    // before it.
    CCaptureParam param;
    CParamControl control{param};
    CEventRecorder recorder;
};

TEST_F(CParamControlTest, ThePositionFollowsValueChangesAndAnnouncesOnlyRealMoves)
{
    EXPECT_DOUBLE_EQ(0.25, control.GetPosition());
    param.SetValue(50.0);
    EXPECT_DOUBLE_EQ(0.5, control.GetPosition());
    // Writing 50 again leaves both the value and the position where they are, so the two events
    // below come from the first write.
    param.SetValue(50.0);
    // The control subscribed before the recorder.
    EXPECT_EQ((CEvents{"position", "param:value"}), recorder.Take());
}

TEST_F(CParamControlTest, ThePositionFollowsOptionAndDescriptionChanges)
{
    control.SetReverse(true);
    // Reversal mirrors the travel: 25 of 100 is 0.25, shown at 1 - 0.25 = 0.75.
    EXPECT_DOUBLE_EQ(0.75, control.GetPosition());
    EXPECT_EQ(CEvents{"position"}, recorder.Take());

    // A narrower range moves the position without any value change.
    param.GetWritableInfo().SetMax(50.0);
    // In 0..50 the value 25 is the middle, which reversal leaves at 0.5. The position has moved
    // from 0.75, so it is announced.
    EXPECT_DOUBLE_EQ(0.5, control.GetPosition());
    // Logarithmic is already off, so this call adds no event and the single "position" belongs to
    // the range change.
    control.SetLogarithmic(false);
    EXPECT_EQ(CEvents{"position"}, recorder.Take());
}

TEST_F(CParamControlTest, SetPositionLimitsToTheTravelAndTurnsNaNIntoTheStart)
{
    struct Case
    {
        double position;
        double value;
    };
    Case const cases[] = {{0.3, 30.0}, {1.7, 100.0}, {-3.0, 0.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.position);
        // Starts from 50, which no row expects, so a write that was ignored could not pass
        // unnoticed.
        param.SetValue(50.0);
        control.SetPosition(c.position);
        EXPECT_DOUBLE_EQ(c.value, param.GetValue());
    }
}

TEST_F(CParamControlTest, ADisabledControlIgnoresWritesButPassesItsGestureOnOnce)
{
    CEventRecorder enable;
    enable.Listen(control.GetEnableChangedEventProvider(), "enable");
    control.SetEnabled(false);
    control.SetEnabled(false);
    EXPECT_EQ(CEvents{"enable"}, enable.Take());

    // Both calls would change the value if the control were enabled, to 90 and to the default 40.
    // The parameter has to stay at 25.
    control.SetPosition(0.9);
    control.ResetToDefault();
    control.BeginCapture();
    control.BeginCapture();
    control.EndCapture();
    control.EndCapture();
    EXPECT_DOUBLE_EQ(25.0, param.GetValue());
    // The gesture still reaches the parameter although writes are blocked, with the control
    // announcing it first. The repeated begin and end are dropped.
    EXPECT_EQ((CEvents{"control:begin", "param:begin", "control:end", "param:end"}), recorder.Take());

    control.SetEnabled(true);
    control.ResetToDefault();
    EXPECT_DOUBLE_EQ(40.0, param.GetValue());
}

TEST_F(CParamControlTest, TheParamCaptureMirrorFollowsWhoeverCapturesTheParameter)
{
    CEventRecorder mirror;
    mirror.ListenToGesture(control.GetParamCapture(), "mirror:");
    param.BeginCapture();
    EXPECT_TRUE(control.GetParamCapture().IsCaptured());
    // The gesture was begun on the parameter and not through the control, so only the mirror shows
    // it.
    EXPECT_FALSE(control.IsCaptured());
    param.EndCapture();
    EXPECT_FALSE(control.GetParamCapture().IsCaptured());
    EXPECT_EQ((CEvents{"mirror:begin", "mirror:end"}), mirror.Take());
}

TEST_F(CParamControlTest, ConnectMovesEverySubscriptionAndKeepsTheMirrorsState)
{
    // The first parameter is captured while the control moves away from it. The second never is,
    // so the mirror can only be keeping the state it had.
    param.BeginCapture();
    CCaptureParam other;
    other.GetWritableInfo().SetType(kParamTypeInteger);
    Vela::Testing::SetRange(other, 0.0, 4.0);
    other.SetValue(2.0);
    recorder.Take();

    control.Connect(other);
    EXPECT_EQ(&other, &control.GetParam());
    EXPECT_EQ(&other.GetInfo(), &control.GetParamInfo());
    // An integer range of 0..4 has five positions, and the value 2 lies on the middle one. The
    // move from 0.25 to 0.5 is what gives the single "position" event.
    EXPECT_EQ(5, control.GetStepsCount());
    EXPECT_DOUBLE_EQ(0.5, control.GetPosition());
    EXPECT_TRUE(control.GetParamCapture().IsCaptured());
    EXPECT_EQ(CEvents{"position"}, recorder.Take());

    // Neither the write nor the end of the gesture on the old parameter may reach the control. The
    // mirror would drop to false if its subscription had stayed behind.
    param.SetValue(90.0);
    param.EndCapture();
    EXPECT_TRUE(control.GetParamCapture().IsCaptured());
    control.SetPosition(1.0);
    EXPECT_DOUBLE_EQ(4.0, other.GetValue());
    EXPECT_DOUBLE_EQ(1.0, control.GetPosition());
    // The control outlives this parameter.
    control.Connect(param);
}

TEST_F(CParamControlTest, FineModeMultipliesTheIntervalsOfARealParameterAndRestoresThemSilently)
{
    // 11 positions are 10 intervals. Fine mode multiplies the intervals and not the positions: 10
    // × 10 + 1 = 101 with the factor a new control has.
    control.SetStepsCount(11);
    CEventRecorder config;
    config.Listen(control.GetConfigChangedEventProvider(), "config");

    control.SetFineMode(true);
    EXPECT_TRUE(control.IsFineMode());
    EXPECT_EQ(101, control.GetStepsCount());
    // Leaving fine mode restores 11 without a second "config" event, so a listener that needs the
    // count must read it again.
    control.SetFineMode(false);
    EXPECT_EQ(11, control.GetStepsCount());
    EXPECT_EQ(CEvents{"config"}, config.Take());

    control.SetFineMode(true);
    control.SetFineModeFactor(4);
    EXPECT_EQ(41, control.GetStepsCount());
    // A factor of 0 is stored as 1. Fine mode is still on, but 10 × 1 + 1 gives the plain 11
    // positions.
    control.SetFineModeFactor(0);
    EXPECT_EQ(1, control.GetFineModeFactor());
    EXPECT_EQ(11, control.GetStepsCount());
    EXPECT_DOUBLE_EQ(5.0, control.GetPageStepFactor());
}

TEST_F(CParamControlTest, FineModeLeavesContinuousAndNaturallyCountedParametersAlone)
{
    control.SetFineMode(true);
    EXPECT_TRUE(control.IsFineMode());
    // -1 stands for a continuous range. It has no intervals to multiply, so the count stays the
    // same although fine mode is on.
    EXPECT_EQ(-1, control.GetStepsCount());
    control.SetFineMode(false);

    CCaptureParam integer;
    integer.GetWritableInfo().SetType(kParamTypeInteger);
    Vela::Testing::SetRange(integer, 0.0, 10.0);
    CParamControl integerControl(integer);
    integerControl.SetFineMode(true);
    // An integer range already has a position for each of its 11 values, so fine mode is refused
    // and does not just go without effect.
    EXPECT_FALSE(integerControl.IsFineMode());
    EXPECT_EQ(11, integerControl.GetStepsCount());
}

TEST(CParamViewerTest, AViewerFollowsItsParameterAndNeverCapturesItself)
{
    CCaptureParam param;
    CCaptureParam other;
    Vela::Testing::SetRange(param, 0.0, 100.0);
    param.SetValue(25.0);
    CParamViewer viewer(param);
    EXPECT_DOUBLE_EQ(0.25, viewer.GetPosition());
    param.BeginCapture();
    // A viewer has no gesture of its own. The parameter's capture is visible only through the
    // mirror.
    EXPECT_FALSE(viewer.IsCaptured());
    EXPECT_TRUE(viewer.GetParamCapture().IsCaptured());

    Vela::Testing::SetRange(other, 0.0, 10.0);
    other.SetValue(10.0);
    viewer.Connect(other);
    EXPECT_DOUBLE_EQ(1.0, viewer.GetPosition());
    CEventRecorder recorder;
    recorder.Listen(viewer.GetPositionChangedEventProvider(), "position");
    // The recorder was attached after Connect, so any event here would have to come from the
    // parameter the viewer has left.
    param.SetValue(0.0);
    EXPECT_EQ(CEvents(), recorder.Take());
}
}
}
