/*
 * Checks a pair of values, one pending and one published, as a proxy between a source and its
 * readers needs them. StorePending takes a value from the source and PublishPending makes it
 * visible, while Publish does both at once. Each returns whether there was any news, judged by the
 * same rule as Differ.
 */
#include "Vela/DataModel/CMTProxyParamValues.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
namespace VELA_TEST_FILE
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(CMTProxyParamValuesTest, ValuesDifferOnlyWhenOneIsBelowOrAboveTheOther)
{
    struct Case
    {
        double a;
        double b;
        bool differ;
    };
    // Comparisons with NaN are false both ways, so NaN differs from nothing, not even from 1.0.
    Case const cases[] = {
        {1.0, 2.0, true},   {2.0, 1.0, true},   {1.0, 1.0, false},   {0.0, -0.0, false}, // the two zeros are one value
        {kNaN, 1.0, false}, {1.0, kNaN, false}, {kNaN, kNaN, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(c.differ, Vela::DataModel::CMTProxyParamValues::Differ(c.a, c.b));
    }
}

TEST(CMTProxyParamValuesTest, PendingValueIsPublishedOnceAndNaNNever)
{
    Vela::DataModel::CMTProxyParamValues values;
    values.Reset(1.0);
    EXPECT_TRUE(values.StorePending(2.0));
    // Storing alone does not show: readers see 1.0 until the value is published.
    EXPECT_EQ(1.0, values.GetPublished());
    EXPECT_TRUE(values.PublishPending());
    EXPECT_EQ(2.0, values.GetPublished());
    EXPECT_FALSE(values.PublishPending());

    // NaN is refused when it is stored, so nothing becomes pending and 2.0 stays published.
    EXPECT_FALSE(values.StorePending(kNaN));
    EXPECT_FALSE(values.PublishPending());
    EXPECT_EQ(2.0, values.GetPublished());

    // A write through the proxy publishes at once; the source's echo of it is no news.
    EXPECT_TRUE(values.Publish(3.0));
    EXPECT_FALSE(values.StorePending(3.0));
    EXPECT_FALSE(values.Publish(3.0));
}
}
}
