/*
 * Checks the locked event provider while several threads notify, subscribe and write values at
 * once. A gate listener stops one thread inside a notification, so a test can see what a second
 * thread may do meanwhile; the later tests run threads freely and compare totals. Counters are
 * atomic because listeners are called on other threads than the one that reads them.
 */
#include "Vela/System/CMTEventProvider.h"

#include "CWaiterThread.h"
#include "Vela/Core/TValue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Core::INotify;
using Vela::System::CMTEventProvider;

struct CAtomicCounter : INotify
{
    void OnNotify() override { count.fetch_add(1); }
    std::atomic<int> count{0};
};

// Holds the notifying thread inside its call until the test lets it go.
class CGateListener : public INotify
{
public:
    // Reports its entry first, then spins. Once released it stays open, so later notifications
    // pass straight through.
    void OnNotify() override
    {
        entered.store(true);
        while (!released.load())
            std::this_thread::yield();
    }

    std::atomic<bool> entered{false};
    std::atomic<bool> released{false};
};

TEST(CMTEventProviderThreadsTest, SubscribingFromAnotherThreadWaitsUntilTheNotificationEnds)
{
    CMTEventProvider provider;
    CGateListener gate;
    CAtomicCounter late;
    provider.AddListener(&gate);
    std::thread notifier([&] { provider.Notify(); });
    // Makes sure the notification is under way before the subscriber starts.
    while (!gate.entered.load())
        std::this_thread::yield();

    CWaiterThread subscriber(
        [&]
        {
            provider.AddListener(&late);
            provider.SetEnabled(false);
            return true;
        });
    // Neither adding a listener nor disabling the provider can finish while the gate holds the
    // notification.
    EXPECT_TRUE(subscriber.StillBlocked());
    gate.released.store(true);
    notifier.join();
    EXPECT_TRUE(subscriber.Join());
    // The late listener was added after the walk had ended, so it was never called.
    EXPECT_EQ(0, late.count.load());
    EXPECT_FALSE(provider.IsEnabled());
}

// The audio thread's notification while another thread is inside a notification: it returns
// at once, calling no one, and calls every listener once the lock is free again.
TEST(CMTEventProviderThreadsTest, ATriedNotificationNeverWaitsForAnotherThread)
{
    CMTEventProvider provider;
    CGateListener gate;
    CAtomicCounter counter;
    // The gate must be added before the counter: the walk then stops at the gate with the counter
    // not yet called, which the count of 0 below relies on.
    provider.AddListener(&gate);
    provider.AddListener(&counter);
    std::thread notifier([&] { provider.Notify(); });
    while (!gate.entered.load())
        std::this_thread::yield();

    EXPECT_FALSE(provider.TryNotify());
    EXPECT_EQ(0, counter.count.load());
    gate.released.store(true);
    notifier.join();
    // Only the notification that was held has counted; the refused try is not made up for later.
    EXPECT_EQ(1, counter.count.load());
    EXPECT_TRUE(provider.TryNotify());
    EXPECT_EQ(2, counter.count.load());
}

// The steady listener stays subscribed throughout, so it must miss no call, while another thread
// keeps adding and removing a second listener to disturb the list.
TEST(CMTEventProviderThreadsTest, ConcurrentNotificationsAndSubscriptionsKeepTheListConsistent)
{
    constexpr int kNotifiers = 4;
    constexpr int kNotifications = 2000;
    CMTEventProvider provider;
    CAtomicCounter steady;
    CAtomicCounter coming;
    provider.AddListener(&steady);

    std::vector<std::thread> threads;
    for (int i = 0; i < kNotifiers; ++i)
        threads.emplace_back(
            [&]
            {
                for (int n = 0; n < kNotifications; ++n)
                    provider.Notify();
            });
    threads.emplace_back(
        [&]
        {
            for (int n = 0; n < kNotifications; ++n)
            {
                provider.AddListener(&coming);
                INotify* removed = &coming;
                provider.RemoveListener(removed, false);
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    // 4 threads with 2000 notifications each make exactly 8000 calls.
    EXPECT_EQ(kNotifiers * kNotifications, steady.count.load());
    // How many walks meet the coming listener depends on timing, so just the upper bound is fixed:
    // one call for each notification.
    EXPECT_LE(coming.count.load(), kNotifiers * kNotifications);
}

TEST(CMTEventProviderThreadsTest, ValueWithALockedProviderIsReadWhileAnotherThreadWritesIt)
{
    constexpr int kWrites = 5000;
    Vela::Core::TValue<double, CMTEventProvider> value(0.0);
    CAtomicCounter changes;
    // Subscribed before the writer starts, so no change goes uncounted.
    value.GetValueChangedEventProvider().AddListener(&changes);

    std::thread writer(
        [&]
        {
            for (int n = 1; n <= kWrites; ++n)
                value.SetValue(n);
        });
    double last = 0.0;
    bool ordered = true;
    // The writer counts up from 1 to 5000, so the loop ends once the last value is seen. Values
    // may be skipped or read twice, but a smaller one after a larger one clears the flag.
    while (last < kWrites)
    {
        double const seen = value.GetValue();
        ordered = ordered && seen >= last;
        last = seen;
    }
    // The last value can be seen before its notification has run, so the count is read after the
    // join.
    writer.join();
    EXPECT_TRUE(ordered);
    // Each write differs from the value before it, starting with 1 after 0.0, so each one counts
    // as a change.
    EXPECT_EQ(kWrites, changes.count.load());
}
}
}
