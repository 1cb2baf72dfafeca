/*
 * Checks the two conversions between a parameter's value and a normalized position, as a MIDI
 * setting shapes them by its min, max and curve. NormalizedToParamValue bends the position with
 * the curve's function, spreads it between the positions of min and max and lets the parameter's
 * mapper turn the result into a value. ParamValueToNormalized goes the opposite way with the
 * inverse function and clamps to the range 0 to 1 before applying it. Up to the last test the
 * parameter is linear, so the expected numbers can be worked out by hand.
 */
#include "Vela/Audio/Plugin/ParamNormalization.h"
#include "Vela/Audio/Plugin/CMIDICCSetting.h"
#include "Vela/DataModel/Objects/CFunctionPositionMapper.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/DataModel/Objects/ParamValueCurves.h"
#include "Vela/Math/FunctionsLibrary.h"
#include "Vela/Math/TFunction.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using namespace Vela::DataModel::Objects;
namespace Library = Vela::Math::FunctionsLibrary;

// A real parameter over [lowest, highest] with the built-in linear mapper.
CParamInfo MakeLinearParam(double lowest, double highest)
{
    return CParamInfo(kParamTypeReal, "Depth", nullptr, nullptr, nullptr, nullptr, lowest, highest, lowest);
}

CMIDICCSetting MakeSetting(double min, double max, int curve = kParamValueCurveLinear)
{
    CMIDICCSetting setting;
    setting.SetMin(min);
    setting.SetMax(max);
    setting.SetCurve(curve);
    return setting;
}

TEST(ParamNormalizationTest, EachCurveBendsTheRangeWithItsFunctionPair)
{
    struct Case
    {
        int curve;
        double (*function)(double);
        double (*inverse)(double);
    };
    // Log and exp curves of the same strength mirror each other: the function of one is the
    // inverse of the other. Log0 and Exp0 bend nothing and behave like the linear curve.
    Case const cases[] = {
        {kParamValueCurveLog3, Library::NormLog3, Library::NormExp3},
        {kParamValueCurveLog2, Library::NormLog2, Library::NormExp2},
        {kParamValueCurveLog1, Library::NormLog1, Library::NormExp1},
        {kParamValueCurveLog0, Library::Identity, Library::Identity},
        {kParamValueCurveSquareRoot, Library::SquareRoot, Library::Square},
        {kParamValueCurveLog, Library::NormLog, Library::NormExp},
        {kParamValueCurveLinear, Library::Identity, Library::Identity},
        {kParamValueCurveExp, Library::NormExp, Library::NormLog},
        {kParamValueCurveSquare, Library::Square, Library::SquareRoot},
        {kParamValueCurveExp0, Library::Identity, Library::Identity},
        {kParamValueCurveExp1, Library::NormExp1, Library::NormLog1},
        {kParamValueCurveExp2, Library::NormExp2, Library::NormLog2},
        {kParamValueCurveExp3, Library::NormExp3, Library::NormLog3},
    };
    // Parameter and setting both span 0 to 1, so the range mapping changes nothing and the result
    // is the bare curve function.
    CParamInfo const param = MakeLinearParam(0.0, 1.0);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(ParamValueCurveNames[c.curve]);
        CMIDICCSetting const setting = MakeSetting(0.0, 1.0, c.curve);
        for (double x : {0.0, 0.2, 0.5, 0.9, 1.0})
        {
            SCOPED_TRACE(x);
            EXPECT_DOUBLE_EQ(c.function(x), NormalizedToParamValue(param, setting, x));
            EXPECT_DOUBLE_EQ(c.inverse(x), ParamValueToNormalized(param, setting, x));
        }
    }
}

TEST(ParamNormalizationTest, LinearCurveMapsBetweenMinAndMax)
{
    CParamInfo const param = MakeLinearParam(0.0, 20.0);
    CMIDICCSetting const setting = MakeSetting(0.0, 10.0);
    // The setting covers only the lower half of the parameter: 2.5 is at 0.125 of the parameter's
    // range, which is a quarter of the way from 0 to 0.5.
    EXPECT_DOUBLE_EQ(0.25, ParamValueToNormalized(param, setting, 2.5));
    EXPECT_DOUBLE_EQ(2.5, NormalizedToParamValue(param, setting, 0.25));
}

