/*
 * Tests a one-way link that writes a source's value, transformed, to a target. A normalised link
 * goes through positions from 0 to 1 in the two ranges, a raw one works on the values themselves;
 * reversing, a transfer function or a response curve can change the result. The link writes when
 * the source changes, when the target gets a new range and when an option changes.
 * Trigger-on-modify narrows this to real changes of the source. Several tests depend on whether
 * options, enabling or the two ends are set first.
 */
#include "Vela/DataModel/Objects/CCaptureParamLink.h"

#include "NaNParamSource.h"
#include "ParamRange.h"
#include "Support/NotificationCounter.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/ParamValueCurves.h"
#include "Vela/Math/CConstantFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using namespace Vela::Testing;

double const kNaN = std::numeric_limits<double>::quiet_NaN();

class CCaptureParamLinkTest : public testing::Test
{
protected:
    CCaptureParamLinkTest()
    {
        // With these ranges a normalised link multiplies by ten, 2.5 to 25, while a raw one leaves
        // 2.5 as it is, so the results tell the modes apart.
        SetRange(m_Source, 0.0, 10.0);
        SetRange(m_Target, 0.0, 100.0);
    }

    CCaptureParam m_Source;
    CCaptureParam m_Target;
};

TEST_F(CCaptureParamLinkTest, TransformsNormalisedAndRawValuesIntoTheTargetSpace)
{
    struct Case
    {
        double sourceMin, sourceMax, targetMin, targetMax;
        bool normalized, reversed;
        double x, expected;
    };
    // Normalised, 2.5 in 0 to 10 is position 0.25, which is 125 in 100 to 200; reversed it is
    // 0.75, so 175. A raw reversed link mirrors within the range instead: 10 - 3 = 7, and 10 - 12
    // = -2 without clamping.
    Case const cases[] = {
        {0, 10, 100, 200, true, false, 2.5, 125},
        {0, 10, 100, 200, true, true, 2.5, 175},
        {0, 10, 100, 200, true, false, 12, 200}, // clamped to the top
        {0, 10, 100, 200, true, false, -3, 100},
        {0, 10, 100, 200, true, false, kNaN, 100}, // a position that cannot be compared is 0
        {5, 5, 100, 200, true, false, 5.5, 150},   // an empty range gives x - min
        {0, 10, 0, 10, false, true, 3, 7},
        {0, 10, 0, 10, false, false, 12, 12}, // the target clamps, the link does not
        {0, 10, 0, 10, false, true, 12, -2},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.x);
        CCaptureParam source;
        CCaptureParam target;
        SetRange(source, c.sourceMin, c.sourceMax);
        SetRange(target, c.targetMin, c.targetMax);
        // The link is never enabled and neither value is set: TransformValue works from the two
        // ranges and its argument alone.
        CCaptureParamLink link(&source, &target);
        link.SetNormalized(c.normalized);
        link.SetReverse(c.reversed);
        EXPECT_DOUBLE_EQ(c.expected, link.TransformValue(c.x));
    }
}

TEST_F(CCaptureParamLinkTest, EnablingCopiesTheSourceAndEveryChangeFollows)
{
    m_Source.SetValue(2.5);
    CCaptureParamLink link(nullptr, nullptr);
    link.SetNormalized(true);
    link.SetEnabled(true);
    link.SetSource(&m_Source);
    // With both ends present the link writes at once: position 0.25 of 100 is 25.
    link.SetTarget(&m_Target);
    EXPECT_DOUBLE_EQ(25.0, m_Target.GetValue());
    m_Source.SetValue(7.0);
    EXPECT_DOUBLE_EQ(70.0, m_Target.GetValue());

    // A new range of the target is applied at once.
    SetRange(m_Target, 0.0, 200.0);
    // The source is still at position 0.7, and 0.7 of 200 is 140.
    EXPECT_DOUBLE_EQ(140.0, m_Target.GetValue());
    link.SetTarget(nullptr);
    // A link still listening to the old target would now write 280.
    SetRange(m_Target, 0.0, 400.0);
    EXPECT_DOUBLE_EQ(140.0, m_Target.GetValue());
}

TEST_F(CCaptureParamLinkTest, DiffModeMovesTheTargetByTheDifferenceAndEnablingMovesNothing)
{
    m_Source.SetValue(2.0);
    m_Target.SetValue(50.0);
    // The model factory's order: options, enabling, then the two ends.
    CCaptureParamLink link(nullptr, nullptr);
    link.SetNormalized(true);
    link.SetDiffMode(true);
    link.SetEnabled(true);
    link.SetSource(&m_Source);
    link.SetTarget(&m_Target);
    // Without diff mode, setting the target would have written 20 here.
    EXPECT_DOUBLE_EQ(50.0, m_Target.GetValue());

    // The step from 2 to 5 is 0.3 of the source's range, so the target moves by 30; the step back
    // to 4 takes 10 away.
    m_Source.SetValue(5.0);
    EXPECT_DOUBLE_EQ(80.0, m_Target.GetValue());
    m_Source.SetValue(4.0);
    EXPECT_DOUBLE_EQ(70.0, m_Target.GetValue());

    // Leaving diff mode sets the target from the source again.
    link.SetDiffMode(false);
    // The offset built up in diff mode is gone: 4 is position 0.4, so 40.
    EXPECT_DOUBLE_EQ(40.0, m_Target.GetValue());
}

