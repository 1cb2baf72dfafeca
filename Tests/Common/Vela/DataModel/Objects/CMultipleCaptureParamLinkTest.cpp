/*
 * Checks a link that aggregates the values of several source parameters and writes the result to
 * its targets. A change takes this path: the changed source must pass the trigger window, the
 * values are optionally normalised to positions, aggregated and optionally mirrored, and each
 * target other than that source is written within its own range. Enabling the link or changing its
 * set-up runs a refresh, where the trigger window instead picks out targets to leave alone.
 * Captures are forwarded too, and the event log shows what reaches a target and in which order.
 */
#include "Vela/DataModel/Objects/CMultipleCaptureParamLink.h"

#include "../CaptureEventLog.h"
#include "NaNParamSource.h"
#include "ParamRange.h"
#include "Support/NotificationCounter.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::Testing::CCaptureEventLog;
using Vela::Testing::CNotificationCounter;
using CEvents = std::vector<std::string>;

// Parameters made in one place, each with its range and value.
class CParams
{
public:
    CCaptureParam& Add(double min, double max, double value)
    {
        // A list keeps its elements in place as it grows, so the references and pointers the tests
        // hold and give to links stay valid. The range is set before the value because SetValue
        // clamps.
        CCaptureParam& param = m_Params.emplace_back();
        Vela::Testing::SetRange(param, min, max);
        param.SetValue(value);
        return param;
    }

private:
    std::list<CCaptureParam> m_Params;
};

TEST(CMultipleCaptureParamLinkTest, AggregatesTheSourcesWithTheFunctionOfEachMuxName)
{
    struct Case
    {
        char const* muxFunction;
        std::vector<double> values;
        double expected;
    };
    // The comparisons yield 1 or 0 and look at the sources in the order they were added: for "<"
    // the values 1, 2, 3 pass, while 1, 3, 2 fails at the last pair and 1, 1, 2 fails on the equal
    // one. A single source satisfies "=".
    Case const cases[] = {
        {"max", {0.2, 0.7, 0.4}, 0.7},
        {"min", {0.2, 0.7, 0.4}, 0.2},
        {"mean", {0.2, 0.7, 0.4}, 1.3 / 3.0},
        {"-max", {0.2, 0.7, 0.4}, -0.7},
        {"-min", {0.2, 0.7, 0.4}, -0.2},
        {"-mean", {0.2, 0.7, 0.4}, -1.3 / 3.0},
        {"mean", {1, 2, 6}, 3},
        {"<", {1, 2, 3}, 1},
        {"<", {1, 3, 2}, 0},
        {"<", {1, 1, 2}, 0},
        {"<=", {1, 1, 2}, 1},
        {"<=", {2, 1, 2}, 0},
        {">", {3, 2, 1}, 1},
        {">", {3, 3, 1}, 0},
        {">=", {3, 3, 1}, 1},
        {">=", {1, 3, 3}, 0},
        {"=", {2}, 1},
        {"=", {2, 2, 2}, 1},
        {"=", {2, 2, 3}, 0},
        // The model file's default for a missing or unknown name is the mean.
        {"median", {1, 2, 6}, 3},
        {nullptr, {1, 2, 6}, 3},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.muxFunction != nullptr ? c.muxFunction : "(none)");
        CParams params;
        // The range reaches below zero so that the negated results are not clamped, and the start
        // value 5 matches no expected result, so a target that was never written fails the check.
        CCaptureParam& target = params.Add(-10.0, 10.0, 5.0);
        CMultipleCaptureParamLink link;
        link.SetAggregationFunction(FindAggregationFunction(c.muxFunction));
        link.SetEnabled(true);
        for (double value : c.values)
            link.AddSource(&params.Add(-10.0, 10.0, value));
        // The target joins last, to an enabled link, so adding it is enough to write the
        // aggregate.
        link.AddTarget(&target);
        EXPECT_DOUBLE_EQ(c.expected, target.GetValue());
    }
}

TEST(CMultipleCaptureParamLinkTest, ALinkMadeInCodeTakesTheMaximumAndTheTargetClampsItsNegation)
{
    CParams params;
    CCaptureParam& target = params.Add(0.0, 1.0, 0.5);
    CMultipleCaptureParamLink link;
    link.AddSource(&params.Add(0.0, 1.0, 0.2));
    link.AddSource(&params.Add(0.0, 1.0, 0.7));
    link.AddSource(&params.Add(0.0, 1.0, 0.4));
    link.AddTarget(&target);
    // The link is still disabled, so connecting the target has not touched it.
    EXPECT_DOUBLE_EQ(0.5, target.GetValue());
    link.SetEnabled(true);
    EXPECT_DOUBLE_EQ(0.7, target.GetValue());
    link.SetAggregationFunction(&AggregateNegMax);
    // The aggregate is -0.7, and the target's own range of 0 to 1 turns it into 0.
    EXPECT_DOUBLE_EQ(0.0, target.GetValue());
}

