/*
 * Checks how a capture parameter clamps what it is given, and which of its two events each call
 * fires. The static assertions settle the interface conversions at compile time. The fixture
 * starts from the range 0..1 and the value 0.5, with two listeners writing into one shared log, so
 * a test can compare both which events fired and their order. The last test hands the parameter to
 * a shared gesture helper and then sets a value during a capture.
 */
#include "Vela/DataModel/Objects/CCaptureParam.h"

#include "Support/CaptureGesture.h"
#include "Support/NotificationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::Testing::CNotificationCounter;
using CParamObject = Vela::DataModel::TICaptureObject<double, IConstParamInfo>;

// The family is combined by virtual inheritance: one value, one event and one capture state
// whichever interface a caller holds, so each conversion below is unambiguous.
static_assert(std::is_convertible_v<CParamObject*, Vela::Core::TIConstValue<double>*>);
static_assert(std::is_convertible_v<CParamObject*, Vela::Core::IValueChangedEventProvider*>);
static_assert(std::is_convertible_v<CParamObject*, Vela::Core::IConstCapture*>);
static_assert(std::is_convertible_v<CParamObject*, Vela::DataModel::TIConstCaptureValue<double>*>);
static_assert(std::is_convertible_v<CCaptureParam*, Vela::DataModel::TICaptureValue<double>*>);

// Records value-changed as "changed" and value-set as "set", in order.
class CEventLog : public Vela::Core::INotify
{
public:
    CEventLog(Vela::Core::IEventProvider& provider, char const* name, std::vector<std::string>& log)
        : m_Provider(provider)
        , m_Name(name)
        , m_Log(log)
    {
        m_Provider.AddListener(this);
    }
    // Leaves the provider before the object dies; a later notification would otherwise reach a
    // dead listener.
    ~CEventLog() override
    {
        Vela::Core::INotify* self = this;
        m_Provider.RemoveListener(self, false);
    }
    void OnNotify() override { m_Log.push_back(m_Name); }

private:
    Vela::Core::IEventProvider& m_Provider;
    char const* m_Name;
    std::vector<std::string>& m_Log;
};

class CCaptureParamTest : public testing::Test
{
protected:
    CCaptureParamTest()
    {
        // The maximum has to be raised first: a new parameter has the range 0..0, which would
        // clamp 0.5 to 0.
        param.GetWritableInfo().SetMax(1.0);
        param.SetValue(0.5);
        // Both listeners are members and so already attached when this body runs. The setup's own
        // events are dropped here, so that each test starts with an empty log.
        log.clear();
    }

    // Declared before the two listeners, as is the log: members are destroyed in reverse order, so
    // the listeners can still reach the parameter's providers when they unsubscribe.
    CCaptureParam param;
    std::vector<std::string> log;
    CEventLog changed{param.GetValueChangedEventProvider(), "changed", log};
    CEventLog set{param.GetValueSetEventProvider(), "set", log};
};

TEST(CCaptureParamDefaultsTest, ANewParameterHoldsZeroInAnEmptyRangeAndSetValueOnlyReportsTheCall)
{
    CCaptureParam param;
    CNotificationCounter changed(param.GetValueChangedEventProvider());
    CNotificationCounter set(param.GetValueSetEventProvider());
    EXPECT_EQ(0.0, param.GetValue());
    EXPECT_EQ(0.0, param.GetInfo().GetMin());
    EXPECT_EQ(0.0, param.GetInfo().GetMax());
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_EQ(&param.GetInfo(), &param.GetObjectInfo());

    // The range 0..0 turns 5.0 into 0.0, which is the value already held, so only value-set fires.
    param.SetValue(5.0);
    EXPECT_EQ(0.0, param.GetValue());
    EXPECT_EQ(0, changed.GetCount());
    EXPECT_EQ(1, set.GetCount());
}

TEST_F(CCaptureParamTest, SetValueClampsIntoTheRangeAndFiresChangedOnlyOnAChange)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double value;
        double stored;
        std::vector<std::string> events;
    };
    // The rows run in order on one parameter, so the expected events of a row depend on the value
    // the row before left. NaN gives only "set" after 2.0 has stored 1.0, but "changed" and "set"
    // after -3.0 has stored 0.0. Reordering the rows changes what they must expect.
    Case const cases[] = {
        {0.5, 0.5, {"set"}},             // the same value: only the call is reported
        {2.0, 1.0, {"changed", "set"}},  // above the range: the maximum
        {nan, 1.0, {"set"}},             // NaN stores the maximum, here unchanged
        {-3.0, 0.0, {"changed", "set"}}, // below the range: the minimum
        {nan, 1.0, {"changed", "set"}},  // NaN from elsewhere moves to the maximum
        {0.25, 0.25, {"changed", "set"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.value);
        log.clear();
        param.SetValue(c.value);
        EXPECT_EQ(c.stored, param.GetValue());
        // Comparing the whole log also fixes the order: value-changed comes before value-set.
        EXPECT_EQ(c.events, log);
    }
}

// With the range inverted the maximum wins for values below, between and above the two limits.
// Raising to the minimum first and capping at the maximum last gives the same: 0.0 becomes 3.0,
// then 1.0.
TEST_F(CCaptureParamTest, AMinimumAboveTheMaximumStoresTheMaximum)
{
    param.GetWritableInfo().SetMin(3.0);
    param.GetWritableInfo().SetMax(1.0);
    for (double const value : {0.0, 2.0, 5.0})
    {
        SCOPED_TRACE(value);
        param.SetValue(value);
        EXPECT_EQ(1.0, param.GetValue());
    }
}

TEST_F(CCaptureParamTest, ADescriptionChangeClampsAgainWithoutFiringValueSet)
{
    param.GetWritableInfo().SetMin(0.75);
    EXPECT_EQ(0.75, param.GetValue());
    EXPECT_EQ(std::vector<std::string>{"changed"}, log);

    log.clear();
    // Clamping overwrites the stored value, so widening the range again does not bring back the
    // earlier 0.5. The name and the comment do not affect the value, and none of the three calls
    // fires an event.
    param.GetWritableInfo().SetMin(0.0);
    param.GetWritableInfo().SetName("Rate");
    param.GetWritableInfo().SetComment("LFO rate");
    EXPECT_EQ(0.75, param.GetValue());
    EXPECT_TRUE(log.empty());

    param.GetWritableInfo().SetMax(0.5);
    EXPECT_EQ(0.5, param.GetValue());
    EXPECT_EQ(std::vector<std::string>{"changed"}, log);
}

TEST_F(CCaptureParamTest, ACaptureIsOneFlagAnnouncedOncePerGesture)
{
    Vela::Testing::ExpectACaptureIsOneFlagAnnouncedOncePerGesture(param);

    // The value still takes changes while captured.
    param.BeginCapture();
    param.SetValue(0.75);
    EXPECT_EQ(0.75, param.GetValue());
    param.EndCapture();
    EXPECT_FALSE(param.IsCaptured());
}
}
}
