/*
 * Tests parameters and curves computed from a formula whose names are bound to other capture
 * objects. ConnectParameter binds a name; from then on a change of the bound object changes the
 * result and is announced, and its gestures are passed on as begin and end events. Bound objects
 * are declared before the formula object, so they are destroyed after it. The tests also cover
 * names of the wrong kind, binding again, disconnecting and destruction during the life of the
 * bound objects.
 */
#include "Vela/DataModel/Objects/TParametrizedCaptureObject.h"

#include "Support/NotificationCounter.h"
#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/CCaptureSurface.h"
#include "Vela/Math/CConstantBinaryFunction.h"
#include "Vela/Math/CConstantFunction.h"
#include "Vela/SkinEngine/TParametrizedFunctionFormulaBuilder.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::Testing::CNotificationCounter;

// Builds a formula that yields a single number; its names hold the builder's values until they are
// bound.
std::unique_ptr<CFormulaParam> MakeParam(char const* formula)
{
    return std::make_unique<CFormulaParam>(Vela::SkinEngine::BuildParametrizedConstantFromFormula(formula));
}

// Builds a formula in the free variable x, which Evaluate supplies, so x is not a name to bind.
std::unique_ptr<CFormulaCurve> MakeCurve(char const* formula)
{
    return std::make_unique<CFormulaCurve>(Vela::SkinEngine::BuildParametrizedFunctionFromFormula(formula, "x"));
}

// A writable parameter with room for the values the tests give it.
struct CWideParam : CCaptureParam
{
    explicit CWideParam(double value)
    {
        // The limits are set before the value, so that the value is set under the wide range. The
        // tests write up to 50.
        GetWritableInfo().SetMin(-100.0);
        GetWritableInfo().SetMax(100.0);
        SetValue(value);
    }
};

// Counts the three events of a formula object.
struct CEvents
{
    // Declare it after the object it watches, so that the counters are destroyed before the events
    // they listen to.
    explicit CEvents(Vela::DataModel::TIConstCaptureObject<double, IConstParamInfo>& object)
        : changed(object.GetValueChangedEventProvider())
        , begun(object.GetBeginCaptureEventProvider())
        , ended(object.GetEndCaptureEventProvider())
    {
    }
    CNotificationCounter changed;
    CNotificationCounter begun;
    CNotificationCounter ended;
};

TEST(TParametrizedCaptureObjectTest, ABoundParameterDrivesTheCurveAndEachChangeIsAnnouncedOnce)
{
    // Bound objects outlive the formula object, as the model's objects outlive its
    // disconnection.
    CWideParam a(2.0);
    auto const curve = MakeCurve("a*x");
    CNotificationCounter changed(curve->GetValueChangedEventProvider());

    // Binding counts as a change in itself, even before the parameter moves: a is 2, so the curve
    // at 3 gives 6.
    curve->ConnectParameter("a", a);
    EXPECT_EQ(1, changed.Take());
    EXPECT_DOUBLE_EQ(6.0, curve->GetValue().Evaluate(3.0));

    a.SetValue(5.0);
    EXPECT_EQ(1, changed.Take());
    EXPECT_DOUBLE_EQ(15.0, curve->GetValue().Evaluate(3.0));
}

TEST(TParametrizedCaptureObjectTest, CurvesAndSurfacesBindTheirCallsAndUnboundNamesKeepTheBuildersValues)
{
    CCaptureCurve f;
    CCaptureSurface s;
    auto const param = MakeParam("v + f(2) + s(2, 4)");
    // Unbound: v is 0, f the identity, s the average.
    EXPECT_DOUBLE_EQ(0.0 + 2.0 + 3.0, param->GetValue());

    CNotificationCounter changed(param->GetValueChangedEventProvider());
    // Set before f is bound, so this change is not announced. The two announcements taken below
    // come from the two bindings.
    f.SetValue(Vela::Math::CConstantFunction(10.0));
    param->ConnectParameter("f", f);
    EXPECT_DOUBLE_EQ(0.0 + 10.0 + 3.0, param->GetValue());

    s.SetValue(Vela::Math::CConstantBinaryFunction(100.0));
    param->ConnectParameter("s", s);
    EXPECT_DOUBLE_EQ(0.0 + 10.0 + 100.0, param->GetValue());
    EXPECT_EQ(2, changed.Take());

    // Both objects are bound by now, so each set is announced once, and the sum becomes 0 + 20 +
    // 200.
    f.SetValue(Vela::Math::CConstantFunction(20.0));
    s.SetValue(Vela::Math::CConstantBinaryFunction(200.0));
    EXPECT_EQ(2, changed.Take());
    EXPECT_DOUBLE_EQ(0.0 + 20.0 + 200.0, param->GetValue());
}