TEST_F(CCaptureParamLinkTest, OptionsRefreshADisabledLinkUnlessItTriggersOnModify)
{
    m_Source.SetValue(2.5);
    CCaptureParamLink link(&m_Source, &m_Target);
    CNotificationCounter reverseChanged(link.GetReverseChangedEventProvider());
    // The link has not been enabled, yet the option writes to the target: raw and reversed, 100 -
    // 2.5 = 97.5. Normalised as well, it is position 1 - 0.25, so 75.
    link.SetReverse(true);
    EXPECT_DOUBLE_EQ(97.5, m_Target.GetValue());
    link.SetNormalized(true);
    EXPECT_DOUBLE_EQ(75.0, m_Target.GetValue());
    EXPECT_EQ(1, reverseChanged.Take());

    // From here on, options are stored without a write, though the reverse event is still raised.
    link.SetTriggerOnModify(true);
    link.SetReverse(false);
    link.SetTransferFunction(new Vela::Math::CConstantFunction(0.5), true);
    EXPECT_DOUBLE_EQ(75.0, m_Target.GetValue());
    EXPECT_EQ(1, reverseChanged.Take());

    // Only a change of the source writes now, through the last options.
    link.SetEnabled(true);
    EXPECT_DOUBLE_EQ(75.0, m_Target.GetValue());
    m_Source.SetValue(3.0);
    // The constant gives position 0.5 for whatever the source holds, so 50; the source had to
    // change only to trigger the write.
    EXPECT_DOUBLE_EQ(50.0, m_Target.GetValue());
}

TEST_F(CCaptureParamLinkTest, AnOwnedTransferFunctionIsDeletedOnlyWhenReplacedByAnother)
{
    m_Source.SetValue(4.0);
    auto link = std::make_unique<CCaptureParamLink>(&m_Source, &m_Target);
    auto const* owned = new Vela::Math::CConstantFunction(6.0);
    // The link takes over the function, so the test must not delete it, nor use the pointer once
    // another function replaces it. The raw link writes the constant 6 unchanged.
    link->SetTransferFunction(owned, true);
    EXPECT_DOUBLE_EQ(6.0, m_Target.GetValue());
    // The same function again is kept, not freed (AddressSanitizer would see a reuse).
    link->SetTransferFunction(owned, true);
    EXPECT_DOUBLE_EQ(6.0, m_Target.GetValue());
    link->SetTransferFunction(new Vela::Math::CConstantFunction(8.0), true);
    EXPECT_DOUBLE_EQ(8.0, m_Target.GetValue());
    link->SetResponseCurve(Vela::DataModel::Objects::kParamValueCurveSquare);
    // The curve takes the place of the constant: 4 squared is 16.
    EXPECT_DOUBLE_EQ(16.0, m_Target.GetValue());
    link->SetTransferFunction(new Vela::Math::CConstantFunction(9.0), true);
    // The last owned function goes with the link (LeakSanitizer).
    link.reset();
    EXPECT_DOUBLE_EQ(9.0, m_Target.GetValue());
}

TEST_F(CCaptureParamLinkTest, ALinkPairBothWaysEndsAfterOneExchange)
{
    // Equal ranges make each reversed raw link compute 10 - x, so going there and back gives the
    // starting value.
    SetRange(m_Target, 0.0, 10.0);
    CCaptureParamLink forward(&m_Source, &m_Target);
    CCaptureParamLink backward(&m_Target, &m_Source);
    forward.SetReverse(true);
    backward.SetReverse(true);
    forward.SetEnabled(true);
    backward.SetEnabled(true);
    // Attached after both links are enabled, so that the writes of the set-up are not counted.
    CNotificationCounter sourceChanged(m_Source.GetValueChangedEventProvider());
    CNotificationCounter targetChanged(m_Target.GetValueChangedEventProvider());

    m_Source.SetValue(3.0);
    EXPECT_DOUBLE_EQ(7.0, m_Target.GetValue());
    EXPECT_DOUBLE_EQ(3.0, m_Source.GetValue());
    // The way back computes 10 - 7 = 3, which the source already holds, so the exchange stops with
    // one change on either side.
    EXPECT_EQ(1, sourceChanged.Take());
    EXPECT_EQ(1, targetChanged.Take());
}

TEST_F(CCaptureParamLinkTest, UnderTriggerOnModifyASourceAtItsLastValueWritesNothingAndNaNCountsAsUnchanged)
{
    Vela::Testing::CNaNParamSource source;
    m_Target.SetValue(50.0);
    CCaptureParamLink link(nullptr, nullptr);
    link.SetTriggerOnModify(true);
    link.SetEnabled(true);
    link.SetSource(&source);
    link.SetTarget(&m_Target);
    // Written, the NaN would become the target's maximum.
    source.Touch();
    EXPECT_DOUBLE_EQ(50.0, m_Target.GetValue());

    // Shows that it was the option that held the target at 50: with it off, the same NaN gets
    // through and ends as the maximum.
    link.SetTriggerOnModify(false);
    source.Touch();
    EXPECT_DOUBLE_EQ(100.0, m_Target.GetValue());
}
}
}
