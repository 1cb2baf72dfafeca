/*
 * Tests a connection that keeps two parameters in step, carrying values and capture gestures both
 * ways. A change on either side is transformed by the options and written to the other side; what
 * comes back from that write is stopped, unless the constraint asks for a correction. Outside diff
 * mode, joining or enabling takes the first parameter's value as the one to copy. The tests check
 * the number and order of notifications as well as the final values, so the order in which
 * listeners are attached is part of the set-up.
 */
#include "Vela/DataModel/Objects/CCaptureParamConnection.h"

#include "../CaptureEventLog.h"
#include "ParamRange.h"
#include "Support/NotificationCounter.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/ParamValueCurves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using namespace Vela::Testing;
using CEvents = std::vector<std::string>;

class CCaptureParamConnectionTest : public testing::Test
{
protected:
    CCaptureParamConnectionTest()
    {
        // Equal ranges, so a value crosses unchanged whether or not the connection is normalised.
        SetRange(m_First, 0.0, 10.0);
        SetRange(m_Second, 0.0, 10.0);
    }

    CCaptureParam m_First;
    CCaptureParam m_Second;
};

TEST_F(CCaptureParamConnectionTest, CarriesEachChangeAcrossOnceWithPushBackOnlyUnderTheConstraint)
{
    struct Case
    {
        char const* name;
        double firstMax, secondMax;
        bool normalized, reversed, constraint, diffMode;
        double firstStart, secondStart;
        // True writes the value to the first parameter, false to the second.
        bool setFirst;
        double value;
        double expectedFirst, expectedSecond;
        int firstChanges, secondChanges;
    };
    // When normalised, 0.25 in 0 to 1 is position 0.25, which is 25 in 0 to 100; reversed it is
    // position 0.75, so 75. Going back, 60 is position 0.6, reversed 0.4.
    Case const cases[] = {
        {"normalised first to second", 1, 100, true, false, false, false, 0, 0, true, 0.25, 0.25, 25, 1, 1},
        {"normalised second to first", 1, 100, true, false, false, false, 0, 0, false, 50, 0.5, 50, 1, 1},
        {"reversed first to second", 1, 100, true, true, false, false, 0, 0, true, 0.25, 0.25, 75, 1, 1},
        {"reversed second to first", 1, 100, true, true, false, false, 0, 0, false, 60, 0.4, 60, 1, 1},
        // The second clamps 15 to 10 and the constraint pushes 10 back. The push-back is a
        // nested notification of the first's provider, which ends the outer walk: later
        // listeners hear one change, with the final value.
        {"constraint", 20, 10, false, false, true, false, 0, 0, true, 15, 10, 10, 1, 1},
        {"no constraint", 20, 10, false, false, false, false, 0, 0, true, 15, 15, 10, 1, 1},
        // Enabling in diff mode moves nothing; 2 to 5 then moves the second by 30.
        {"diff mode", 10, 100, true, false, false, true, 2, 50, true, 5, 5, 80, 1, 1},
        {"diff mode ignores the constraint", 10, 100, true, false, true, true, 2, 50, true, 5, 5, 80, 1, 1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCaptureParam first;
        CCaptureParam second;
        SetRange(first, 0.0, c.firstMax);
        SetRange(second, 0.0, c.secondMax);
        first.SetValue(c.firstStart);
        second.SetValue(c.secondStart);
        // Starts without parameters and is enabled before it gets them, so it is SetSecond that
        // joins the two.
        CCaptureParamConnection connection(nullptr, nullptr);
        connection.SetNormalized(c.normalized);
        connection.SetReverse(c.reversed);
        connection.SetConstraint(c.constraint);
        connection.SetDiffMode(c.diffMode);
        connection.SetEnabled(true);
        connection.SetFirst(&first);
        connection.SetSecond(&second);
        if (c.diffMode)
        {
            // A plain normalised connection would have carried the first's 2 across as 20.
            EXPECT_DOUBLE_EQ(c.secondStart, second.GetValue());
        }

        // Attached after the connection, so that the set-up is not counted and the counters are
        // called behind the connection's own listener.
        CNotificationCounter firstChanged(first.GetValueChangedEventProvider());
        CNotificationCounter secondChanged(second.GetValueChangedEventProvider());
        (c.setFirst ? first : second).SetValue(c.value);
        EXPECT_DOUBLE_EQ(c.expectedFirst, first.GetValue());
        EXPECT_DOUBLE_EQ(c.expectedSecond, second.GetValue());
        EXPECT_EQ(c.firstChanges, firstChanged.GetCount());
        EXPECT_EQ(c.secondChanges, secondChanged.GetCount());
    }
}

TEST_F(CCaptureParamConnectionTest, TheConstructorTakesTheSecondParameterFirst)
{
    m_First.SetValue(4.0);
    // The 4 has to flow from the second argument to the first. With the roles swapped, m_First
    // would be overwritten by the other's 0.
    CCaptureParamConnection connection(&m_Second, &m_First);
    connection.SetEnabled(true);
    EXPECT_DOUBLE_EQ(4.0, m_Second.GetValue());
    EXPECT_DOUBLE_EQ(4.0, m_First.GetValue());
}

TEST_F(CCaptureParamConnectionTest, WithOneParameterEnablingOnlyChangesTheFlag)
{
    CCaptureParam& first = m_First;
    CCaptureParam& second = m_Second;
    first.SetValue(3.0);
    CCaptureParamConnection connection(nullptr, nullptr);
    CNotificationCounter enableChanged(connection.GetEnableChangedEventProvider());
    connection.SetFirst(&first);
    connection.SetEnabled(true);
    EXPECT_TRUE(connection.IsEnabled());
    EXPECT_EQ(1, enableChanged.Take());
    first.SetValue(5.0);
    // The connection does not know this parameter yet, so the change has nowhere to go.
    EXPECT_DOUBLE_EQ(0.0, second.GetValue());

    // Setting the second keeps the connection enabled and carries first across.
    connection.SetSecond(&second);
    EXPECT_TRUE(connection.IsEnabled());
    EXPECT_DOUBLE_EQ(5.0, second.GetValue());
}

TEST_F(CCaptureParamConnectionTest, GesturesCrossWhilePausedAndDisablingEndsTheCapturesItBegan)
{
    CCaptureParam& first = m_First;
    CCaptureParam& second = m_Second;
    CCaptureEventLog log;
    // The log listens before the connection exists, so it records a cause ahead of the effect that
    // the connection produces.
    log.Watch(first, "f");
    log.Watch(second, "s");
    CCaptureParamConnection connection(&second, &first);
    CNotificationCounter enableChanged(connection.GetEnableChangedEventProvider());
    connection.SetEnabled(true);
    EXPECT_EQ(1, enableChanged.Take());

    first.BeginCapture();
    EXPECT_EQ((CEvents{"f:begin", "s:begin"}), log.Take());

    // Pausing holds back values but not gestures: below, the first's value has no counterpart on
    // the second, while its end does.
    connection.Pause(true);
    first.SetValue(5.0);
    first.EndCapture();
    EXPECT_EQ((CEvents{"f:value", "f:end", "s:end"}), log.Take());

    // Resuming delivers the value that was held back.
    connection.Pause(false);
    EXPECT_EQ(CEvents{"s:value"}, log.Take());
    EXPECT_DOUBLE_EQ(5.0, second.GetValue());
    // Pausing and resuming each count as a change of the enabled state.
    EXPECT_EQ(2, enableChanged.Take());

    second.BeginCapture();
    EXPECT_EQ((CEvents{"s:begin", "f:begin"}), log.Take());
    // The test does not call EndCapture on the second: the connection ends both captures,
    // including the one the test began.
    connection.SetEnabled(false);
    EXPECT_EQ((CEvents{"s:end", "f:end"}), log.Take());
    first.SetValue(2.5);
    first.BeginCapture();
    EXPECT_EQ((CEvents{"f:value", "f:begin"}), log.Take());
    // The first has to be free again, so that the begin seen below can come only from enabling.
    first.EndCapture();

    // Enabling while a parameter is captured begins the other's capture.
    second.BeginCapture();
    // Discards the second's own begin, leaving the log to what enabling causes.
    log.Take();
    connection.SetEnabled(true);
    // The gesture goes from the second to the first, but the value goes the usual way: the first's
    // 2.5 replaces the second's 5.
    EXPECT_EQ((CEvents{"f:begin", "s:value"}), log.Take());
    // The echo of the gesture marked both captures as the connection's: disconnecting ends
    // both and lets the parameters go.
    connection.Disconnect();
    EXPECT_EQ((CEvents{"s:end", "f:end"}), log.Take());
    // Disconnecting drops the parameters and leaves the enabled flag as it was.
    EXPECT_TRUE(connection.IsEnabled());
    second.SetValue(10.0);
    EXPECT_EQ(CEvents{"s:value"}, log.Take());
}

TEST_F(CCaptureParamConnectionTest, TheResponseCurveGoesForwardAndItsInverseBack)
{
    m_First.SetValue(5.0);
    CCaptureParamConnection connection(&m_Second, &m_First);
    connection.SetNormalized(true);
    connection.SetEnabled(true);
    EXPECT_DOUBLE_EQ(5.0, m_Second.GetValue());

    // The curve is applied at once: 5 of 10 is position 0.5, squared 0.25, so 2.5. Back through
    // the inverse, 8.1 is position 0.81, whose root 0.9 gives 9.
    connection.SetResponseCurve(Vela::DataModel::Objects::kParamValueCurveSquare);
    EXPECT_DOUBLE_EQ(2.5, m_Second.GetValue());
    m_Second.SetValue(8.1);
    EXPECT_DOUBLE_EQ(9.0, m_First.GetValue());
}
}
}