TEST(CMultipleCaptureParamLinkTest, RemovingTheTargetsKeepsTheSourcesForTargetsAddedLater)
{
    CParams params;
    CCaptureParam& source = params.Add(0.0, 1.0, 1.0);
    CCaptureParam& first = params.Add(0.0, 1.0, 0.5);
    CCaptureParam& second = params.Add(0.0, 1.0, 0.5);
    CMultipleCaptureParamLink link;
    link.SetEnabled(true);
    // Reverse writes 1 - value, so the source's 1 reaches the target as 0.
    link.SetReverse(true);
    link.AddSource(&source);
    link.AddTarget(&first);
    EXPECT_DOUBLE_EQ(0.0, first.GetValue());

    link.RemoveAllTargets();
    // A target still connected would now receive 1 - 0 = 1, so first staying at 0 proves that it
    // was let go.
    source.SetValue(0.0);
    // The removed target is neither written nor told.
    EXPECT_DOUBLE_EQ(0.0, first.GetValue());
    link.AddTarget(&second);
    EXPECT_DOUBLE_EQ(1.0, second.GetValue());
    source.SetValue(1.0);
    EXPECT_DOUBLE_EQ(0.0, second.GetValue());
    EXPECT_DOUBLE_EQ(0.0, first.GetValue());
}

TEST(CMultipleCaptureParamLinkTest, NormalisedAggregatesPositionsAndReverseMirrorsAlsoWithoutNormalisation)
{
    CParams params;
    CCaptureParam& target = params.Add(100.0, 200.0, 100.0);
    CCaptureParam& raw = params.Add(-10.0, 10.0, 0.0);
    CMultipleCaptureParamLink link;
    link.SetAggregationFunction(&AggregateMean);
    link.SetEnabled(true);
    link.AddSource(&params.Add(0.0, 4.0, 1.0));
    link.AddSource(&params.Add(0.0, 4.0, 2.0));
    link.AddSource(&params.Add(0.0, 8.0, 6.0));
    link.AddTarget(&target);
    link.AddTarget(&raw);
    // The sources sit at 1/4, 2/4 and 6/8 of their ranges, so the mean position is 0.5. Each
    // target turns that into its own units: 150 in 100 to 200, and 0 in -10 to 10.
    link.SetNormalized(true);
    EXPECT_DOUBLE_EQ(150.0, target.GetValue());
    EXPECT_DOUBLE_EQ(0.0, raw.GetValue());

    link.SetNormalized(false);
    link.SetReverse(true);
    // The mean of the raw values 1, 2 and 6 is 3, and mirroring is still 1 - x, so the result is
    // -2 and lies outside 0 to 1.
    EXPECT_DOUBLE_EQ(1.0 - 3.0, raw.GetValue());
}

TEST(CMultipleCaptureParamLinkTest, ThreeSwitchesLinkedToThemselvesSelectExclusively)
{
    CParams params;
    CCaptureParam* switches[] = {&params.Add(0.0, 1.0, 0.0), &params.Add(0.0, 1.0, 1.0), &params.Add(0.0, 1.0, 0.0)};
    CMultipleCaptureParamLink link;
    // With one switch on, the aggregate is -1, which each switch's range clamps to 0. Together
    // with a trigger minimum of 1, switching one on therefore turns the others off.
    link.SetAggregationFunction(FindAggregationFunction("-max"));
    link.SetTriggerMin(1.0);
    link.SetHasTriggerMin(true);
    link.SetEnabled(true);
    for (CCaptureParam* param : switches)
    {
        link.AddSource(param);
        link.AddTarget(param);
    }
    // The refresh leaves the switch that is on (it passes the trigger) alone.
    EXPECT_DOUBLE_EQ(1.0, switches[1]->GetValue());

    // The changed switch passes the trigger and is itself skipped as a target, so it stays on
    // while the other two receive -1 and end at 0.
    switches[0]->SetValue(1.0);
    EXPECT_DOUBLE_EQ(1.0, switches[0]->GetValue());
    EXPECT_DOUBLE_EQ(0.0, switches[1]->GetValue());
    EXPECT_DOUBLE_EQ(0.0, switches[2]->GetValue());

    // Switching off fails the trigger and writes nothing.
    switches[0]->SetValue(0.0);
    EXPECT_DOUBLE_EQ(0.0, switches[1]->GetValue());
    switches[2]->SetValue(1.0);
    EXPECT_DOUBLE_EQ(0.0, switches[0]->GetValue());
    EXPECT_DOUBLE_EQ(1.0, switches[2]->GetValue());
}

