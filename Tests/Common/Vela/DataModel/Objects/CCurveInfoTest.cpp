/*
 * Checks the description of a curve: its texts, its two axes and the default function derived from
 * the Y axis. Until the description is copied from another, that function is a cached constant
 * that follows the Y axis's default value. A copy instead owns a clone of the source's function,
 * which later axis changes leave alone. Changes made to an axis, whether by a setter or through a
 * writable reference, reach listeners of the curve as well.
 */
#include "Vela/DataModel/Objects/CCurveInfo.h"

#include "Support/NotificationCounter.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::Testing::CNotificationCounter;

CParamInfo AxisWithDefault(double value)
{
    return CParamInfo(2, "y", "dB", nullptr, nullptr, nullptr, -10.0, 10.0, value);
}

TEST(CCurveInfoTest, ANewCurveHasEmptyRealAxesAndAConstantZeroDefault)
{
    CCurveInfo const curve("Response", nullptr);
    EXPECT_STREQ("Response", curve.GetName());
    EXPECT_EQ(nullptr, curve.GetComment());
    for (auto const* axis : {&curve.GetXAxisInfo(), &curve.GetYAxisInfo()})
    {
        EXPECT_EQ(2, axis->GetType());
        EXPECT_EQ(0.0, axis->GetMin());
        EXPECT_EQ(0.0, axis->GetMax());
    }
    EXPECT_EQ(&curve.GetYAxisInfo(), &curve.GetYAxisObjectInfo());
    EXPECT_EQ(0.0, curve.GetDefaultFunction().Evaluate(3.0));
    // Cached: the same object until an axis changes.
    EXPECT_EQ(&curve.GetDefaultFunction(), &curve.GetDefaultFunction());
}

TEST(CCurveInfoTest, TheCachedDefaultFollowsTheYAxisDefaultAndTheCurveNotifiesOncePerAxisChange)
{
    CCurveInfo curve;
    CNotificationCounter changed(curve.GetInfoChangedEventProvider());
    // Reading the default here fills the cache before the axis changes, so the later checks would
    // catch a stale constant.
    EXPECT_EQ(0.0, curve.GetDefaultFunction().Evaluate(1.0));

    curve.SetYAxisInfo(AxisWithDefault(5.0));
    EXPECT_EQ(1, changed.Take());
    EXPECT_EQ(5.0, curve.GetDefaultFunction().Evaluate(1.0));

    curve.SetXAxisInfo(AxisWithDefault(7.0));
    EXPECT_EQ(1, changed.Take());
    // The X axis was given a default of 7, yet the function stays at 5: it depends on the Y axis
    // alone.
    EXPECT_EQ(5.0, curve.GetDefaultFunction().Evaluate(1.0));
}

TEST(CCurveInfoTest, ACopyOwnsACloneOfTheDefaultAndNoLongerFollowsItsAxis)
{
    CCurveInfo source("Gain", "curve");
    source.SetYAxisInfo(AxisWithDefault(2.0));

    CCurveInfo built(source);
    CCurveInfo copied;
    CNotificationCounter changed(copied.GetInfoChangedEventProvider());
    copied.CopyFrom(source);
    EXPECT_EQ(1, changed.Take());

    // The copy constructor and CopyFrom have to give the same result, so both copies go through
    // the same checks.
    for (CCurveInfo* copy : {&built, &copied})
    {
        EXPECT_STREQ("Gain", copy->GetName());
        EXPECT_STREQ("curve", copy->GetComment());
        EXPECT_EQ(2.0, copy->GetYAxisInfo().GetDefault());
        EXPECT_NE(&source.GetDefaultFunction(), &copy->GetDefaultFunction());
        copy->SetYAxisInfo(AxisWithDefault(9.0));
        // The copy's Y axis now has a default of 9, but the cloned function still returns the 2 it
        // was copied with.
        EXPECT_EQ(2.0, copy->GetDefaultFunction().Evaluate(0.0));
    }
    // The counter watches copied, not built, so it sees one of the two axis changes made in the
    // loop.
    EXPECT_EQ(1, changed.Take());
}

TEST(CCurveInfoTest, CopyingFromItselfKeepsAUsableDefaultAndTexts)
{
    CCurveInfo curve("Curve", "comment");
    curve.SetYAxisInfo(AxisWithDefault(4.0));
    // First the cached constant is the default, then the owned clone the first copy took.
    for (char const* round : {"cached default", "owned default"})
    {
        SCOPED_TRACE(round);
        CNotificationCounter changed(curve.GetInfoChangedEventProvider());
        // Source and target are the same object, so the function and the texts have to be
        // duplicated before the old ones are released. Otherwise the copy would read freed memory.
        curve.CopyFrom(curve);
        EXPECT_EQ(1, changed.GetCount());
        EXPECT_EQ(4.0, curve.GetDefaultFunction().Evaluate(1.0));
        EXPECT_STREQ("Curve", curve.GetName());
        EXPECT_STREQ("comment", curve.GetComment());
        EXPECT_EQ(4.0, curve.GetYAxisInfo().GetDefault());
    }
    // Through a reference: the compiler refuses a self-assignment spelled out.
    CCurveInfo const& self = curve;
    curve = self;
    EXPECT_EQ(4.0, curve.GetDefaultFunction().Evaluate(1.0));
}

TEST(CCurveInfoTest, TextSettersNotifyEveryCallAndKeepNull)
{
    CCurveInfo curve("a", "b");
    CNotificationCounter changed(curve.GetInfoChangedEventProvider());
    // The argument is the curve's own stored name, so it has to be copied before the old text
    // goes. The text does not change, yet the call still notifies.
    curve.SetName(curve.GetName());
    curve.SetComment(nullptr);
    EXPECT_EQ(2, changed.GetCount());
    EXPECT_STREQ("a", curve.GetName());
    EXPECT_EQ(nullptr, curve.GetComment());
}

TEST(CCurveInfoTest, AWritableAxisIsTheAxisItselfAndItsChangesMoveTheDefault)
{
    CCurveInfo curve;
    CNotificationCounter changed(curve.GetInfoChangedEventProvider());
    EXPECT_EQ(&curve.GetXAxisInfo(), &curve.GetWritableXAxisInfo());
    EXPECT_EQ(&curve.GetYAxisInfo(), &curve.GetWritableYAxisInfo());

    // The change is made on the axis, not through a curve setter; the curve has to pass it on once
    // and refresh its cached default.
    curve.GetWritableYAxisInfo().SetDefault(0.5);
    EXPECT_EQ(1, changed.Take());
    EXPECT_EQ(0.5, curve.GetDefaultFunction().Evaluate(2.0));
}
}
}
