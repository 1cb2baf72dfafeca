/*
 * Tests a proxy that keeps its own copy of a source's value and publishes the source's changes on
 * timer ticks. Source events only leave something pending, which the next tick turns into at most
 * one value notification with the gesture events around it. Calls on the proxy itself notify at
 * once and pass to the source. The typed tests cover four value kinds, each with the source given
 * directly or through a factory. MakeProxy sets the pointer through which the fixture's listeners
 * read the proxy, so they log what it holds at the moment of each event.
 */
#include "Vela/DataModel/TCaptureObjectTimerProxy.h"

#include "Objects/FakeTimerProvider.h"
#include "Support/CAllocationCounter.h"
#include "Support/NotificationCounter.h"
#include "TimerProxyKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel;
using namespace Vela::Testing;
using CEvents = std::vector<std::string>;

// One value kind with one form of source: the capture object itself or a factory over it.
template <class KindArg, bool kFactoryArg>
struct TCase
{
    using Kind = KindArg;
    // Chooses which constructor MakeProxy calls.
    static constexpr bool kFactory = kFactoryArg;
};

// Counts AddTimer calls, so that a registration with an unchanged period is seen.
class CCountingTimerProvider : public CFakeTimerProvider
{
public:
    // The record of periods cannot show a repeated registration: adding 50 ms again leaves one
    // entry of 50. Hence the count, after which the call goes on to the fake timer.
    void AddTimer(int periodMilliseconds, Vela::Core::ICommand* command) override
    {
        ++additions;
        CFakeTimerProvider::AddTimer(periodMilliseconds, command);
    }

    int additions = 0;
};

template <class Case>
class TCaptureObjectTimerProxyTest : public testing::Test
{
protected:
    using Kind = typename Case::Kind;
    using CValue = typename Kind::CValue;
    using CProxy = TCaptureObjectTimerProxy<CValue, typename Kind::CInfo>;

    TCaptureObjectTimerProxyTest()
    {
        // Gives each test a source that reads as 0 before a proxy copies it, so a 0 read later
        // means that the copy is still the first one.
        Kind::Write(source, 0);
        factory = std::make_unique<Vela::Testing::TFactoryOver<Kind>>(source);
    }

    // A writable proxy over the source in the case's form, logging its events in order; a
    // value notification logs the number the proxy holds.
    std::unique_ptr<CProxy> MakeProxy()
    {
        std::unique_ptr<CProxy> proxy;
        if constexpr (Case::kFactory)
            proxy = std::make_unique<CProxy>(*factory, &timer);
        else
            proxy = std::make_unique<CProxy>(source, &timer);
        // Not an owner: the test holds the proxy. It is set before the listeners are added,
        // because OnValue and OnBegin go through it.
        observed = proxy.get();
        proxy->GetValueChangedEventProvider().AddCommand(&m_OnValue);
        proxy->GetBeginCaptureEventProvider().AddCommand(&m_OnBegin);
        proxy->GetEndCaptureEventProvider().AddCommand(&m_OnEnd);
        return proxy;
    }

    // Hands over the log and leaves it empty, so each check covers only the events since the last
    // one.
    CEvents Take()
    {
        CEvents taken;
        taken.swap(events);
        return taken;
    }

    // Reads the proxy rather than the source, which shows that the copy is already renewed when
    // the notification arrives.
    void OnValue() { events.push_back("value " + std::to_string(Kind::Read(observed->GetValue()))); }
    void OnBegin()
    {
        events.push_back("begin");
        // Ends the gesture from inside the begin notification, while the tick that sent it is
        // still running.
        if (endOnBegin)
            observed->EndCapture();
    }
    void OnEnd() { events.push_back("end"); }

    CCountingTimerProvider timer;
    typename Kind::CObject source;
    std::unique_ptr<Vela::Testing::TFactoryOver<Kind>> factory;
    // Points to the proxy made last, and is valid only as long as the test keeps that proxy.
    CProxy* observed = nullptr;
    CEvents events;
    bool endOnBegin = false;

private:
    using CSelf = TCaptureObjectTimerProxyTest;
    Vela::Core::TCommand<CSelf> m_OnValue{&CSelf::OnValue, this};
    Vela::Core::TCommand<CSelf> m_OnBegin{&CSelf::OnBegin, this};
    Vela::Core::TCommand<CSelf> m_OnEnd{&CSelf::OnEnd, this};
};

