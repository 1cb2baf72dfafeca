#include "Vela/DataModel/Objects/CCaptureParamTimerProxy.h"

#include "FakeTimerProvider.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using Vela::Testing::CFakeTimerProvider;
using CParam = Vela::DataModel::TIConstCaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>;

// Records a proxy's, or its target's, events in order; a value notification records the value
// it publishes.
class CProxyLog
{
public:
    explicit CProxyLog(CParam& proxy)
        : m_Proxy(proxy)
    {
        m_Proxy.GetValueChangedEventProvider().AddCommand(&m_OnValue);
        m_Proxy.GetBeginCaptureEventProvider().AddCommand(&m_OnBegin);
        m_Proxy.GetEndCaptureEventProvider().AddCommand(&m_OnEnd);
    }
    ~CProxyLog()
    {
        m_Proxy.GetValueChangedEventProvider().RemoveCommand(&m_OnValue);
        m_Proxy.GetBeginCaptureEventProvider().RemoveCommand(&m_OnBegin);
        m_Proxy.GetEndCaptureEventProvider().RemoveCommand(&m_OnEnd);
    }

    // The events since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> events;
        events.swap(m_Events);
        return events;
    }

private:
    void OnValue() { m_Events.push_back("value " + std::to_string(static_cast<int>(m_Proxy.GetValue()))); }
    void OnBegin() { m_Events.push_back("begin"); }
    void OnEnd() { m_Events.push_back("end"); }

    CParam& m_Proxy;
    std::vector<std::string> m_Events;
    Vela::Core::TCommand<CProxyLog> m_OnValue{&CProxyLog::OnValue, this};
    Vela::Core::TCommand<CProxyLog> m_OnBegin{&CProxyLog::OnBegin, this};
    Vela::Core::TCommand<CProxyLog> m_OnEnd{&CProxyLog::OnEnd, this};
};

using CEvents = std::vector<std::string>;

class CConstCaptureParamTimerProxyTest : public testing::Test
{
protected:
    CConstCaptureParamTimerProxyTest() { source.GetWritableInfo().SetMax(100.0); }

    CFakeTimerProvider timer;
    CCaptureParam source;
};

class CCaptureParamTimerProxyTest : public CConstCaptureParamTimerProxyTest
{
protected:
    CCaptureParamTimerProxy proxy{&source, &timer};
    CProxyLog log{proxy};
};

TEST_F(CConstCaptureParamTimerProxyTest, ANewProxyAnswersTheSourceAtOnceAndRegistersA50MsTimer)
{
    source.SetValue(30.0);
    source.BeginCapture();
    CConstCaptureParamTimerProxy const proxy(&source, &timer);
    EXPECT_EQ(30.0, proxy.GetValue());
    EXPECT_TRUE(proxy.IsCaptured());
    EXPECT_EQ(&source.GetInfo(), &proxy.GetInfo());
    EXPECT_EQ(50, proxy.GetRefreshTime());
    ASSERT_EQ(1u, timer.periods.size());
    EXPECT_EQ(50, timer.periods.begin()->second);
}

