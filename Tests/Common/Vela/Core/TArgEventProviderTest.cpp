/*
 * Checks that a provider passes its argument to listeners and commands in the order they were
 * added, and that a walk stays valid when a listener changes the list from inside its call.
 * Listeners write their name and the argument to a shared log, so a whole walk compares as one
 * text such as A1B1C1. In the scenarios an action set on one listener runs during the first walk,
 * and the second walk shows the list it left behind.
 */
#include "Vela/Core/TArgEventProvider.h"
#include "Vela/Core/TArgCommand.h"

#include "LoggingListeners.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Core::TArgEventProvider;
using Vela::Core::TIArgNotify;
using CProvider = TArgEventProvider<int>;

// Records "<name><argument>" for each call and runs an optional action once from inside it.
class CLoggingListener : public TIArgNotify<int>, public Vela::Testing::CListenerLog
{
public:
    using CListenerLog::CListenerLog;

    void OnNotify(int argument) override { Record(std::to_string(argument)); }
};

struct CThreeListeners : Vela::Testing::TThreeListeners<CLoggingListener, CProvider>
{
    std::string NotifyAndLog(int argument)
    {
        // Makes the answer cover this notification alone, including those nested in it.
        log.clear();
        provider.Notify(argument);
        return log;
    }

    void Remove(CLoggingListener& listener)
    {
        // RemoveListener takes the pointer by reference and can set it to null, so it needs a
        // variable of exactly this type. The listeners are members of the fixture, hence false:
        // they must not be deleted.
        TIArgNotify<int>* removed = &listener;
        provider.RemoveListener(removed, false);
    }
};

TEST(TArgEventProviderTest, WalkStaysValidWhenListenersChangeTheListDuringIt)
{
    // D is added behind C while C is being called, and the same walk still reaches it. In the
    // nested case A1 and B1 are followed by A7 and C7 from the inner walk, after which the outer
    // one resumes with C1.
    Vela::Testing::TWalkScenario<CThreeListeners> const cases[] = {
        {"plain walk", [](CThreeListeners&) {}, "A1B1C1", "A2B2C2"},
        {"B removes itself", [](CThreeListeners& t) { t.b.action = [&t] { t.Remove(t.b); }; }, "A1B1C1", "A2C2"},
        {"A removes the later B", [](CThreeListeners& t) { t.a.action = [&t] { t.Remove(t.b); }; }, "A1C1", "A2C2"},
        {"B removes itself and C",
         [](CThreeListeners& t)
         {
             // B drops both its own record and the one the walk would go to next, so the walk must
             // end after B without touching either.
             t.b.action = [&t]
             {
                 t.Remove(t.b);
                 t.Remove(t.c);
             };
         },
         "A1B1", "A2"},
        {"C adds D", [](CThreeListeners& t) { t.c.action = [&t] { t.provider.AddListener(&t.d); }; }, "A1B1C1D1",
         "A2B2C2D2"},
        // Without a shared cursor the outer walk goes on after the nested one; the listener in
        // its call is skipped by the nested walk.
        {"B notifies again", [](CThreeListeners& t) { t.b.action = [&t] { t.provider.Notify(7); }; }, "A1B1A7C7C1",
         "A2B2C2"},
    };
    // The walk's number is passed as the argument, so the digits in the log tell the two walks
    // apart.
    Vela::Testing::ExpectWalks(cases,
                               [](CThreeListeners& listeners, int walk) { return listeners.NotifyAndLog(walk); });
}

TEST(TArgEventProviderTest, RemoveListenerRemovesEveryRecordAndDestroysOnRequest)
{
    CThreeListeners listeners;
    // A now has two records, at the start and at the end of the list; the single removal below
    // must take both.
    listeners.provider.AddListener(&listeners.a);
    EXPECT_EQ("A1B1C1A1", listeners.NotifyAndLog(1));
    listeners.Remove(listeners.a);
    EXPECT_EQ("B2C2", listeners.NotifyAndLog(2));

    std::string ownLog;
    // Writes to a log of its own, which must stay empty because the listener is destroyed before
    // the next notification.
    TIArgNotify<int>* owned = new CLoggingListener("X", ownLog);
    listeners.provider.AddListener(owned);
    listeners.provider.RemoveListener(owned, true);
    EXPECT_EQ(nullptr, owned);
    EXPECT_EQ("B3C3", listeners.NotifyAndLog(3));
    EXPECT_EQ("", ownLog);
}

TEST(TArgEventProviderTest, CommandsReceiveTheArgumentAndAreRemovedByPointer)
{
    struct CSum
    {
        int total = 0;
        void Add(int value) { total += value; }
    } sum;
    Vela::Core::TArgCommand<CSum, int> command(&CSum::Add, &sum);
    CProvider provider;
    provider.AddCommand(&command);
    // The same command is recorded twice, so one notification with 5 adds up to 10. A single
    // removal then drops both records, and the total stays at 10.
    provider.AddCommand(&command);
    provider.Notify(5);
    EXPECT_EQ(10, sum.total);
    provider.RemoveCommand(&command);
    provider.Notify(5);
    EXPECT_EQ(10, sum.total);
}
}
}
