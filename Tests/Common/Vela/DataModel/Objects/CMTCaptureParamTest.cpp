/*
 * Checks a capture parameter whose SetValue clamps to its description's range and notifies only
 * when the stored value changes. The fixture gives each test a parameter with range 0 to 10 and
 * value 4, plus a counter whose Take returns the notifications since the last Take and starts
 * again from zero. The tests then follow value, description and listeners through range changes,
 * copies and a growing collection.
 */
#include "Vela/DataModel/Objects/CMTCaptureParam.h"

#include "Support/CaptureGesture.h"
#include "Support/NotificationCounter.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::Testing::CNotificationCounter;

class CMTCaptureParamTest : public testing::Test
{
protected:
    CMTCaptureParamTest()
    {
        // The range has to be widened before the value is set, since SetValue clamps to the range
        // in force at the call. Take then drops what this set-up announced, so tests count from
        // zero.
        param.GetWritableInfo().SetMax(10.0);
        param.SetValue(4.0);
        changed.Take();
    }

    CMTCaptureParam param;
    // Must stay below param: it is initialised from param's event provider, and is destroyed
    // before it.
    CNotificationCounter changed{param.GetValueChangedEventProvider()};
};

TEST_F(CMTCaptureParamTest, SetValueClampsAndNotifiesOnlyARealChange)
{
    struct Case
    {
        double value;
        double stored;
        int notifications;
    };
    // The rows share one parameter, so each starts from the value the row before it stored. NaN
    // follows 0 and ends at the maximum, which is why it counts as a change.
    Case const cases[] = {
        {4.0, 4.0, 0}, // unlike CCaptureParam, the same value tells nobody
        {12.0, 10.0, 1},
        {-1.0, 0.0, 1},
        {std::numeric_limits<double>::quiet_NaN(), 10.0, 1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.value);
        param.SetValue(c.value);
        EXPECT_EQ(c.stored, param.GetValue());
        EXPECT_EQ(c.notifications, changed.Take());
    }
}

TEST_F(CMTCaptureParamTest, ADescriptionChangeLeavesTheValueUntilTheNextSetValue)
{
    param.GetWritableInfo().SetMax(2.0);
    EXPECT_EQ(4.0, param.GetValue());
    EXPECT_EQ(0, changed.Take());

    param.SetValue(3.0);
    EXPECT_EQ(2.0, param.GetValue());
    EXPECT_EQ(1, changed.Take());
}

TEST_F(CMTCaptureParamTest, CopiesTakeTheDescriptionAndValueButNotTheListeners)
{
    param.GetWritableInfo().SetName("Meter");
    CMTCaptureParam assigned;
    CNotificationCounter assignedChanged(assigned.GetValueChangedEventProvider());
    assigned = param;
    CMTCaptureParam const built(param);
    for (CMTCaptureParam const* copy : std::initializer_list<CMTCaptureParam const*>{&assigned, &built})
    {
        EXPECT_STREQ("Meter", copy->GetInfo().GetName());
        EXPECT_EQ(10.0, copy->GetInfo().GetMax());
        EXPECT_EQ(4.0, copy->GetValue());
    }

    assigned.SetValue(5.0);
    // This counter was attached before the assignment, so a total of 1 means that only
    // SetValue(5.0) notified and the assignment did not.
    EXPECT_EQ(1, assignedChanged.Take());
    EXPECT_EQ(0, changed.Take());
    EXPECT_EQ(4.0, param.GetValue());
}

TEST_F(CMTCaptureParamTest, ACollectionKeepsItsParametersWhenItGrows)
{
    using CParams = Vela::CoreUtilities::TDynamicCollection<
        CMTCaptureParam, Vela::DataModel::TIConstCaptureObject<double, IConstParamInfo>,
        Vela::Containers::IConstVector<Vela::DataModel::TIConstCaptureObject<double, IConstParamInfo>>>;
    CParams params;
    params.SetCount(1, false);
    params.GetItem(0) = param;
    // Growing from 1 to 40 must carry over both the value and the description of the first item.
    params.SetCount(40, false);
    EXPECT_EQ(4.0, params.GetAt(0).GetValue());
    EXPECT_EQ(10.0, params.GetAt(0).GetInfo().GetMax());
}

TEST_F(CMTCaptureParamTest, ACaptureIsOneFlagAnnouncedOncePerGesture)
{
    Vela::Testing::ExpectACaptureIsOneFlagAnnouncedOncePerGesture(param);
}
}
}