TEST(CMultipleCaptureParamLinkTest, ARefreshWithATriggerBoundWritesOnlyTheTargetsOutsideTheWindow)
{
    CParams params;
    CCaptureParam& inside = params.Add(0.0, 1.0, 0.8);
    CCaptureParam& outside = params.Add(0.0, 1.0, 0.1);
    CMultipleCaptureParamLink link;
    // Setting a bound does not activate it; the separate flag does.
    link.SetTriggerMin(0.5);
    link.SetHasTriggerMin(true);
    link.AddSource(&params.Add(0.0, 1.0, 0.3));
    link.AddTarget(&inside);
    link.AddTarget(&outside);
    link.SetEnabled(true);
    // 0.8 lies in the window and is kept, while 0.1 lies outside and takes the source's 0.3. The
    // source's own value is below the minimum, yet that does not stop a refresh.
    EXPECT_DOUBLE_EQ(0.8, inside.GetValue());
    EXPECT_DOUBLE_EQ(0.3, outside.GetValue());

    link.SetTriggerMax(0.9);
    link.SetHasTriggerMax(true);
    // The window now runs from 0.5 to 0.9. A null source counts as passing.
    EXPECT_TRUE(link.PassesTrigger(&inside));
    EXPECT_FALSE(link.PassesTrigger(&outside));
    EXPECT_TRUE(link.PassesTrigger(nullptr));
}

TEST(CMultipleCaptureParamLinkTest, OneSourcesEndOfCaptureEndsTheTargetsAndDisablingKeepsTheSubscriptions)
{
    CParams params;
    CCaptureParam& first = params.Add(0.0, 1.0, 0.0);
    CCaptureParam& second = params.Add(0.0, 1.0, 0.0);
    CCaptureParam& target = params.Add(0.0, 1.0, 0.0);
    CCaptureEventLog log;
    log.Watch(target, "t");
    CMultipleCaptureParamLink link;
    CNotificationCounter enableChanged(link.GetEnableChangedEventProvider());
    link.AddSource(&first);
    link.AddSource(&second);
    // Null sources and targets are accepted and leave the event sequence below unchanged.
    link.AddSource(nullptr);
    link.AddTarget(nullptr);
    link.AddTarget(&target);
    link.SetEnabled(true);
    // All values are 0 and nothing is captured, so enabling has nothing to report.
    EXPECT_EQ(CEvents{}, log.Take());

    first.BeginCapture();
    second.BeginCapture();
    second.SetValue(0.5);
    // Both sources began a capture but the target got a single begin; after it comes the value,
    // max(0, 0.5) = 0.5.
    EXPECT_EQ((CEvents{"t:begin", "t:value"}), log.Take());
    // The second source is still captured, yet the first one's end already ends the target's
    // capture.
    first.EndCapture();
    EXPECT_EQ(CEvents{"t:end"}, log.Take());

    first.BeginCapture();
    // Drops the begin that the target has just received again; the target stays captured for the
    // steps below.
    log.Take();
    link.SetEnabled(false);
    first.SetValue(0.8);
    EXPECT_EQ(CEvents{}, log.Take());
    EXPECT_TRUE(target.IsCaptured());
    // Enabling asks every source again: a begin for a captured target is not repeated.
    link.SetEnabled(true);
    EXPECT_EQ(CEvents{"t:value"}, log.Take());
    EXPECT_DOUBLE_EQ(0.8, target.GetValue());

    link.Pause(true);
    first.EndCapture();
    first.SetValue(0.9);
    EXPECT_EQ(CEvents{}, log.Take());
    // Drops what the earlier enabling, disabling and pausing announced, so the 2 below belongs to
    // Pause(false) alone.
    enableChanged.Take();
    link.Pause(false);
    // Resuming passes on the value 0.9 but not the end that came during the pause, so the target
    // remains captured. The second source has not ended its own capture either.
    EXPECT_EQ(CEvents{"t:value"}, log.Take());
    EXPECT_EQ(2, enableChanged.Take());
    EXPECT_TRUE(target.IsCaptured());

    link.Disconnect();
    second.EndCapture();
    first.SetValue(0.1);
    EXPECT_EQ(CEvents{}, log.Take());
    // Disconnecting stops all forwarding but leaves the enabled flag as it was.
    EXPECT_TRUE(link.IsEnabled());
}

TEST(CMultipleCaptureParamLinkTest, ANaNSourceFailsTheTriggerMinimumPassesTheMaximumAndNormalisesToTheTop)
{
    Vela::Testing::CNaNParamSource source;
    // Gives the source a range that is not empty, so the normalised result does not come from a
    // zero width.
    source.GetWritableInfo().SetMax(1.0);
    CMultipleCaptureParamLink link;
    link.AddSource(&source);
    link.SetTriggerMax(0.5);
    link.SetHasTriggerMax(true);
    EXPECT_TRUE(link.PassesTrigger(&source));
    link.SetHasTriggerMin(true);
    // NaN compares false with every number: it is not above the maximum and so passes that bound,
    // but it is not at or above the minimum either and so fails this one.
    EXPECT_FALSE(link.PassesTrigger(&source));

    link.SetNormalized(true);
    // The NaN source normalises to position 1, and mirroring then gives 1 - 1 = 0. The link needs
    // neither a target nor enabling to compute this.
    EXPECT_DOUBLE_EQ(1.0, link.ComputeAggregate());
    link.SetReverse(true);
    EXPECT_DOUBLE_EQ(0.0, link.ComputeAggregate());
}
}
}