TEST(ParamNormalizationTest, MinAboveMaxSweepsTheRangeDownwards)
{
    CParamInfo const param = MakeLinearParam(0.0, 10.0);
    CMIDICCSetting const setting = MakeSetting(10.0, 0.0);
    EXPECT_DOUBLE_EQ(10.0, NormalizedToParamValue(param, setting, 0.0));
    EXPECT_DOUBLE_EQ(0.0, NormalizedToParamValue(param, setting, 1.0));
    // A quarter of the way down from 10: 10 + 0.25 * (0 - 10) = 7.5.
    EXPECT_DOUBLE_EQ(7.5, NormalizedToParamValue(param, setting, 0.25));
    EXPECT_DOUBLE_EQ(0.25, ParamValueToNormalized(param, setting, 7.5));
}

TEST(ParamNormalizationTest, NormalizingClampsBeforeTheInverseCurve)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    CParamInfo const param = MakeLinearParam(0.0, 20.0);
    // Square's inverse is the square root: the clamp shows as sqrt(0) and sqrt(1).
    CMIDICCSetting const setting = MakeSetting(5.0, 10.0, kParamValueCurveSquare);
    struct Case
    {
        double value;
        double expected;
    };
    // Min lies at position 0.25 and max at 0.5. The value 6.25 lies at 0.3125, a quarter of the
    // way between them, and the root of 0.25 is 0.5. Without the clamp, 2.0 would put -0.6 under
    // the root and 15.0 would give the root of 2.
    Case const cases[] = {
        {2.0, 0.0},  {5.0, 0.0}, {10.0, 1.0},
        {15.0, 1.0}, {nan, 1.0}, // a position that is not a number counts as the top
        {6.25, 0.5},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(c.expected, ParamValueToNormalized(param, setting, c.value));
    }
}

TEST(ParamNormalizationTest, ValueForANormalizedPositionIsNotClamped)
{
    CParamInfo const param = MakeLinearParam(0.0, 20.0);
    CMIDICCSetting const setting = MakeSetting(0.0, 10.0);
    // Positions outside 0 to 1 continue along the same line. 1.5 * 10 = 15 exceeds the setting's
    // max but not the parameter's, while -5 lies below both ranges.
    EXPECT_DOUBLE_EQ(15.0, NormalizedToParamValue(param, setting, 1.5));
    EXPECT_DOUBLE_EQ(-5.0, NormalizedToParamValue(param, setting, -0.5));
}

TEST(ParamNormalizationTest, EqualMinAndMaxGiveOneValueAndNoDivision)
{
    CParamInfo const param = MakeLinearParam(0.0, 10.0);
    CMIDICCSetting const setting = MakeSetting(4.0, 4.0);
    // The span between min and max is zero, so the position has no effect and min comes back.
    for (double x : {0.0, 0.5, 1.0})
        EXPECT_DOUBLE_EQ(4.0, NormalizedToParamValue(param, setting, x));
    // The raw position offset from min, clamped: 0.1 of the parameter's range above min.
    EXPECT_NEAR(0.1, ParamValueToNormalized(param, setting, 5.0), 1e-12);
    // The value 3 is 0.1 below min and is raised to 0; 100 is 9.6 above it and is cut to 1.
    EXPECT_DOUBLE_EQ(0.0, ParamValueToNormalized(param, setting, 3.0));
    EXPECT_DOUBLE_EQ(1.0, ParamValueToNormalized(param, setting, 100.0));
}

// min and max are placed through the parameter's own mapper, so its bend survives.
TEST(ParamNormalizationTest, MinAndMaxAreMappedThroughTheParametersOwnMapper)
{
    using Vela::Math::TFunction;
    CParamInfo param = MakeLinearParam(0.0, 100.0);
    // This pair takes position p to the value 100 * p * p, and value v back to the position sqrt(v
    // / 100).
    param.SetPositionMapper(
        new CFunctionPositionMapper(kParamTypeReal, TFunction<&Library::Square>::GetInstance()->Clone(),
                                    TFunction<&Library::SquareRoot>::GetInstance()->Clone(), 0.0, 100.0),
        true);
    // Positions: min 4 sits at 0.2, max 64 at 0.8; halfway between is position 0.5, value 25.
    CMIDICCSetting const setting = MakeSetting(4.0, 64.0);
    // Interpolating between the values 4 and 64 instead of their positions would give 34. The
    // tolerance is there because 0.2 and 0.8 have no exact binary form.
    EXPECT_NEAR(25.0, NormalizedToParamValue(param, setting, 0.5), 1e-12);
    // The value 25 sits at sqrt(0.25) = 0.5, and (0.5 - 0.2) / (0.8 - 0.2) = 0.5.
    EXPECT_NEAR(0.5, ParamValueToNormalized(param, setting, 25.0), 1e-12);
}
}
}
