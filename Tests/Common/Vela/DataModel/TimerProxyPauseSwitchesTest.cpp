/*
 * Checks that a pause switch and its timer proxy show one and the same paused state. The first
 * test writes the switch and looks at the proxy, the second also changes the proxy and looks at
 * the switch. In both, timer, source, proxy and switch are declared in that order, so each is
 * destroyed before what it was built on.
 */
#include "Vela/DataModel/TimerProxyPauseSwitches.h"

#include "Objects/FakeTimerProvider.h"
#include "Support/NotificationCounter.h"
#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::DataModel::CreatePauseSwitch;
using Vela::Testing::CFakeTimerProvider;

TEST(TimerProxyPauseSwitchesTest, ASwitchIsABooleanNamedAfterItsProxyThatPausesIt)
{
    CFakeTimerProvider timer;
    Vela::DataModel::Objects::CCaptureCurve curve;
    Vela::DataModel::TCaptureObjectTimerProxy<Vela::Math::IFunction const&, Vela::DataModel::Objects::IConstCurveInfo>
        proxy(curve, &timer);
    auto const pauseSwitch = CreatePauseSwitch<Vela::DataModel::CCurveTimerProxy>(proxy, "dsp.input_curve0");
    Vela::Testing::CNotificationCounter changes(pauseSwitch->GetValueChangedEventProvider());

    Vela::DataModel::Objects::IConstParamInfo const& info = pauseSwitch->GetInfo();
    EXPECT_STREQ("dsp.input_curve0.paused", info.GetName());
    EXPECT_EQ(Vela::DataModel::Objects::kParamTypeBoolean, info.GetType());
    EXPECT_EQ(0.0, info.GetMin());
    EXPECT_EQ(1.0, info.GetMax());
    EXPECT_EQ(0.0, info.GetDefault());
    EXPECT_EQ(0.0, pauseSwitch->GetValue());

    pauseSwitch->SetValue(1.0);
    EXPECT_TRUE(proxy.IsPaused());
    EXPECT_EQ(1.0, pauseSwitch->GetValue());
    // One write gives one notification: pausing the proxy on the way does not add a second.
    EXPECT_EQ(1, changes.Take());
}

TEST(TimerProxyPauseSwitchesTest, AParameterProxyHasItsSwitchToo)
{
    CFakeTimerProvider timer;
    Vela::DataModel::Objects::CCaptureParam param;
    Vela::DataModel::Objects::CCaptureParamTimerProxy proxy(&param, &timer);
    auto const pauseSwitch = CreatePauseSwitch(proxy, "dsp.input0");
    EXPECT_STREQ("dsp.input0.paused", pauseSwitch->GetInfo().GetName());
    // Paused behind the switch's back: the 1.0 read next can come only from the proxy's state,
    // since nothing has written the switch yet.
    proxy.SetPaused(true);
    EXPECT_EQ(1.0, pauseSwitch->GetValue());
    pauseSwitch->SetValue(0.0);
    EXPECT_FALSE(proxy.IsPaused());
}
}
}