using CCases =
    testing::Types<TCase<Vela::Testing::CCurveKind, false>, TCase<Vela::Testing::CCurveKind, true>,
                   TCase<Vela::Testing::CStringKind, false>, TCase<Vela::Testing::CStringKind, true>,
                   TCase<Vela::Testing::CSurfaceKind, false>, TCase<Vela::Testing::CSurfaceKind, true>,
                   TCase<Vela::Testing::CCustomPropertyKind, false>, TCase<Vela::Testing::CCustomPropertyKind, true>>;
TYPED_TEST_SUITE(TCaptureObjectTimerProxyTest, CCases);

TYPED_TEST(TCaptureObjectTimerProxyTest, ANewProxyCopiesTheSourceAndRegistersA50MsTimer)
{
    using Kind = typename TestFixture::Kind;
    Kind::Write(this->source, 3);
    // Begun before the proxy exists, so the proxy has to take the capture state from the source
    // rather than from an event.
    this->source.BeginCapture();
    auto const proxy = this->MakeProxy();
    EXPECT_EQ(3, Kind::Read(proxy->GetValue()));
    EXPECT_TRUE(proxy->IsCaptured());
    // Addresses are compared: the proxy hands out the source's own info objects, not copies.
    EXPECT_EQ(&this->source.GetInfo(), &proxy->GetInfo());
    EXPECT_EQ(&this->source.GetObjectInfo(), &proxy->GetObjectInfo());
    EXPECT_EQ(50, proxy->GetRefreshTime());
    ASSERT_EQ(1u, this->timer.periods.size());
    EXPECT_EQ(50, this->timer.periods.begin()->second);
}

TYPED_TEST(TCaptureObjectTimerProxyTest, ABurstOfChangesGivesOneNotificationAndTheCopyStaysUntilTheTick)
{
    using Kind = typename TestFixture::Kind;
    auto const proxy = this->MakeProxy();
    for (int number : {1, 2, 3, 4})
        Kind::Write(this->source, number);
    // The source replaced its value four times; the proxy still holds its own copy.
    EXPECT_EQ(0, Kind::Read(proxy->GetValue()));
    EXPECT_TRUE(this->Take().empty());

    // The first tick publishes the last of the four values; the second finds nothing pending.
    this->timer.Tick();
    EXPECT_EQ((CEvents{"value 4"}), this->Take());
    this->timer.Tick();
    EXPECT_TRUE(this->Take().empty());
}

TYPED_TEST(TCaptureObjectTimerProxyTest, GesturesArePublishedAroundTheirValues)
{
    using Kind = typename TestFixture::Kind;
    // One tick's worth of source actions and the events the proxy must publish for them.
    struct Step
    {
        char const* name;
        char const* actions; // b and e: the source's begin and end, a digit: a value
        bool endOnBegin;     // a listener of the begin ends the gesture on the proxy
        CEvents published;
    };
    // The steps share one proxy, so their order matters: the gesture begun in the second step
    // stays open through the third and ends in the fourth. A gesture that begins and ends inside
    // one tick is published as its value alone.
    std::vector<Step> const steps = {
        {"a gesture inside one tick", "b5e", false, {"value 5"}},
        {"the first tick of a long gesture", "b6", false, {"begin", "value 6"}},
        {"a middle tick", "7", false, {"value 7"}},
        {"the last tick", "8e", false, {"value 8", "end"}},
        {"an end during the tick's notifications", "b9", true, {"begin", "end", "value 9"}},
    };
    auto const proxy = this->MakeProxy();
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.name);
        this->endOnBegin = step.endOnBegin;
        // Plays the actions on the source. For "b5e" it begins, writes '5' - '0' = 5 and ends, all
        // before the tick.
        for (char const* action = step.actions; *action != '\0'; ++action)
        {
            if (*action == 'b')
                this->source.BeginCapture();
            else if (*action == 'e')
                this->source.EndCapture();
            else
                Kind::Write(this->source, *action - '0');
        }
        this->timer.Tick();
        EXPECT_EQ(step.published, this->Take());
    }
    // The end on the proxy reached the source, so the next tick has nothing to add.
    EXPECT_FALSE(this->source.IsCaptured());
    this->timer.Tick();
    EXPECT_TRUE(this->Take().empty());
}

