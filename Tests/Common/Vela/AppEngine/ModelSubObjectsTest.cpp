/*
 * Checks the sub-objects that a skin model files beside a parameter, curve or surface: the derived
 * ".default", ".min" and ".max" parameters, and the descriptions of the object and its axes. The
 * tests add objects to a CSkinModel with a bit mask choosing what is filed, then look the results
 * up by identifier through FindModelObject. In these masks 1 files the object itself, 2 its
 * descriptions, and 28 the three derived parameters. Objects on the stack are passed with false as
 * the last argument and declared before the model, so that they outlive it.
 */
#include "Vela/AppEngine/ModelSubObjects.h"

#include "CRecordingMessageLog.h"
#include "Support/NotificationCounter.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/FindModelObject.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Vela::DataModel::Objects;
using Vela::Testing::CNotificationCounter;
using Vela::Testing::CRecordingMessageLog;
using CStrings = std::vector<std::string>;

char const* const kDuplicateXInfo = "0 0 'c.x_info' : this object identifier already exists, use another identifier.";

// A parameter named Gain over [0, 10] with default 5.
void DescribeGain(CCaptureParam& param)
{
    CParamInfo& info = param.GetWritableInfo();
    info.SetName("Gain");
    info.SetUnit("dB");
    info.SetMax(10.0);
    info.SetDefault(5.0);
}

// What a derived parameter should show. The value is also the expected default, since a derived
// parameter reports its starting value as its own default.
struct CDerivedCase
{
    char const* suffix;
    char const* name;
    double value;
    double min;
    double max;
};

TEST(ModelSubObjectsTest, ReadOnlyDerivedParametersShowOneValueOfTheDescriptionAndFollowIt)
{
    CCaptureParam gain;
    DescribeGain(gain);
    CSkinModel model(nullptr, nullptr, nullptr);
    // 28 is 4 + 8 + 16, without the 1 that files the object, so "gain" itself is not found while
    // its three derived parameters are.
    ASSERT_TRUE(model.AddConstParam("gain", &gain, 28, false));
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("gain"));

    // The default keeps the parameter's range [0, 10], whereas the minimum and the maximum each
    // get a range of a single point, such as 10 in [10, 10].
    CDerivedCase const cases[] = {
        {".default", "Gain Default", 5.0, 0.0, 10.0},
        {".min", "Gain Min", 0.0, 0.0, 0.0},
        {".max", "Gain Max", 10.0, 10.0, 10.0},
    };
    for (CDerivedCase const& c : cases)
    {
        SCOPED_TRACE(c.suffix);
        std::string const identifier = std::string("gain") + c.suffix;
        auto* const derived =
            FindModelObject<ModelObjects::CConstParam>(model.GetAllObjects(), identifier.c_str(), false);
        ASSERT_NE(nullptr, derived);
        // Only the read-only interface is filed for a const parameter, so the same identifier
        // gives null when looked up as writable.
        EXPECT_EQ(nullptr, FindModelObject<ModelObjects::CParam>(model.GetAllObjects(), identifier.c_str(), false));
        EXPECT_EQ(c.value, derived->GetValue());
        EXPECT_STREQ(c.name, derived->GetInfo().GetName());
        EXPECT_STREQ("dB", derived->GetInfo().GetUnit());
        EXPECT_EQ(c.min, derived->GetInfo().GetMin());
        EXPECT_EQ(c.max, derived->GetInfo().GetMax());
        EXPECT_EQ(c.value, derived->GetInfo().GetDefault());
    }

    auto* const min = FindModelObject<ModelObjects::CConstParam>(model.GetAllObjects(), "gain.min", false);
    CNotificationCounter changes(min->GetValueChangedEventProvider());
    // Moving the minimum from 0 to 1 in the description changes the derived value and notifies its
    // listeners exactly once.
    gain.GetWritableInfo().SetMin(1.0);
    EXPECT_EQ(1.0, min->GetValue());
    EXPECT_EQ(1, changes.GetCount());
}

