/*
 * Checks a position mapper that bends a 0-to-1 knob position through a pair of functions, one from
 * position to value and its inverse for the way back. Going to a value, the position runs through
 * the first function, is scaled to the range and then snapped to the type. Going back, the value
 * is snapped first, reduced to a share of the range and then fed to the inverse. Both directions
 * accept input outside the range and extrapolate.
 */
#include "Vela/DataModel/Objects/CFunctionPositionMapper.h"

#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/Math/TFunction.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using namespace Vela::Math;
using namespace Vela::Math::FunctionsLibrary;

template <double (*Function)(double)>
IFunction* CloneOf()
{
    // Hands out a copy, so each mapper gets function objects of its own and not the instance that
    // GetInstance shares.
    return TFunction<Function>::GetInstance()->Clone();
}

// The chorus "Rate" knob: 0 to 20 Hz, low rates spread over most of the travel.
std::unique_ptr<IParamPositionMapper> MakeRate()
{
    return std::make_unique<CFunctionPositionMapper>(kParamTypeReal, CloneOf<NormExp2>(), CloneOf<NormLog2>(), 0.0,
                                                     20.0);
}

TEST(CFunctionPositionMapperTest, RateBendsTheKnobExponentially)
{
    std::unique_ptr<IParamPositionMapper> const rate = MakeRate();
    EXPECT_DOUBLE_EQ(0.0, rate->PositionToValue(0.0));
    EXPECT_NEAR(20.0, rate->PositionToValue(1.0), 1e-12);
    // Half travel gives (sqrt(101) - 1) / 100 = 0.0905 of the range, so about 1.81 Hz where a
    // straight line would give 10.
    EXPECT_DOUBLE_EQ(20.0 * (std::sqrt(101.0) - 1.0) / 100.0, rate->PositionToValue(0.5));
    EXPECT_NEAR(1.80998, rate->PositionToValue(0.5), 1e-5);
    // The stored default is the float 0.4.
    EXPECT_DOUBLE_EQ(0.23804628602724842, rate->ValueToPosition(static_cast<double>(0.4f)));
    EXPECT_NEAR(0.5, rate->ValueToPosition(rate->PositionToValue(0.5)), 1e-12);
}

TEST(CFunctionPositionMapperTest, SnapsToTheTypeAndLeavesValuesUnclamped)
{
    CFunctionPositionMapper const integer(kParamTypeInteger, CloneOf<Square>(), CloneOf<SquareRoot>(), 0.0, 10.0);
    EXPECT_DOUBLE_EQ(3.0, integer.PositionToValue(0.5));            // 2.5, half away from zero
    EXPECT_DOUBLE_EQ(2.0, integer.PositionToValue(0.48));           // 2.304
    EXPECT_DOUBLE_EQ(std::sqrt(0.2), integer.ValueToPosition(2.4)); // snapped to 2 first
    // 40 / 10 = 4 and its root is 2; the next line squares that 2 and gets 40 back.
    EXPECT_DOUBLE_EQ(2.0, integer.ValueToPosition(40.0));
    EXPECT_DOUBLE_EQ(40.0, integer.PositionToValue(2.0));
}

TEST(CFunctionPositionMapperTest, AnEmptyRangeFeedsValueMinusMinToTheInverse)
{
    CFunctionPositionMapper const mapper(kParamTypeReal, CloneOf<Square>(), CloneOf<SquareRoot>(), 3.0, 3.0);
    // 7 - 3 = 4 goes to the root undivided, because the range is 0.
    EXPECT_DOUBLE_EQ(2.0, mapper.ValueToPosition(7.0));
    EXPECT_DOUBLE_EQ(3.0, mapper.PositionToValue(0.9));
}

TEST(CFunctionPositionMapperTest, NullFunctionsMapLinearly)
{
    CFunctionPositionMapper const mapper(kParamTypeReal, nullptr, nullptr, 0.0, 10.0);
    EXPECT_DOUBLE_EQ(0.25, mapper.ValueToPosition(2.5));
    EXPECT_DOUBLE_EQ(15.0, mapper.PositionToValue(1.5));
}

TEST(CFunctionPositionMapperTest, ClonesAndSourcesOutliveEachOther)
{
    std::unique_ptr<IParamPositionMapper> source = MakeRate();
    std::unique_ptr<IParamPositionMapper> clone(source->Clone());
    double const expected = source->PositionToValue(0.5);
    source.reset();
    EXPECT_EQ(expected, clone->PositionToValue(0.5));

    source.reset(clone->Clone());
    clone.reset();
    EXPECT_EQ(expected, source->PositionToValue(0.5));
    // The shared instance must still work after two mappers have been destroyed.
    EXPECT_EQ(1.0, TFunction<&Identity>::GetInstance()->Evaluate(1.0));
}
}
}
