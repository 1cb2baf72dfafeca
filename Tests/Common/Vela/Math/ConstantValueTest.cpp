/*
 * Runs one set of tests over the three kinds of constant, which differ in the interface that hands
 * out their number. The ValueOf overloads hide that difference, so each typed test is written once
 * for TypeParam. CRecordingDataStream stands in for storage: it counts writes, can call itself
 * incremental and can refuse doubles, which lets the tests reach the failing paths.
 */
#include "CRecordingDataStream.h"

#include "Vela/Math/CConstant.h"
#include "Vela/Math/CConstantBinaryFunction.h"
#include "Vela/Math/CConstantFunction.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Math;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The one number each kind answers, asked through its own interface.
double ValueOf(IConstant const& constant)
{
    return constant.GetValue();
}

double ValueOf(IFunction const& function)
{
    // The argument is arbitrary, as a constant function must ignore it.
    return function.Evaluate(123.0);
}

double ValueOf(IBinaryFunction const& function)
{
    return function.Evaluate(1.0, -2.0);
}

template <class Constant>
class ConstantValueTest : public ::testing::Test
{
};

using ConstantKinds = ::testing::Types<CConstant, CConstantFunction, CConstantBinaryFunction>;
// A kind added to the list needs a default constructor, one from a double, SetValue and a matching
// ValueOf overload.
TYPED_TEST_SUITE(ConstantValueTest, ConstantKinds);

TYPED_TEST(ConstantValueTest, ADefaultMadeObjectHoldsZeroUntilSet)
{
    TypeParam constant;
    EXPECT_EQ(0.0, ValueOf(constant));
    constant.SetValue(-4.5);
    EXPECT_EQ(-4.5, ValueOf(constant));
}

TYPED_TEST(ConstantValueTest, TheStoredValueReadsBackIntoAnotherObject)
{
    for (double const value : {2.5, -1e300, kInf})
    {
        SCOPED_TRACE(value);
        TypeParam const source(value);
        CRecordingDataStream stream;
        EXPECT_TRUE(source.SerializeTo(stream));
        // One write in all: the value and nothing beside it.
        EXPECT_EQ(1, stream.GetWriteCount());
        double stored = 0.0;
        EXPECT_TRUE(stream.ReadDouble("value", stored));
        EXPECT_EQ(value, stored);

        // Starts from another number, so a read that did nothing would be noticed.
        TypeParam target(7.0);
        EXPECT_TRUE(target.DeSerializeFrom(stream));
        EXPECT_EQ(value, ValueOf(target));
    }
}

TYPED_TEST(ConstantValueTest, ACompleteStreamWithoutValueResetsToZeroAndReportsFalse)
{
    TypeParam constant(7.0);
    EXPECT_FALSE(constant.DeSerializeFrom(CRecordingDataStream(false)));
    EXPECT_EQ(0.0, ValueOf(constant));
}

TYPED_TEST(ConstantValueTest, AnIncrementalStreamWithoutValueKeepsItAndReportsTrue)
{
    TypeParam constant(7.0);
    EXPECT_TRUE(constant.DeSerializeFrom(CRecordingDataStream(true)));
    EXPECT_EQ(7.0, ValueOf(constant));

    // A value the incremental stream does hold still replaces the current one.
    CRecordingDataStream changed(true);
    changed.WriteDouble("value", 3.0);
    EXPECT_TRUE(constant.DeSerializeFrom(changed));
    EXPECT_EQ(3.0, ValueOf(constant));
}

TYPED_TEST(ConstantValueTest, AStreamThatRefusesTheValueFailsTheWriteAndChangesNothing)
{
    TypeParam const constant(1.25);
    CRecordingDataStream full;
    full.RefuseDoubles();
    EXPECT_FALSE(constant.SerializeTo(full));
    EXPECT_EQ(1.25, ValueOf(constant));
}

TYPED_TEST(ConstantValueTest, ACloneCopiesTheValueOnce)
{
    TypeParam source(2.0);
    // Clone hands over a new object that the caller must delete. The cast also checks that the
    // clone has the same concrete class.
    std::unique_ptr<TypeParam> clone(dynamic_cast<TypeParam*>(source.Clone()));
    ASSERT_NE(nullptr, clone);
    EXPECT_NE(&source, clone.get());
    EXPECT_EQ(2.0, ValueOf(*clone));
    // Changing first the source and then the clone shows that neither follows the other.
    source.SetValue(5.0);
    EXPECT_EQ(2.0, ValueOf(*clone));
    clone->SetValue(-1.0);
    EXPECT_EQ(5.0, ValueOf(source));
}

TEST(ConstantValueTest, ConstantFunctionsIgnoreTheirArguments)
{
    CConstantFunction const function(2.5);
    CConstantBinaryFunction const binary(-0.5);
    // NaN is included because any arithmetic on the argument, even multiplying it by 0, would
    // carry it into the result.
    for (double const x : {0.0, -kInf, kInf, kNaN})
    {
        SCOPED_TRACE(x);
        EXPECT_EQ(2.5, function.Evaluate(x));
        for (double const y : {0.0, -kInf, kInf, kNaN})
            EXPECT_EQ(-0.5, binary.Evaluate(x, y));
    }
}
}
}
