/*
 * Pins down whom a provider calls, and in which order, when its list changes during a walk, when
 * it is disabled, and when providers are chained. Each logging listener writes its letter to a
 * shared log before it runs its action, so a walk reads as a text such as "ABC". The walk
 * scenarios compare two such texts: the walk in which the action runs, and the one after it. The
 * remaining tests cover duplicate records, commands and the deletion of listeners.
 */
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TConstCommand.h"

#include "LoggingListeners.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Core::CEventProvider;
using Vela::Core::INotify;

// A named listener that records its calls into a shared log and runs an optional action
// from inside its call.
class CLoggingListener : public INotify, public Vela::Testing::CListenerLog
{
public:
    using CListenerLog::CListenerLog;

    // Nothing is added to the name, so each call leaves just one letter in the log.
    void OnNotify() override { Record(""); }
};

// Walks start with a, b and c subscribed in that order, while d is left for the scenarios to add.
struct CThreeListeners : Vela::Testing::TThreeListeners<CLoggingListener, CEventProvider>
{
    // Clears the log first, so the result holds the calls of this walk alone, including those of
    // walks nested inside it.
    std::string NotifyAndLog()
    {
        log.clear();
        provider.Notify();
        return log;
    }
};

class CEventProviderTest : public ::testing::Test, protected CThreeListeners
{
};

TEST_F(CEventProviderTest, ListenersChangingTheListDuringAWalkGetTheCallsOfTheirScenario)
{
    // The two texts of a case are the log of the walk in which the action runs and the log of the
    // next walk, where the action no longer takes effect. B removing itself gives "ABC" and then
    // "AC", because B is already in its call when its record goes.
    Vela::Testing::TWalkScenario<CThreeListeners> const cases[] = {
        {"plain walk", [](CThreeListeners&) {}, "ABC", "ABC"},
        {"B removes itself",
         [](CThreeListeners& t)
         {
             t.b.action = [&t]
             {
                 // RemoveListener takes the pointer by reference, since it may set it to null, so
                 // it needs a variable and not the plain address.
                 INotify* self = &t.b;
                 t.provider.RemoveListener(self, false);
             };
         },
         "ABC", "AC"},
        {"A removes the later B",
         [](CThreeListeners& t)
         {
             // B's record goes before the walk reaches it, so the first log already reads "AC".
             t.a.action = [&t]
             {
                 INotify* later = &t.b;
                 t.provider.RemoveListener(later, false);
             };
         },
         "AC", "AC"},
        {"C removes the earlier A",
         [](CThreeListeners& t)
         {
             // A has had its call by now, so this walk still logs "ABC" and only the next one
             // lacks A.
             t.c.action = [&t]
             {
                 INotify* earlier = &t.a;
                 t.provider.RemoveListener(earlier, false);
             };
         },
         "ABC", "BC"},
        // The last listener's walk has already reached the end: D waits for the next one.
        {"the last listener adds D", [](CThreeListeners& t) { t.c.action = [&t] { t.provider.AddListener(&t.d); }; },
         "ABC", "ABCD"},
        {"a middle listener adds D", [](CThreeListeners& t) { t.b.action = [&t] { t.provider.AddListener(&t.d); }; },
         "ABCD", "ABCD"},
        // The cursor is shared: the nested walk skips A and calls B and C, and the outer walk
        // then finds itself at the end.
        {"A notifies again from within", [](CThreeListeners& t) { t.a.action = [&t] { t.provider.Notify(); }; }, "ABC",
         "ABC"},
        // Listeners before the one that nests are called a second time by the nested walk.
        {"B notifies again from within", [](CThreeListeners& t) { t.b.action = [&t] { t.provider.Notify(); }; }, "ABAC",
         "ABC"},
        {"B removes itself after a nested walk it started",
         [](CThreeListeners& t)
         {
             // The nested walk calls A, skips B, which is in its call, and calls C. B then removes
             // its own record while two walks have passed over it, and the outer walk must end
             // without calling C twice: "ABAC".
             t.b.action = [&t]
             {
                 t.provider.Notify();
                 INotify* self = &t.b;
                 t.provider.RemoveListener(self, false);
             };
         },
         "ABAC", "AC"},
        {"A removes B and C, then notifies again",
         [](CThreeListeners& t)
         {
             // Only A's own record is left when the nested walk starts, and it is skipped as being
             // in call, so nothing follows the first "A".
             t.a.action = [&t]
             {
                 INotify* second = &t.b;
                 INotify* third = &t.c;
                 t.provider.RemoveListener(second, false);
                 t.provider.RemoveListener(third, false);
                 t.provider.Notify();
             };
         },
         "A", "A"},
    };
    Vela::Testing::ExpectWalks(cases, [](CThreeListeners& listeners, int) { return listeners.NotifyAndLog(); });
}

TEST_F(CEventProviderTest, DisabledProviderCountsMissedNotificationsAndEnablingResetsTheCount)
{
    // While disabled, Notify calls no listener and counts one miss, so the two walks below give a
    // count of 2.
    provider.SetEnabled(false);
    EXPECT_EQ("", NotifyAndLog());
    EXPECT_EQ("", NotifyAndLog());
    EXPECT_FALSE(provider.IsEnabled());
    EXPECT_EQ(2, provider.GetMissedCount());

    // Disabling a provider that is already disabled must not reset the count.
    provider.SetEnabled(false);
    EXPECT_EQ(2, provider.GetMissedCount());

    // Enabling does not make up for the missed calls: the log stays empty although the count goes
    // from 2 back to 0.
    log.clear();
    provider.SetEnabled(true);
    EXPECT_EQ("", log);
    EXPECT_EQ(0, provider.GetMissedCount());
    EXPECT_EQ("ABC", NotifyAndLog());
}