TEST(TParametrizedCaptureObjectTest, ANameTheFormulaLacksIsFollowedWithoutAnnouncingAnything)
{
    CWideParam other(7.0);
    // A constant name bound to a curve is not a name of that kind either.
    CCaptureCurve curve;
    auto const param = MakeParam("a + 1");
    CNotificationCounter changed(param->GetValueChangedEventProvider());

    // The formula has no b, and its a is a number rather than a function, so neither binding takes
    // effect. The unbound a stays 0 and the result stays 0 + 1.
    param->ConnectParameter("b", other);
    param->ConnectParameter("a", curve);
    other.SetValue(8.0);
    curve.SetValue(Vela::Math::CConstantFunction(3.0));
    EXPECT_EQ(0, changed.GetCount());
    EXPECT_DOUBLE_EQ(1.0, param->GetValue());
}

TEST(TParametrizedCaptureObjectTest, OverlappingGesturesOnBoundObjectsAreOneGestureThatNeverCapturesTheFormula)
{
    CWideParam a(0.0);
    CWideParam b(0.0);
    auto const param = MakeParam("a + b");
    CEvents events(*param);
    param->ConnectParameter("a", a);
    param->ConnectParameter("b", b);

    // Open gestures are counted over all bound objects: a begins (1), b begins (2), a ends (1), b
    // ends (0). Only the steps from 0 to 1 and from 1 to 0 are announced.
    a.BeginCapture();
    EXPECT_EQ(1, events.begun.GetCount());
    b.BeginCapture();
    EXPECT_FALSE(param->IsCaptured());
    a.EndCapture();
    EXPECT_EQ(0, events.ended.GetCount());
    b.EndCapture();
    EXPECT_EQ(1, events.begun.GetCount());
    EXPECT_EQ(1, events.ended.GetCount());
    EXPECT_FALSE(param->IsCaptured());
}

TEST(TParametrizedCaptureObjectTest, TheEndOfAGestureBegunBeforeBindingLeavesLaterGesturesWhole)
{
    CWideParam a(1.0);
    auto const param = MakeParam("a * 2");
    CEvents events(*param);
    a.BeginCapture();
    // Bound while a is already captured. No begin is announced for that, as the total of one begin
    // at the end shows.
    param->ConnectParameter("a", a);

    // Its begin was never counted: the end must not wrap the count.
    a.EndCapture();
    EXPECT_EQ(0, events.ended.GetCount());

    // Had the stray end taken the count below zero, this begin would not start from zero and would
    // go unannounced.
    a.BeginCapture();
    a.EndCapture();
    EXPECT_EQ(1, events.begun.GetCount());
    EXPECT_EQ(1, events.ended.GetCount());
}

TEST(TParametrizedCaptureObjectTest, BindingANameAgainForgetsTheFirstObject)
{
    CWideParam first(1.0);
    CWideParam second(2.0);
    auto const param = MakeParam("a");
    CNotificationCounter changed(param->GetValueChangedEventProvider());
    param->ConnectParameter("a", first);
    param->ConnectParameter("a", second);
    // One announcement for each binding; the second replaces the first object's value at once.
    EXPECT_EQ(2, changed.Take());
    EXPECT_DOUBLE_EQ(2.0, param->GetValue());

    first.SetValue(9.0);
    // A gesture left open on the forgotten object must not matter either.
    first.BeginCapture();
    EXPECT_EQ(0, changed.GetCount());
    EXPECT_DOUBLE_EQ(2.0, param->GetValue());
    second.SetValue(3.0);
    EXPECT_EQ(1, changed.Take());
    EXPECT_DOUBLE_EQ(3.0, param->GetValue());
}

TEST(TParametrizedCaptureObjectTest, DisconnectDropsTheGestureSilentlyAndKeepsTheLastValues)
{
    CWideParam a(4.0);
    auto const param = MakeParam("a + 1");
    CEvents events(*param);
    param->ConnectParameter("a", a);
    a.BeginCapture();
    // Takes the one change that the binding announced, so that the counter shows only what follows
    // the disconnection.
    int const changes = events.changed.Take();

    param->Disconnect();
    // No longer followed: the result stays at 4 + 1, although a is now 50, and the end of the
    // gesture is not passed on.
    a.SetValue(50.0);
    a.EndCapture();
    EXPECT_EQ(1, changes);
    EXPECT_EQ(0, events.changed.GetCount());
    EXPECT_EQ(0, events.ended.GetCount());
    EXPECT_DOUBLE_EQ(5.0, param->GetValue());

    // The count starts again from zero.
    param->ConnectParameter("a", a);
    // The second begin in all. Had the dropped gesture still been counted, this one would raise
    // the count from 1 to 2 and announce nothing. There is just one end, as the first gesture's
    // was never announced.
    a.BeginCapture();
    a.EndCapture();
    EXPECT_EQ(2, events.begun.GetCount());
    EXPECT_EQ(1, events.ended.GetCount());
}

TEST(TParametrizedCaptureObjectTest, AFormulaObjectDestroyedFirstLeavesItsObjectsUnsubscribed)
{
    CWideParam a(1.0);
    {
        auto const curve = MakeCurve("a + x");
        // The curve dies at the end of this block, while a lives on.
        curve->ConnectParameter("a", a);
    }
    // Under AddressSanitizer a listener left behind would be a use after free here.
    a.SetValue(2.0);
    a.BeginCapture();
    a.EndCapture();
    SUCCEED();
}
}
}
