/*
 * Checks a link that combines several source curves through an operation and writes the result to
 * its target curves. Adding a source or target, changing the operation, enabling the link or
 * changing a source each bring the targets up to date. The operation is a sum until another one is
 * set, and a source may also serve as a target.
 */
#include "Vela/DataModel/Objects/CMultipleCaptureCurveLink.h"

#include "Support/NotificationCounter.h"
#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/Math/CConstantFunction.h"
#include "Vela/Math/TFunctionsOperation.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::Math::CConstantFunction;
using Vela::Testing::CNotificationCounter;
using CDifference = Vela::Math::TFunctionsOperation<&Vela::Math::FunctionsLibrary::Difference>;

TEST(CMultipleCaptureCurveLinkTest, TheTargetReceivesTheOperationOverCopiesOfTheSourceCurves)
{
    CCaptureCurve first;
    CCaptureCurve second;
    CCaptureCurve third;
    CCaptureCurve target;
    first.SetValue(CConstantFunction(10.0));
    second.SetValue(CConstantFunction(3.0));
    third.SetValue(CConstantFunction(2.0));

    CMultipleCaptureCurveLink link;
    link.SetEnabled(true);
    link.AddTarget(&target);
    // No sources: the empty sum, which is 0.
    EXPECT_DOUBLE_EQ(0.0, target.GetValue().Evaluate(1.0));

    link.AddSource(&first);
    link.AddSource(&second);
    link.AddSource(&third);
    EXPECT_DOUBLE_EQ(15.0, target.GetValue().Evaluate(1.0));

    // The link keeps its own copy of the prototype, which stays the caller's.
    {
        CDifference prototype(1, 0);
        // The prototype holds first as an operand, yet the result below is 10 - 3 - 2 = 5: the
        // operands come from the link's sources, in the order they were added.
        prototype.SetFunction(0, &first.GetValue());
        link.SetOperation(&prototype);
    }
    // The prototype is gone by now, so this evaluation relies on the link's copy alone.
    EXPECT_DOUBLE_EQ(5.0, target.GetValue().Evaluate(1.0));
    second.SetValue(CConstantFunction(1.0));
    EXPECT_DOUBLE_EQ(7.0, target.GetValue().Evaluate(1.0));
}

TEST(CMultipleCaptureCurveLinkTest, TheChangedSourceIsNotWrittenWhenItIsAlsoATarget)
{
    CCaptureCurve source;
    CCaptureCurve both;
    CCaptureCurve target;
    source.SetValue(CConstantFunction(1.0));
    both.SetValue(CConstantFunction(2.0));
    CMultipleCaptureCurveLink link;
    link.AddSource(&source);
    link.AddSource(&both);
    link.AddTarget(&both);
    link.AddTarget(&target);
    // Enabling writes 1 + 2 = 3 to both targets. Had the write to both started another update, the
    // sum would have become 1 + 3 = 4.
    link.SetEnabled(true);
    EXPECT_DOUBLE_EQ(3.0, target.GetValue().Evaluate(0.0));
    // The refresh wrote the sum into both; its change did not start another update.
    EXPECT_DOUBLE_EQ(3.0, both.GetValue().Evaluate(0.0));

    CNotificationCounter bothChanged(both.GetValueChangedEventProvider());
    both.SetValue(CConstantFunction(5.0));
    // One notification, from the caller's own SetValue: the link sends 1 + 5 = 6 to target but
    // does not write back into the curve that changed.
    EXPECT_EQ(1, bothChanged.Take());
    EXPECT_DOUBLE_EQ(6.0, target.GetValue().Evaluate(0.0));
    EXPECT_DOUBLE_EQ(5.0, both.GetValue().Evaluate(0.0));
}
}
}