TYPED_TEST(TCaptureObjectTimerProxyTest, APausedProxyPublishesTheAccumulatedStateOnceWhenResumed)
{
    using Kind = typename TestFixture::Kind;
    auto const proxy = this->MakeProxy();
    // Ticks keep coming while the proxy is paused; it has to ignore them without losing what the
    // source did.
    proxy->SetPaused(true);
    EXPECT_TRUE(proxy->IsPaused());
    this->source.BeginCapture();
    Kind::Write(this->source, 2);
    Kind::Write(this->source, 3);
    this->timer.Tick();
    this->timer.Tick();
    EXPECT_TRUE(this->Take().empty());

    proxy->SetPaused(false);
    this->timer.Tick();
    // The value 2 is never published, as 3 replaced it before the proxy resumed.
    EXPECT_EQ((CEvents{"begin", "value 3"}), this->Take());
}

TYPED_TEST(TCaptureObjectTimerProxyTest, DisabledUpdatesHoldTheValueButNotTheGesture)
{
    using Kind = typename TestFixture::Kind;
    auto const proxy = this->MakeProxy();
    // Unlike a pause, this holds back the value alone: the begin is still published at the next
    // tick.
    proxy->SetUpdateEnabled(false);
    this->source.BeginCapture();
    Kind::Write(this->source, 4);
    this->timer.Tick();
    EXPECT_EQ((CEvents{"begin"}), this->Take());
    EXPECT_EQ(0, Kind::Read(proxy->GetValue()));

    // The held value stays pending, so the source need not change again for the next tick to
    // publish it.
    proxy->SetUpdateEnabled(true);
    this->timer.Tick();
    EXPECT_EQ((CEvents{"value 4"}), this->Take());
}

TYPED_TEST(TCaptureObjectTimerProxyTest, SetValueNotifiesOnceAtOnceAndTheTickAddsNothing)
{
    using Kind = typename TestFixture::Kind;
    auto const proxy = this->MakeProxy();
    // The pause keeps ticks out of the picture: what is logged next comes straight from SetValue.
    proxy->SetPaused(true);
    Kind::Write(*proxy, 6);
    EXPECT_EQ((CEvents{"value 6"}), this->Take());
    EXPECT_EQ(6, Kind::Read(this->source.GetValue()));

    // The proxy's own value may be written back; it is equal, and still notified.
    proxy->SetValue(proxy->GetValue());
    EXPECT_EQ((CEvents{"value 6"}), this->Take());

    proxy->SetPaused(false);
    // Writing through the proxy also changed the source. That change must not be left pending, or
    // this tick would notify a second time.
    this->timer.Tick();
    EXPECT_TRUE(this->Take().empty());
}

TYPED_TEST(TCaptureObjectTimerProxyTest, GesturesOnTheProxyPassToTheSourceAndNotifyOnlyOnAChange)
{
    auto proxy = this->MakeProxy();
    proxy->BeginCapture();
    // A second begin on a captured proxy is not counted: one end is enough to release the source,
    // and the second end below is silent as well.
    proxy->BeginCapture();
    EXPECT_EQ((CEvents{"begin"}), this->Take());
    EXPECT_TRUE(this->source.IsCaptured());
    // The source's own begin event, caused by the proxy, must not be published again by the tick.
    this->timer.Tick();
    EXPECT_TRUE(this->Take().empty());

    proxy->EndCapture();
    proxy->EndCapture();
    EXPECT_EQ((CEvents{"end"}), this->Take());
    EXPECT_FALSE(this->source.IsCaptured());

    proxy->BeginCapture();
    // Destroying the proxy in the middle of a gesture removes its timer but does not end the
    // capture on the source.
    proxy.reset();
    EXPECT_TRUE(this->source.IsCaptured());
    EXPECT_TRUE(this->timer.periods.empty());
}

