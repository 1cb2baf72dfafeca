/*
 * Checks how a custom property holds its value: the writable kind stores a clone of what it is
 * given, the read-only kind the pointer itself. Empty values compare equal, so only their
 * addresses can show that one has replaced another.
 */
#include "Vela/DataModel/Objects/CCaptureCustomProperty.h"

#include "Support/NotificationCounter.h"
#include "Vela/DataModel/Objects/CEmptyDynamicPropertyValue.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::Testing::CNotificationCounter;

TEST(CCaptureCustomPropertyTest, ANewPropertyHoldsAnEmptyValueThatSetValueReplacesByAClone)
{
    CCaptureCustomProperty property;
    CNotificationCounter changed(property.GetValueChangedEventProvider());
    EXPECT_TRUE(property.GetValue().IsEqual(CEmptyDynamicPropertyValue()));

    Vela::DataModel::Objects::IDynamicPropertyValue const* const first = &property.GetValue();
    // The argument is the very value about to be replaced, so it has to be cloned before the old
    // one is released.
    property.SetValue(property.GetValue());
    EXPECT_EQ(1, changed.Take());
    EXPECT_NE(first, &property.GetValue());
    EXPECT_TRUE(property.GetValue().IsEqual(CEmptyDynamicPropertyValue()));

    CEmptyDynamicPropertyValue const other;
    property.SetValue(other);
    EXPECT_NE(&other, &property.GetValue());
    EXPECT_EQ(1, changed.Take());
}

TEST(CCaptureCustomPropertyTest, AReadOnlyPropertyKeepsABorrowedValueAndCapturesOnce)
{
    CEmptyDynamicPropertyValue const borrowed;
    {
        CConstCaptureCustomProperty const property(&borrowed, false);
        EXPECT_EQ(&borrowed, &property.GetValue());
    }
    // The value is used once more after its property is gone, to show that it was left alive.
    EXPECT_EQ(&borrowed, borrowed.GetConstProperty(borrowed.GetClassGUID()));

    CCaptureCustomProperty property;
    CNotificationCounter begins(property.GetBeginCaptureEventProvider());
    CNotificationCounter ends(property.GetEndCaptureEventProvider());
    // An end without a begin and a second begin are both ignored, so these four calls announce one
    // begin and one end.
    property.EndCapture();
    property.BeginCapture();
    property.BeginCapture();
    property.EndCapture();
    EXPECT_EQ(1, begins.GetCount());
    EXPECT_EQ(1, ends.GetCount());
}
}
}
