/*
 * Checks how the curve objects hold their function. The writable curve keeps a clone of what it is
 * given, while the read-only one keeps the very pointer and deletes it only if it was told to own
 * it. Comparing addresses tells a clone from the original, and a flag set by a destructor shows a
 * deletion.
 */
#include "Vela/DataModel/Objects/CCaptureCurve.h"

#include "Support/CaptureGesture.h"
#include "Support/NotificationCounter.h"
#include "Vela/Math/CConstantFunction.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::Testing::CNotificationCounter;

// Reports its own deletion, to tell an owned function from a borrowed one.
class CTrackedFunction : public Vela::Math::CConstantFunction
{
public:
    CTrackedFunction(double value, bool& deleted)
        : CConstantFunction(value)
        , m_Deleted(deleted)
    {
    }
    ~CTrackedFunction() override { m_Deleted = true; }

private:
    // A local of the test, read after the function is gone, so it must outlive the function.
    bool& m_Deleted;
};

TEST(CCaptureCurveTest, ANewCurveEvaluatesAsTheIdentity)
{
    CCaptureCurve const curve;
    for (double const x : {-2.0, 0.0, 0.5, 7.0})
    {
        SCOPED_TRACE(x);
        EXPECT_EQ(x, curve.GetValue().Evaluate(x));
    }
    EXPECT_FALSE(curve.IsCaptured());
    EXPECT_EQ(&curve.GetInfo(), &curve.GetObjectInfo());
}

TEST(CCaptureCurveTest, SetValueHoldsANewCloneAndNotifiesOnEveryCall)
{
    CCaptureCurve curve;
    CNotificationCounter changed(curve.GetValueChangedEventProvider());
    Vela::Math::CConstantFunction const three(3.0);

    curve.SetValue(three);
    Vela::Math::IFunction const* const first = &curve.GetValue();
    EXPECT_NE(&three, first);
    EXPECT_EQ(3.0, first->Evaluate(0.0));

    // The same function again still counts as a change, because nothing is compared: two calls,
    // two notifications.
    curve.SetValue(three);
    EXPECT_EQ(2, changed.Take());
    EXPECT_EQ(3.0, curve.GetValue().Evaluate(0.0));

    // Its own function: cloned before the held one is released.
    curve.SetValue(curve.GetValue());
    EXPECT_EQ(1, changed.Take());
    EXPECT_EQ(3.0, curve.GetValue().Evaluate(1.0));
}

TEST(CCaptureCurveTest, AReadOnlyCurveNeverDeletesABorrowedFunction)
{
    bool deleted = false;
    CTrackedFunction function(2.0, deleted);
    {
        CConstCaptureCurve const curve(&function, false);
        EXPECT_EQ(&function, &curve.GetValue());
    }
    EXPECT_FALSE(deleted);

    bool ownedDeleted = false;
    {
        // Nothing else keeps this pointer, so only the curve's destructor can set the flag.
        CConstCaptureCurve const curve(new CTrackedFunction(2.0, ownedDeleted), true);
    }
    EXPECT_TRUE(ownedDeleted);
}

TEST(CCaptureCurveTest, ACaptureIsOneFlagAnnouncedOncePerGesture)
{
    CCaptureCurve curve;
    Vela::Testing::ExpectACaptureIsOneFlagAnnouncedOncePerGesture(curve);
}
}
}
