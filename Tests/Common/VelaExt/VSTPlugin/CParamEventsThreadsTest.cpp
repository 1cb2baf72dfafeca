#include "CHeldListener.h"
#include "CLearnedParameter.h"

#include "VelaExt/VSTPlugin/CParamEvents.h"

#include "Platform/Locks/LockOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using VelaExt::VSTPlugin::CParamEvents;
using VelaExt::VSTPlugin::CVSTParamAdapter;
using VelaExt::VSTPlugin::Testing::CHeldListener;
using VelaExt::VSTPlugin::Testing::CLearnedParameter;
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

// Where a listener of a learned parameter of the effect is held: on a host thread, the first
// notification of the event given, which the thread makes with make; notifications of other
// threads meanwhile wait for it or return.
struct CHold
{
    EEvent event;
    std::function<void(CVSTParamAdapter&)> make;
};

// Begins and ends in turn from a released gesture, every value inside a gesture, and the last
// one ended: the faults found, as text.
std::string FindGestureFaults(std::vector<EEvent> const& heard)
{
    std::string faults;
    bool open = false;
    for (std::size_t i = 0; i < heard.size(); ++i)
    {
        EEvent const event = heard[i];
        if (event == EEvent::ValueChanged && !open)
            faults += " value outside a gesture at " + std::to_string(i) + ";";
        if (event == EEvent::BeginCapture && open)
            faults += " begin inside a gesture at " + std::to_string(i) + ";";
        if (event == EEvent::EndCapture && !open)
            faults += " end without a begin at " + std::to_string(i) + ";";
        if (event != EEvent::ValueChanged)
            open = event == EEvent::BeginCapture;
    }
    if (open)
        faults += " the last gesture not ended;";
    return faults;
}

// Three threads make gestures on one parameter of the effect: a host thread, whose end a
// listener holds (a long redraw), then the editor's thread (a click: begin and end), then the
// host's audio thread (a learned controller's message: begin, value, end). Every listener hears
// them as the parameter made them, B E B E B V E: never two gestures open at once, never a
// value of one inside another.
TEST(CParamEventsThreadsTest, ListenersHearTheGesturesOfThreeThreadsInTheOrderTheParameterMadeThem)
{
    CLearnedParameter learned;
    ASSERT_TRUE(learned.IsReady());
    CVSTParamAdapter& adapter = learned.Adapter();
    CHeldListener listener(adapter.GetValueChangedEventProvider(), adapter.GetBeginCaptureEventProvider(),
                           adapter.GetEndCaptureEventProvider());
    std::thread host(
        [&]
        {
            listener.HoldOnThisThread(EEvent::EndCapture);
            adapter.BeginCapture();
            adapter.EndCapture();
        });
    ASSERT_TRUE(listener.WaitUntilHeld());
    std::atomic<pid_t> editorThread{0};
    std::atomic<bool> clicked{false};
    std::thread editor(
        [&]
        {
            editorThread.store(gettid());
            adapter.BeginCapture();
            adapter.EndCapture();
            clicked.store(true);
        });
    while (editorThread.load() == 0)
        std::this_thread::yield();
    ASSERT_TRUE(VelaExt::VSTPlugin::Testing::ReturnsOrFallsAsleep(clicked, editorThread.load()));
    std::thread audio([&] { learned.Play({127}); });
    audio.join();
    listener.Release();
    host.join();
    editor.join();
    adapter.DeliverOwedEvents();

    std::vector<EEvent> const expected = {EEvent::BeginCapture, EEvent::EndCapture,   EEvent::BeginCapture,
                                          EEvent::EndCapture,   EEvent::BeginCapture, EEvent::ValueChanged,
                                          EEvent::EndCapture};
    ASSERT_TRUE(listener.WaitUntilHeard(expected.size()));
    EXPECT_EQ(expected, listener.GetHeard());
    EXPECT_FALSE(adapter.IsCaptured());
}

// A listener holds a begin (of a gesture that another thread then ends), an end or a value of a
// learned parameter on a host thread while the audio thread makes 200 controller gestures, far
// past what the record holds: once free, every listener hears begins and ends in turn, every
// value inside a gesture, the last gesture ended after the controller's last value.
TEST(CParamEventsThreadsTest, TwoHundredGesturesPastAHeldBeginEndOrValueLeaveNoValueOutsideAGesture)
{
    constexpr int kGestures = 200;
    struct Case
    {
        char const* held;
        CHold hold;
        // What the test's thread does while the hold lasts, before the audio thread's gestures.
        std::function<void(CVSTParamAdapter&)> then;
        // The notifications of the two before the audio thread's.
        std::size_t before;
    };
    Case const cases[] = {
        {"a begin",
         {EEvent::BeginCapture, [](CVSTParamAdapter& adapter) { adapter.BeginCapture(); }},
         [](CVSTParamAdapter& adapter) { adapter.EndCapture(); },
         2},
        {"an end",
         {EEvent::EndCapture,
          [](CVSTParamAdapter& adapter)
          {
              adapter.BeginCapture();
              adapter.EndCapture();
          }},
         [](CVSTParamAdapter&) {},
         2},
        {"a value",
         {EEvent::ValueChanged, [](CVSTParamAdapter& adapter) { adapter.SetValue(adapter.GetInfo().GetMin()); }},
         [](CVSTParamAdapter&) {},
         1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.held);
        CLearnedParameter learned;
        ASSERT_TRUE(learned.IsReady());
        CVSTParamAdapter& adapter = learned.Adapter();
        CHeldListener listener(adapter.GetValueChangedEventProvider(), adapter.GetBeginCaptureEventProvider(),
                               adapter.GetEndCaptureEventProvider());
        std::thread host(
            [&]
            {
                listener.HoldOnThisThread(c.hold.event);
                c.hold.make(adapter);
            });
        ASSERT_TRUE(listener.WaitUntilHeld());
        c.then(adapter);
        // Each message moves the parameter: a gesture with a value.
        std::vector<int> values;
        for (int i = 0; i < kGestures; ++i)
            values.push_back(i % 2 == 0 ? 127 : 0);
        std::thread audio([&] { learned.Play(values); });
        audio.join();
        listener.Release();
        host.join();
        adapter.DeliverOwedEvents();

        std::vector<EEvent> const all = listener.GetHeard();
        ASSERT_LE(c.before + 2, all.size());
        std::vector<EEvent> const heard(all.begin() + static_cast<std::ptrdiff_t>(c.before), all.end());
        EXPECT_EQ("", FindGestureFaults(heard));
        EXPECT_EQ(EEvent::ValueChanged, heard[heard.size() - 2]);
        EXPECT_EQ(adapter.GetInfo().GetMin(), adapter.GetValue());
        // As many gestures as the record holds, less the two threads' before them.
        EXPECT_LE(CParamEvents::kCapacity / 2 - 2, std::count(heard.begin(), heard.end(), EEvent::BeginCapture));
        EXPECT_FALSE(adapter.IsCaptured());
    }
}
}
}