TEST(ModelSubObjectsTest, WritableDerivedParametersTakeAnyDoubleAndWriteThroughToTheDescription)
{
    auto* const gain = new CCaptureParam();
    DescribeGain(*gain);
    CSkinModel model(nullptr, nullptr, nullptr);
    // True hands the parameter over to the model, so the test does not delete it, yet may use the
    // pointer while the model lives.
    ASSERT_TRUE(model.AddCaptureParam("gain", gain, 29, true));

    // The lowest finite double is -max(); numeric_limits<double>::min() would be the smallest
    // positive normal number.
    double const largest = std::numeric_limits<double>::max();
    CDerivedCase const cases[] = {
        {".default", "Gain Default", 5.0, -largest, largest},
        {".min", "Gain Min", 0.0, -largest, largest},
        {".max", "Gain Max", 10.0, -largest, largest},
    };
    for (CDerivedCase const& c : cases)
    {
        SCOPED_TRACE(c.suffix);
        std::string const identifier = std::string("gain") + c.suffix;
        auto* const derived = FindModelObject<ModelObjects::CParam>(model.GetAllObjects(), identifier.c_str(), false);
        ASSERT_NE(nullptr, derived);
        EXPECT_EQ(c.value, derived->GetValue());
        EXPECT_STREQ(c.name, derived->GetInfo().GetName());
        EXPECT_EQ(c.min, derived->GetInfo().GetMin());
        EXPECT_EQ(c.max, derived->GetInfo().GetMax());
        EXPECT_EQ(c.value, derived->GetInfo().GetDefault());
    }

    auto* const min = FindModelObject<ModelObjects::CParam>(model.GetAllObjects(), "gain.min", false);
    CNotificationCounter changes(min->GetValueChangedEventProvider());
    // The parameter's own value is no part of its description, so this call adds nothing to the
    // count. Raising the minimum to 2 then lifts the value from 1 to 2, to stay within [2, 10],
    // and notifies once.
    gain->SetValue(1.0);
    min->SetValue(2.0);
    EXPECT_EQ(2.0, gain->GetInfo().GetMin());
    EXPECT_EQ(2.0, gain->GetValue());
    EXPECT_EQ(2.0, min->GetValue());
    EXPECT_EQ(1, changes.GetCount());
    // Beyond the parameter's own range: the description keeps no relation between its values.
    min->SetValue(-1e300);
    EXPECT_EQ(-1e300, gain->GetInfo().GetMin());
}

TEST(ModelSubObjectsTest, ARefusedDerivedParameterFailsTheAddButTheOthersAreFiled)
{
    CCaptureParam taken;
    CCaptureParam gain;
    DescribeGain(gain);
    CRecordingMessageLog log;
    CSkinModel model(nullptr, nullptr, &log);
    ASSERT_TRUE(model.AddConstParam("gain.min", &taken, 1, false));

    // 31 asks for everything, and only "gain.min" clashes. A false result therefore does not mean
    // that nothing was filed.
    EXPECT_FALSE(model.AddConstParam("gain", &gain, 31, false));
    EXPECT_EQ(CStrings{"0 0 'gain.min' : this object identifier already exists, use another identifier."}, log.Take());
    EXPECT_EQ(&taken, FindModelObject<ModelObjects::CConstParam>(model.GetAllObjects(), "gain.min", false));
    EXPECT_NE(nullptr, FindModelObject<ModelObjects::CConstParam>(model.GetAllObjects(), "gain.default", false));
    EXPECT_NE(nullptr, FindModelObject<ModelObjects::CConstParam>(model.GetAllObjects(), "gain.max", false));
    // The refused wrapper was destroyed at once: a change of the description reaches only the
    // two that were filed (AddressSanitizer would see a late one).
    gain.GetWritableInfo().SetMin(3.0);
}

TEST(ModelSubObjectsTest, InfoSubObjectsAreTheDescriptionsOfTheObjectAndItsAxes)
{
    CCaptureParam param;
    CCaptureCurve curve;
    CCaptureSurface surface;
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddCaptureParam("p", &param, 2, false));
    ASSERT_TRUE(model.AddCurve("c", &curve, 2, false));
    ASSERT_TRUE(model.AddConstSurface("s", &surface, 2, false));

    struct Case
    {
        char const* identifier;
        IConstParamInfo const* info;
    };
    Case const cases[] = {
        {"p.info", &param.GetInfo()},
        {"c.x_info", &curve.GetInfo().GetXAxisInfo()},
        {"c.y_info", &curve.GetInfo().GetYAxisInfo()},
        {"s.x_info", &surface.GetInfo().GetXAxisInfo()},
        {"s.y_info", &surface.GetInfo().GetYAxisInfo()},
        {"s.z_info", &surface.GetInfo().GetZAxisInfo()},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.identifier);
        // Compares addresses: the model files the description the object itself holds, not a copy
        // of it.
        EXPECT_EQ(c.info, FindModelObject<ModelObjects::CParamInfo>(model.GetAllObjects(), c.identifier, false));
    }
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("p"));
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("c.info"));
}

// Descriptions are filed axis by axis and the first clash ends the work, unlike the derived
// parameters, where the remaining ones are still filed.
TEST(ModelSubObjectsTest, ACurveWhoseXInfoClashesFilesNoYInfoAndFails)
{
    CCaptureParam taken;
    CCaptureCurve curve;
    CCaptureSurface surface;
    CRecordingMessageLog log;
    CSkinModel model(nullptr, nullptr, &log);
    ASSERT_TRUE(model.AddConstParam("c.x_info", &taken, 1, false));

    EXPECT_FALSE(model.AddCurve("c", &curve, 3, false));
    EXPECT_EQ(CStrings{kDuplicateXInfo}, log.Take());
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("c.y_info"));
    // The curve itself was filed before its descriptions.
    EXPECT_NE(nullptr, FindModelObject<ModelObjects::CCurve>(model.GetAllObjects(), "c", false));

    // A clash in the middle: x_info was filed before it and stays, z_info would follow it and is
    // not reached.
    ASSERT_TRUE(model.AddConstParam("s.y_info", &taken, 1, false));
    EXPECT_FALSE(model.AddConstSurface("s", &surface, 2, false));
    EXPECT_NE(nullptr, model.GetAllObjects().Find("s.x_info"));
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("s.z_info"));
}
}
}