TEST_F(CConstCaptureParamTimerProxyTest, ABurstOfChangesGivesOneNotificationWithTheValueAtTheTick)
{
    CConstCaptureParamTimerProxy proxy(&source, &timer);
    CProxyLog log(proxy);
    for (double const value : {10.0, 20.0, 30.0, 40.0})
        source.SetValue(value);
    EXPECT_EQ(0.0, proxy.GetValue());
    EXPECT_TRUE(log.Take().empty());

    timer.Tick();
    EXPECT_EQ((CEvents{"value 40"}), log.Take());
    timer.Tick();
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(CConstCaptureParamTimerProxyTest, AChangeBackToTheSameValueIsStillPublished)
{
    CConstCaptureParamTimerProxy proxy(&source, &timer);
    CProxyLog log(proxy);
    source.SetValue(10.0);
    source.SetValue(0.0);
    timer.Tick();
    EXPECT_EQ((CEvents{"value 0"}), log.Take());
}

TEST_F(CConstCaptureParamTimerProxyTest, AGestureBetweenTwoTicksGivesOnlyTheValue)
{
    CConstCaptureParamTimerProxy proxy(&source, &timer);
    CProxyLog log(proxy);
    source.BeginCapture();
    source.SetValue(70.0);
    source.EndCapture();
    timer.Tick();
    EXPECT_EQ((CEvents{"value 70"}), log.Take());
    EXPECT_FALSE(proxy.IsCaptured());
}

TEST_F(CConstCaptureParamTimerProxyTest, ABeginIsPublishedBeforeTheValueAndAnEndAfterIt)
{
    CConstCaptureParamTimerProxy proxy(&source, &timer);
    CProxyLog log(proxy);
    source.BeginCapture();
    source.SetValue(5.0);
    timer.Tick();
    EXPECT_EQ((CEvents{"begin", "value 5"}), log.Take());
    EXPECT_TRUE(proxy.IsCaptured());

    source.SetValue(6.0);
    source.EndCapture();
    timer.Tick();
    EXPECT_EQ((CEvents{"value 6", "end"}), log.Take());
    EXPECT_FALSE(proxy.IsCaptured());
}

TEST_F(CConstCaptureParamTimerProxyTest, APausedProxyPublishesNothingUntilItRunsAgain)
{
    CConstCaptureParamTimerProxy proxy(&source, &timer);
    CProxyLog log(proxy);
    proxy.SetPaused(true);
    EXPECT_TRUE(proxy.IsPaused());
    source.BeginCapture();
    source.SetValue(9.0);
    timer.Tick();
    EXPECT_TRUE(log.Take().empty());
    EXPECT_FALSE(proxy.IsCaptured());

    proxy.SetPaused(false);
    timer.Tick();
    EXPECT_EQ((CEvents{"begin", "value 9"}), log.Take());
}

TEST_F(CConstCaptureParamTimerProxyTest, HeldBackUpdatesWaitForTheFirstUpdateAfterEnabling)
{
    CConstCaptureParamTimerProxy proxy(&source, &timer);
    CProxyLog log(proxy);
    proxy.SetUpdateEnabled(false);
    source.SetValue(3.0);
    timer.Tick();
    proxy.UpdateValue();
    EXPECT_TRUE(log.Take().empty());

    proxy.SetUpdateEnabled(true);
    proxy.UpdateValue();
    EXPECT_EQ((CEvents{"value 3"}), log.Take());
}

TEST_F(CConstCaptureParamTimerProxyTest, SetRefreshTimeRegistersAgainWithThePeriodUnchanged)
{
    CConstCaptureParamTimerProxy proxy(&source, &timer);
    for (int const period : {0, 20, 20})
    {
        SCOPED_TRACE(period);
        proxy.SetRefreshTime(period);
        EXPECT_EQ(period, proxy.GetRefreshTime());
        ASSERT_EQ(1u, timer.periods.size());
        EXPECT_EQ(period, timer.periods.begin()->second);
    }
}

TEST_F(CConstCaptureParamTimerProxyTest, ADestroyedProxyLeavesTheSourceAndTheTimer)
{
    {
        CConstCaptureParamTimerProxy const proxy(&source, &timer);
    }
    EXPECT_TRUE(timer.periods.empty());
    // The source's events would reach a dead proxy if a listener had stayed.
    source.BeginCapture();
    source.SetValue(1.0);
    source.EndCapture();
}

// A value outside a gesture (a reset key, a menu's choice) is an edit like a drag's: the target,
// and through it the host, hears a begin, the value and an end.
TEST_F(CCaptureParamTimerProxyTest, SetValueOutsideAGestureIsAGestureOfItsOwnAndTheEchoIsNotPublishedAgain)
{
    CProxyLog targetLog(source);
    proxy.SetValue(40.0);
    EXPECT_EQ((CEvents{"begin", "value 40", "end"}), targetLog.Take());
    EXPECT_EQ(40.0, source.GetValue());
    EXPECT_FALSE(source.IsCaptured());
    EXPECT_FALSE(proxy.IsCaptured());
    EXPECT_EQ((CEvents{"begin", "value 40", "end"}), log.Take());
    timer.Tick();
    EXPECT_TRUE(log.Take().empty());

    // The current value without a pending change: a gesture without a value notification.
    proxy.SetValue(40.0);
    EXPECT_EQ((CEvents{"begin", "end"}), log.Take());
}

TEST_F(CCaptureParamTimerProxyTest, SetValueKeepsTheValueGivenEvenWhenTheTargetClampsIt)
{
    proxy.SetValue(150.0);
    EXPECT_EQ(100.0, source.GetValue());
    EXPECT_EQ(150.0, proxy.GetValue());
    EXPECT_EQ((CEvents{"begin", "value 150", "end"}), log.Take());
}

TEST_F(CCaptureParamTimerProxyTest, SetValueWithAPendingSourceChangeNotifiesEvenWithTheSameValue)
{
    source.SetValue(25.0);
    proxy.SetValue(0.0);
    EXPECT_EQ(0.0, source.GetValue());
    EXPECT_EQ((CEvents{"begin", "value 0", "end"}), log.Take());
    timer.Tick();
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(CCaptureParamTimerProxyTest, GesturesPassThroughAtOnceAndTheNextTickSeesNoTransition)
{
    proxy.BeginCapture();
    EXPECT_TRUE(source.IsCaptured());
    EXPECT_TRUE(proxy.IsCaptured());
    proxy.SetValue(12.0);
    EXPECT_EQ((CEvents{"begin", "value 12"}), log.Take());
    timer.Tick();
    EXPECT_TRUE(log.Take().empty());

    proxy.EndCapture();
    proxy.EndCapture();
    EXPECT_FALSE(source.IsCaptured());
    EXPECT_EQ((CEvents{"end"}), log.Take());
    timer.Tick();
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(CCaptureParamTimerProxyTest, AListenerThatEndsTheGestureOnItsBeginAnnouncesOneEnd)
{
    Vela::Core::TCommand<CCaptureParamTimerProxy> endAtOnce(&CCaptureParamTimerProxy::EndCapture, &proxy);
    proxy.GetBeginCaptureEventProvider().AddCommand(&endAtOnce);
    source.BeginCapture();
    timer.Tick();
    proxy.GetBeginCaptureEventProvider().RemoveCommand(&endAtOnce);
    EXPECT_EQ((CEvents{"begin", "end"}), log.Take());
    EXPECT_FALSE(proxy.IsCaptured());
    EXPECT_FALSE(source.IsCaptured());
}
// A state loaded during a drag ends the gesture on the target: the drag's later values would
// reach the target outside any gesture, so they begin the rest of the drag anew, which the
// drag's own end ends. A drag that set nothing since leaves alone a gesture that the target
// began meanwhile.
TEST_F(CCaptureParamTimerProxyTest, AGestureThatTheTargetEndedBeginsAgainWithTheNextValue)
{
    struct Case
    {
        char const* name;
        bool setsAfterTheEnd;
        CEvents target;
        double value;
        bool capturedAfter;
    };
    Case const cases[] = {
        {"values set after the end", true, {"begin", "value 60", "value 70", "end"}, 70.0, false},
        {"nothing set after the end, the target's own gesture begun", false, {}, 85.0, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        proxy.BeginCapture();
        proxy.SetValue(10.0);
        // The load's own gesture: the drag's is under way, so only its end changes anything.
        source.BeginCapture();
        source.SetValue(85.0);
        source.EndCapture();
        if (!c.setsAfterTheEnd)
            source.BeginCapture();
        CProxyLog targetLog(source);
        if (c.setsAfterTheEnd)
        {
            proxy.SetValue(60.0);
            proxy.BeginCapture();
            proxy.SetValue(70.0);
        }
        proxy.EndCapture();
        EXPECT_EQ(c.target, targetLog.Take());
        EXPECT_EQ(c.value, source.GetValue());
        EXPECT_EQ(c.capturedAfter, source.IsCaptured());
        source.EndCapture();
        timer.Tick();
        log.Take();
    }
}

// The rest of a drag that a load cut begins at the proxy's next tick, before the hand moves
// again: the host hears the new edit begin at the value the load left, and the drag's values
// and end go on inside it. A gesture of the target's own that began meanwhile is left alone.
TEST_F(CCaptureParamTimerProxyTest, AGestureThatTheTargetEndedBeginsAgainAtTheNextTick)
{
    struct Case
    {
        char const* name;
        bool targetsOwnGesture;
        CEvents atTheTick;
        CEvents target;
    };
    Case const cases[] = {
        {"the target free", false, {"begin"}, {"value 60", "end"}},
        {"the target's own gesture begun", true, {}, {"value 60", "end"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        proxy.BeginCapture();
        proxy.SetValue(10.0);
        source.BeginCapture();
        source.SetValue(85.0);
        source.EndCapture();
        if (c.targetsOwnGesture)
            source.BeginCapture();
        log.Take();
        CProxyLog targetLog(source);
        timer.Tick();
        EXPECT_EQ(c.atTheTick, targetLog.Take());
        EXPECT_EQ(CEvents{"value 85"}, log.Take()) << "the proxy's gesture goes on";
        EXPECT_TRUE(proxy.IsCaptured());
        proxy.SetValue(60.0);
        proxy.EndCapture();
        EXPECT_EQ(c.target, targetLog.Take());
        EXPECT_FALSE(source.IsCaptured());
        timer.Tick();
        log.Take();
    }
}

// A skin unloaded under a held knob takes the proxy away in the middle of its gesture.
TEST_F(CConstCaptureParamTimerProxyTest, AProxyDestroyedInAGestureEndsItOnTheTargetAndOnlyThen)
{
    for (bool const inGesture : {true, false})
    {
        SCOPED_TRACE(inGesture);
        {
            CCaptureParamTimerProxy proxy(&source, &timer);
            if (inGesture)
                proxy.BeginCapture();
            EXPECT_EQ(inGesture, source.IsCaptured());
        }
        EXPECT_FALSE(source.IsCaptured());
    }
    // A gesture that the target's owner began stays.
    source.BeginCapture();
    {
        CCaptureParamTimerProxy const proxy(&source, &timer);
    }
    EXPECT_TRUE(source.IsCaptured());
}
}
}