TYPED_TEST(TCaptureObjectTimerProxyTest, SetRefreshTimeRegistersTheTimerAgainEvenWithTheSamePeriod)
{
    auto const proxy = this->MakeProxy();
    EXPECT_EQ(1, this->timer.additions);
    proxy->SetRefreshTime(50);
    EXPECT_EQ(2, this->timer.additions);
    // The new period replaces the old registration, so one entry remains.
    proxy->SetRefreshTime(20);
    EXPECT_EQ(20, proxy->GetRefreshTime());
    ASSERT_EQ(1u, this->timer.periods.size());
    EXPECT_EQ(20, this->timer.periods.begin()->second);
}

TEST(TCaptureObjectTimerProxyTest, AStringIsReplacedOnlyWhenItsTextDiffersButAlwaysNotified)
{
    CFakeTimerProvider timer;
    Vela::DataModel::Objects::CCaptureString source;
    source.SetValue("left");
    TCaptureObjectTimerProxy<char const*, Vela::DataModel::Objects::IConstStringInfo> proxy(source, &timer);
    CNotificationCounter changes(proxy.GetValueChangedEventProvider());
    // Kept for its address, which shows whether the proxy still uses the same text storage. It
    // differs from the source's pointer, as the proxy holds a copy.
    char const* const held = proxy.GetValue();
    EXPECT_NE(source.GetValue(), held);

    // Away and back within one tick: the text is equal again, so the storage stays, but the change
    // is still notified once.
    source.SetValue("right");
    source.SetValue("left");
    timer.Tick();
    EXPECT_EQ(held, proxy.GetValue());
    EXPECT_EQ(1, changes.Take());

    proxy.SetValue("left");
    EXPECT_EQ(held, proxy.GetValue());
    EXPECT_EQ(1, changes.Take());
    // The text differs now and is replaced, so the checks read it through the proxy again and not
    // through the kept pointer.
    proxy.SetValue("right");
    EXPECT_STREQ("right", proxy.GetValue());
    EXPECT_STREQ("right", source.GetValue());
}

TEST(TCaptureObjectTimerProxyTest, AReadOnlyProxyOverAFactoryFollowsItsSource)
{
    CFakeTimerProvider timer;
    Vela::DataModel::Objects::CCaptureCurve source;
    Vela::Testing::TFactoryOver<Vela::Testing::CCurveKind> factory(source);
    // The read-only form offers no way to write through the proxy, so the test changes the source
    // itself.
    TConstCaptureObjectTimerProxy<Vela::Math::IFunction const&, Vela::DataModel::Objects::IConstCurveInfo> proxy(
        factory, &timer);
    CNotificationCounter changes(proxy.GetValueChangedEventProvider());
    Vela::Testing::CCurveKind::Write(source, 5);
    timer.Tick();
    EXPECT_EQ(1, changes.GetCount());
    EXPECT_EQ(5, Vela::Testing::CCurveKind::Read(proxy.GetValue()));
}

TEST(TCaptureObjectTimerProxyTest, TheSourceSideAllocatesNothingAndPublishesNothing)
{
    CFakeTimerProvider timer;
    Vela::DataModel::Objects::CCaptureString source;
    TCaptureObjectTimerProxy<char const*, Vela::DataModel::Objects::IConstStringInfo> proxy(source, &timer);
    CNotificationCounter changes(proxy.GetValueChangedEventProvider());
    CNotificationCounter begins(proxy.GetBeginCaptureEventProvider());
    // The test raises the change event itself instead of setting a text, so that an allocation
    // made by the string does not count against the proxy. Casting a reference throws if the
    // provider is of another type.
    auto& sourceChanged = dynamic_cast<Vela::Core::CEventProvider&>(source.GetValueChangedEventProvider());
    {
        // The scope holds just the source's events, so the counters set up before it and the tick
        // after it are not measured.
        Vela::Testing::CAllocationCounter const allocations;
        source.BeginCapture();
        sourceChanged.Notify();
        source.EndCapture();
        EXPECT_EQ(0, allocations.GetCount());
    }
    EXPECT_EQ(0, changes.GetCount());
    EXPECT_EQ(0, begins.GetCount());
    timer.Tick();
    // The text never changed, but the event marked it as changed, and that alone makes the tick
    // notify.
    EXPECT_EQ(1, changes.GetCount());
}
}
}