TEST_F(CEventProviderTest, ListenerAddedTwiceIsCalledTwiceAndRemovedOneRecordAtATime)
{
    // A second add makes a second record at the end instead of being ignored.
    provider.AddListener(&a);
    EXPECT_EQ("ABCA", NotifyAndLog());

    // One removal takes the first matching record, which leaves "BCA" and not "ABC". Without
    // destroy the caller's pointer keeps its value.
    INotify* listener = &a;
    provider.RemoveListener(listener, false);
    EXPECT_EQ(&a, listener);
    EXPECT_EQ("BCA", NotifyAndLog());
}

TEST_F(CEventProviderTest, RemoveCommandRemovesEveryRecordOfTheCommand)
{
    int runs = 0;
    struct CCounter
    {
        int* runs;
        void Count() { ++*runs; }
    } counter{&runs};
    Vela::Core::TCommand<CCounter> command(&CCounter::Count, &counter);
    // Hides the fixture's provider, so the list holds the command's records alone.
    CEventProvider provider;
    provider.AddCommand(&command);
    provider.AddCommand(&command);
    provider.Notify();
    EXPECT_EQ(2, runs);

    // Both records go in one call, unlike with RemoveListener, so the next Notify leaves the count
    // at 2.
    provider.RemoveCommand(&command);
    provider.Notify();
    EXPECT_EQ(2, runs);
}

TEST_F(CEventProviderTest, CommandRemovingItselfDuringItsCallIsNotCalledAgain)
{
    CEventProvider provider;
    int runs = 0;
    struct CSelfRemover
    {
        CEventProvider* provider;
        Vela::Core::ICommand* self;
        int* runs;
        void Run()
        {
            ++*runs;
            // Takes out both records while the first is still in its call. The walk must not go on
            // to the second, so the count stays at 1 over both Notify calls.
            provider->RemoveCommand(self);
        }
    } remover{&provider, nullptr, &runs};
    Vela::Core::TCommand<CSelfRemover> command(&CSelfRemover::Run, &remover);
    // Command and remover refer to each other, so this link can be set only once both exist, and
    // it must be set before the first Notify.
    remover.self = &command;
    provider.AddCommand(&command);
    provider.AddCommand(&command);
    provider.Notify();
    provider.Notify();
    EXPECT_EQ(1, runs);
}

TEST_F(CEventProviderTest, RemovingWithDestroyDeletesTheListenerEvenWithoutARecord)
{
    // Counts through a reference to the test's variable, so that the count can be read after the
    // listener is gone.
    struct CCountedListener : INotify
    {
        explicit CCountedListener(int& destroyed)
            : destroyed(destroyed)
        {
        }
        ~CCountedListener() override { ++destroyed; }
        void OnNotify() override {}
        int& destroyed;
    };
    int destroyed = 0;
    // Never added, yet it is deleted and the caller's pointer is set to null: destroying does not
    // depend on finding a record.
    INotify* stranger = new CCountedListener(destroyed);
    provider.RemoveListener(stranger, true);
    EXPECT_EQ(1, destroyed);
    EXPECT_EQ(nullptr, stranger);

    // Here the record must go along with the object, or the walk below would call a deleted
    // listener.
    INotify* subscribed = new CCountedListener(destroyed);
    provider.AddListener(subscribed);
    provider.RemoveListener(subscribed, true);
    EXPECT_EQ(2, destroyed);
    EXPECT_EQ("ABC", NotifyAndLog());

    // A null pointer is accepted even with destroy set, and the list stays as it was.
    INotify* none = nullptr;
    provider.RemoveListener(none, true);
    EXPECT_EQ("ABC", NotifyAndLog());
}

TEST_F(CEventProviderTest, ChainedProviderForwardsNotificationsAndItsNotifyBindsAsACommand)
{
    // A provider is itself a listener, so a notification from upstream starts a walk over the
    // fixture's three listeners.
    CEventProvider upstream;
    upstream.AddListener(&provider);
    log.clear();
    upstream.Notify();
    EXPECT_EQ("ABC", log);

    // A provider's Notify as a command, the way dialogs forward an edit event.
    Vela::Core::TConstCommand<CEventProvider> forward(&CEventProvider::Notify, &provider);
    CEventProvider other;
    other.AddCommand(&forward);
    log.clear();
    other.Notify();
    EXPECT_EQ("ABC", log);
}

TEST_F(CEventProviderTest, ChainThatLoopsBackEndsBecauseAListenerInACallIsSkipped)
{
    CEventProvider other;
    // Becomes the fourth record, so the first round logs "ABC" before the loop is entered.
    provider.AddListener(&other);
    other.AddListener(&provider);
    // The other provider's notification walks this list again from the start, skipping only
    // the record in call, so the loop ends after one more round.
    EXPECT_EQ("ABCABC", NotifyAndLog());
}
}
}
