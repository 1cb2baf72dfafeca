/*
 * Runs a proxy against a source that a second thread keeps changing, and checks what the proxy
 * publishes while the test's own thread ticks the timer. The writer sends 1 to 5000 in gestures of
 * 100 values and then raises an atomic flag that ends the ticking loop. How the threads interleave
 * differs from run to run, so only the final state is checked exactly and the counts by bounds.
 */
#include "Vela/DataModel/Objects/CCaptureParamTimerProxy.h"

#include "FakeTimerProvider.h"
#include "Support/NotificationCounter.h"
#include "Vela/DataModel/Objects/CMTCaptureParam.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::DataModel::Objects::CConstCaptureParamTimerProxy;
using Vela::DataModel::Objects::CMTCaptureParam;

// The audio thread changes the source while the timer thread ticks: the source-side listeners
// only raise flags, and every publication happens on the ticking thread.
TEST(CCaptureParamTimerProxyThreadsTest, ChangesFromAnotherThreadArePublishedAtTheTicksWithTheLastValue)
{
    Vela::Testing::CFakeTimerProvider timer;
    CMTCaptureParam source;
    source.GetWritableInfo().SetMax(5000.0);
    CConstCaptureParamTimerProxy proxy(&source, &timer);
    Vela::Testing::CNotificationCounter values(proxy.GetValueChangedEventProvider());
    Vela::Testing::CNotificationCounter begins(proxy.GetBeginCaptureEventProvider());

    std::atomic<bool> done{false};
    std::thread audio(
        [&]
        {
            for (int i = 1; i <= 5000; ++i)
            {
                // Gestures open at 1, 101, 201 and so on and close at 100, 200, up to 5000, so the
                // source ends uncaptured.
                if (i % 100 == 1)
                    source.BeginCapture();
                source.SetValue(i);
                if (i % 100 == 0)
                    source.EndCapture();
            }
            done = true;
        });
    int ticks = 0;
    while (!done)
    {
        timer.Tick();
        ++ticks;
    }
    audio.join();
    // The last changes may come after the loop's final tick; this one, after the join, is certain
    // to see them.
    timer.Tick();
    ++ticks;

    EXPECT_EQ(5000.0, proxy.GetValue());
    EXPECT_FALSE(proxy.IsCaptured());
    EXPECT_GE(values.GetCount(), 1);
    // A tick publishes at most one value, however many changes came before it.
    EXPECT_LE(values.GetCount(), ticks);
    EXPECT_LE(begins.GetCount(), ticks);

    Vela::Core::INotify* listener = &values;
    proxy.GetValueChangedEventProvider().RemoveListener(listener, false);
    listener = &begins;
    proxy.GetBeginCaptureEventProvider().RemoveListener(listener, false);
}
}
}
