/*
 * Checks the parameter under two threads. The first test keeps a notification open while another
 * thread subscribes, and expects the newcomer to be called from the next change on. The second
 * lets one thread write rising values inside captures while the main thread polls, and expects the
 * values read never to fall.
 */
#include "Vela/DataModel/Objects/CMTCaptureParam.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::DataModel::Objects::CMTCaptureParam;

// Counts its calls from whichever thread notifies.
class CCountingListener : public Vela::Core::INotify
{
public:
    void OnNotify() override { ++count; }
    std::atomic<int> count{0};
};

// Holds the notification open until another thread is about to subscribe, then gives that
// thread a moment to reach the provider's lock. The pause only makes the race likely; the
// outcome checked does not depend on it.
class CBlockingListener : public Vela::Core::INotify
{
public:
    void OnNotify() override
    {
        // Tells the test that the notification is running; only after that does the test start the
        // subscribing thread.
        inside = true;
        while (!adderStarted)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++count;
    }
    std::atomic<bool> inside{false};
    std::atomic<bool> adderStarted{false};
    std::atomic<int> count{0};
};

TEST(CMTCaptureParamThreadsTest, AListenerAddedDuringANotificationIsCalledOnlyFromTheNextOne)
{
    CMTCaptureParam param;
    param.GetWritableInfo().SetMax(10.0);
    CBlockingListener blocking;
    CCountingListener late;
    param.GetValueChangedEventProvider().AddListener(&blocking);

    std::thread writer([&] { param.SetValue(1.0); });
    while (!blocking.inside)
        std::this_thread::yield();
    std::thread adder(
        [&]
        {
            // Set before AddListener on purpose: if that call has to wait for the notification to
            // end, a flag set after it would leave the blocking listener spinning forever.
            blocking.adderStarted = true;
            param.GetValueChangedEventProvider().AddListener(&late);
        });
    writer.join();
    // Read before the next SetValue, so a count other than 0 could only come from the first
    // notification.
    EXPECT_EQ(0, late.count.load());
    adder.join();

    // adderStarted stays true, so this second notification only pauses for the sleep and does not
    // wait again.
    param.SetValue(2.0);
    EXPECT_EQ(1, late.count.load());
    EXPECT_EQ(2, blocking.count.load());

    Vela::Core::INotify* listener = &late;
    // The listeners are locals declared after param and so die before it; they are taken off the
    // provider while they still exist.
    param.GetValueChangedEventProvider().RemoveListener(listener, false);
    listener = &blocking;
    param.GetValueChangedEventProvider().RemoveListener(listener, false);
}

TEST(CMTCaptureParamThreadsTest, ReadersSeeStoredValuesWhileOneThreadWritesAndCaptures)
{
    CMTCaptureParam param;
    param.GetWritableInfo().SetMax(1000.0);
    std::atomic<bool> done{false};
    std::thread writer(
        [&]
        {
            for (int i = 1; i <= 1000; ++i)
            {
                param.BeginCapture();
                param.SetValue(i);
                param.EndCapture();
            }
            done = true;
        });
    double last = 0.0;
    bool ordered = true;
    while (!done)
    {
        double const value = param.GetValue();
        // The writer stores 1 to 1000 in order, so a reading below the one before would be a value
        // that was stale or never stored.
        ordered = ordered && value >= last;
        last = value;
        param.IsCaptured();
    }
    writer.join();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(1000.0, param.GetValue());
    EXPECT_FALSE(param.IsCaptured());
}
}
}
