#include "CHeldListener.h"

#include "VelaExt/VSTPlugin/CParamEvents.h"

#include "Platform/Locks/LockOrder.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using VelaExt::VSTPlugin::CParamEvents;
using VelaExt::VSTPlugin::Testing::CHeldListener;
using EEvent = CParamEvents::EEvent;

// A value notification on a GUI thread of its own, whose listener holds the value event's lock
// until the recorder is released; returns once it holds it.
std::thread HoldValueEventOnAnotherThread(CParamEvents& events, CHeldListener& recorder)
{
    std::thread gui(
        [&]
        {
            recorder.HoldOnThisThread();
            events.Notify(EEvent::ValueChanged);
        });
    EXPECT_TRUE(recorder.WaitUntilHeld());
    return gui;
}

// The notifications, made inside a host's audio call on a thread of their own; returns once
// they are made.
void NotifyInAudioCall(CParamEvents& events, std::vector<EEvent> const& notifications)
{
    std::thread audio(
        [&]
        {
            Platform::Locks::CAudioEntryScope const entry;
            for (EEvent const event : notifications)
                events.Notify(event);
        });
    audio.join();
}

// While a listener on another thread holds the value event's lock, the audio thread makes
// gesture after gesture: none of its notifications waits, and once the lock is free every
// listener hears each begin before its end and a value inside each gesture, as many gestures as
// the record holds and, beyond it, gestures merged with the last one ended.
TEST(CParamEventsThreadsTest, TheAudioThreadsGesturesWaitForNoBusyListenerAndReachItInOrderLater)
{
    struct Case
    {
        int gestures;
        // Whether every gesture is heard on its own.
        bool whole;
    };
    Case const cases[] = {{2, true}, {CParamEvents::kCapacity / 3, true}, {200, false}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.gestures);
        CParamEvents events;
        CHeldListener recorder(events.GetProvider(EEvent::ValueChanged), events.GetProvider(EEvent::BeginCapture),
                               events.GetProvider(EEvent::EndCapture));
        std::thread gui = HoldValueEventOnAnotherThread(events, recorder);
        std::vector<EEvent> gestures;
        for (int i = 0; i < c.gestures; ++i)
            gestures.insert(gestures.end(), {EEvent::BeginCapture, EEvent::ValueChanged, EEvent::EndCapture});
        NotifyInAudioCall(events, gestures);
        EXPECT_TRUE(events.IsOwed());
        recorder.Release();
        gui.join();
        events.DeliverOwed();
        EXPECT_FALSE(events.IsOwed());

        std::vector<EEvent> const heard = recorder.GetHeard();
        ASSERT_FALSE(heard.empty());
        // The holding thread's own value first; the first begin got through at once.
        EXPECT_EQ(EEvent::ValueChanged, heard[0]);
        std::vector<EEvent> const audioHeard(heard.begin() + 1, heard.end());
        if (c.whole)
        {
            EXPECT_EQ(gestures, audioHeard);
            continue;
        }
        // Begins and ends in turn, each gesture with a value, the last one ended.
        bool open = false;
        bool valued = false;
        for (EEvent const event : audioHeard)
        {
            if (event == EEvent::ValueChanged)
            {
                EXPECT_TRUE(open);
                valued = true;
                continue;
            }
            EXPECT_EQ(!open, event == EEvent::BeginCapture);
            // A gesture's end follows a value of it.
            EXPECT_TRUE(event == EEvent::BeginCapture || valued);
            open = event == EEvent::BeginCapture;
            valued = false;
        }
        EXPECT_FALSE(open);
        EXPECT_LE(audioHeard.size(), static_cast<std::size_t>(3 * c.gestures));
    }
}

// A notification of another thread while the audio thread's are still owed comes after them,
// whichever thread delivers them.
TEST(CParamEventsThreadsTest, AnotherThreadsNotificationComesAfterWhatTheAudioThreadOwes)
{
    CParamEvents events;
    CHeldListener recorder(events.GetProvider(EEvent::ValueChanged), events.GetProvider(EEvent::BeginCapture),
                           events.GetProvider(EEvent::EndCapture));
    std::thread gui = HoldValueEventOnAnotherThread(events, recorder);
    NotifyInAudioCall(events, {EEvent::BeginCapture, EEvent::ValueChanged, EEvent::EndCapture});
    ASSERT_TRUE(events.IsOwed());
    std::thread host(
        [&]
        {
            recorder.Release();
            events.Notify(EEvent::BeginCapture);
        });
    host.join();
    gui.join();
    ASSERT_TRUE(recorder.WaitUntilHeard(5));
    EXPECT_FALSE(events.IsOwed());
    std::vector<EEvent> const expected = {EEvent::ValueChanged, EEvent::BeginCapture, EEvent::ValueChanged,
                                          EEvent::EndCapture, EEvent::BeginCapture};
    EXPECT_EQ(expected, recorder.GetHeard());
}
}
}
