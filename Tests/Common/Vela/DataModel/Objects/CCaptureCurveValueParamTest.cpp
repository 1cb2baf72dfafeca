/*
 * Tests parameters whose value is computed from other objects: one evaluates a curve at x, the
 * other a surface at x and y. While a source is missing, the default of the function's value axis
 * stands in. The fixture holds the sources and the tests build the computed parameters on top as
 * locals, so the sources outlive them. Value, description and capture events of the sources come
 * out again as events of the computed parameter.
 */
#include "Vela/DataModel/Objects/CCaptureCurveValueParam.h"

#include "FakeClock.h"
#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/CCaptureSurface.h"
#include "Vela/DataModel/Objects/CCaptureSurfaceValueParam.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/Math/FunctionsLibrary.h"
#include "Vela/Math/TBinaryFunction.h"
#include "Vela/Math/TFunction.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
namespace FL = Vela::Math::FunctionsLibrary;
using namespace Vela::DataModel::Objects;
using Vela::Testing::CEventCounter;

// Builds a real-valued axis description. The default value matters here, as it is what a computed
// parameter returns when it lacks a source.
CParamInfo Axis(char const* name, double min, double max, double defaultValue)
{
    return CParamInfo(kParamTypeReal, name, nullptr, nullptr, nullptr, nullptr, min, max, defaultValue);
}

class CCaptureCurveValueParamTest : public testing::Test
{
protected:
    CCaptureCurveValueParamTest()
    {
        // The curve starts as Square(3) = 9 against a default of 7. The surface starts as
        // Difference(3, 1) = 2, which equals its default, so a test has to move x or y before it
        // can tell the two apart.
        curve.GetWritableInfo().SetYAxisInfo(Axis("level", -10.0, 100.0, 7.0));
        curve.SetValue(Vela::Math::TFunction<&FL::Square>());
        // The range is set before the value because a parameter clamps its value to its range; the
        // negative minimum lets a test set x to -4.
        x.GetWritableInfo().SetMin(-10.0);
        x.GetWritableInfo().SetMax(10.0);
        x.SetValue(3.0);
        y.GetWritableInfo().SetMax(10.0);
        y.SetValue(1.0);
        surface.GetWritableInfo().SetZAxisInfo(Axis("height", -20.0, 20.0, 2.0));
        surface.SetValue(Vela::Math::TBinaryFunction<&FL::Difference>());
    }

    CCaptureCurve curve;
    CCaptureSurface surface;
    CCaptureParam x;
    CCaptureParam y;
};

TEST_F(CCaptureCurveValueParamTest, ComputesTheValueAtEachReadAndTheDefaultWhileASourceIsMissing)
{
    CCaptureCurveValueParam param(&curve, &x);
    EXPECT_EQ(9.0, param.GetValue());
    x.SetValue(-4.0);
    EXPECT_EQ(16.0, param.GetValue());
    // Negate(-4) is 4: a new function takes effect at the next read, just as a new x does.
    curve.SetValue(Vela::Math::TFunction<&FL::Negate>());
    EXPECT_EQ(4.0, param.GetValue());
    param.SetXParam(nullptr);
    EXPECT_EQ(7.0, param.GetValue());
    // x is put back first, so that the default read below is due to Disconnect and not to the
    // missing x.
    param.SetXParam(&x);
    param.Disconnect();
    EXPECT_EQ(7.0, param.GetValue());

    CCaptureSurfaceValueParam surfaceParam(&surface, &x, &y);
    // Difference(x, y): the coordinates keep their places.
    EXPECT_EQ(-5.0, surfaceParam.GetValue());
    surfaceParam.SetYParam(nullptr);
    EXPECT_EQ(2.0, surfaceParam.GetValue());
}

TEST_F(CCaptureCurveValueParamTest, DescribesItselfWithTheFunctionsValueAxisAndFollowsItsChanges)
{
    CCaptureCurveValueParam param(&curve, &x);
    EXPECT_STREQ("level", param.GetInfo().GetName());
    EXPECT_EQ(100.0, param.GetInfo().GetMax());
    // Listens on the parameter's own description, so the change made to the curve's axis has to be
    // passed on to be counted.
    CEventCounter infoChanges(param.GetInfo().GetInfoChangedEventProvider());
    curve.GetWritableInfo().SetYAxisInfo(Axis("gain", 0.0, 2.0, 1.0));
    EXPECT_STREQ("gain", param.GetInfo().GetName());
    EXPECT_EQ(2.0, param.GetInfo().GetMax());
    EXPECT_EQ(1, infoChanges.Take());

    CCaptureSurfaceValueParam surfaceParam(&surface, &x, &y);
    EXPECT_STREQ("height", surfaceParam.GetInfo().GetName());
    surface.GetWritableInfo().SetZAxisInfo(Axis("depth", 0.0, 5.0, 1.0));
    EXPECT_EQ(5.0, surfaceParam.GetInfo().GetMax());
}

TEST_F(CCaptureCurveValueParamTest, EverySourceChangeNotifiesOnce)
{
    CCaptureCurveValueParam param(&curve, &x);
    CCaptureSurfaceValueParam surfaceParam(&surface, &x, &y);
    CEventCounter changes(param.GetValueChangedEventProvider());
    CEventCounter surfaceChanges(surfaceParam.GetValueChangedEventProvider());
    x.SetValue(5.0);
    // Setting the curve's own function again is a change too, since curves do not compare
    // functions.
    curve.SetValue(curve.GetValue());
    y.SetValue(2.0);
    surface.SetValue(surface.GetValue());
    // The curve parameter hears x and the curve, which makes 2. The surface parameter hears x, y
    // and the surface, which makes 3.
    EXPECT_EQ(2, changes.Take());
    EXPECT_EQ(3, surfaceChanges.Take());

    param.Disconnect();
    x.SetValue(6.0);
    EXPECT_EQ(0, changes.Take());
}

TEST_F(CCaptureCurveValueParamTest, OverlappingGesturesMakeOneGesture)
{
    CCaptureSurfaceValueParam param(&surface, &x, &y);
    CEventCounter begins(param.GetBeginCaptureEventProvider());
    CEventCounter ends(param.GetEndCaptureEventProvider());
    x.BeginCapture();
    surface.BeginCapture();
    y.BeginCapture();
    // The gesture lasts from the first source captured to the last one released. With x and the
    // surface released, y still holds it, so no end is announced yet.
    x.EndCapture();
    surface.EndCapture();
    EXPECT_EQ(1, begins.Take());
    EXPECT_EQ(0, ends.Take());
    EXPECT_TRUE(param.IsCaptured());
    y.EndCapture();
    EXPECT_EQ(1, ends.Take());
    EXPECT_FALSE(param.IsCaptured());

    // Built after the first gesture is over, so x starts out released and the counts begin at
    // zero.
    CCaptureCurveValueParam curveParam(&curve, &x);
    CEventCounter curveBegins(curveParam.GetBeginCaptureEventProvider());
    CEventCounter curveEnds(curveParam.GetEndCaptureEventProvider());
    curve.BeginCapture();
    x.BeginCapture();
    curve.EndCapture();
    x.EndCapture();
    EXPECT_EQ(1, curveBegins.Take());
    EXPECT_EQ(1, curveEnds.Take());
}
}
}
