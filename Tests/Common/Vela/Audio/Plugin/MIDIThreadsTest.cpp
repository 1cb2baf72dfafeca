#include "Vela/Audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "Vela/Audio/Plugin/CInputMIDICCSetting.h"
#include "Vela/Audio/Plugin/CMIDICCMessage.h"
#include "Vela/Audio/Plugin/CMIDILearner.h"
#include "Vela/Audio/Plugin/MIDICCSettingsLists.h"
#include "Vela/Audio/Plugin/ParamNormalization.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include "CEventLog.h"
#include "CManualTimerProvider.h"
#include "Support/ThreadInvokerProbes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using namespace Vela::DataModel::Objects;

constexpr int kRounds = 2000;

// Two complete assignments that a writer alternates between.
void Fill(CMIDICCSettings& list, int channel, double min, double max)
{
    for (int i = 0; i < list.GetCount(); ++i)
    {
        list.GetAt(i).SetChannel(channel);
        list.GetAt(i).SetMIDIEnabled(true);
        list.GetAt(i).SetMin(min);
        list.GetAt(i).SetMax(max);
    }
}

// The audio thread maps MIDI through the engine's settings while the GUI copies edited
// settings into them: every value read is one that a writer stored.
TEST(MIDIThreadsTest, AudioThreadReadsSettingsWhileTheGUICopiesIntoThem)
{
    CMIDICCSettings first(4);
    CMIDICCSettings second(4);
    Fill(first, 1, 0.0, 10.0);
    Fill(second, 2, 10.0, 0.0);
    CInputMIDICCSettings engine(4);
    CopyMIDICCSettings(first, engine);
    CParamInfo const param(kParamTypeReal, "Rate", nullptr, nullptr, nullptr, nullptr, 0.0, 10.0, 0.0);

    std::atomic<bool> stop(false);
    std::thread gui(
        [&]
        {
            for (int round = 0; round < kRounds; ++round)
                CopyMIDICCSettings(round % 2 == 0 ? second : first, engine);
            stop = true;
        });
    int strays = 0;
    for (int round = 0; round < kRounds * 4 && !stop; ++round)
    {
        IMIDICCSetting const& setting = engine.GetAt(round % 4);
        int const channel = setting.GetChannel();
        double const min = setting.GetMin();
        double const value = NormalizedToParamValue(param, setting, 1.0);
        strays += (channel != 1 && channel != 2) || (min != 0.0 && min != 10.0) || (value != 0.0 && value != 10.0);
    }
    gui.join();
    EXPECT_EQ(0, strays);
}

// The wrapper publishes batches on the audio thread while a proxy's timer delivers them and
// a learner writes the learned assignment, which the GUI reads.
TEST(MIDIThreadsTest, LearnerOverAProxyFollowsBatchesFromTheAudioThread)
{
    CMIDICCMessage message;
    CManualTimerProvider timers;
    CConstMIDICCMessageTimerProxy proxy(message, timers);
    CInputMIDICCSetting setting;
    CMIDILearner learner(proxy, setting, true);
    CEventLog log;
    log.Listen(proxy.GetChangedEventProvider(), "changed");

    std::atomic<bool> stop(false);
    std::thread audio(
        [&]
        {
            CMIDICCMessage batch;
            for (int round = 0; round < kRounds; ++round)
            {
                batch.Write(1 + round % 16, round % 128, 64);
                message.Set(batch, true);
            }
            stop = true;
        });
    std::thread timer(
        [&]
        {
            while (!stop)
                timers.Tick();
        });
    int strays = 0;
    while (!stop)
        strays += setting.GetChannel() < 0 || setting.GetChannel() > 16 || setting.GetNumber() > 127;
    audio.join();
    timer.join();
    timers.Tick();

    EXPECT_EQ(0, strays);
    EXPECT_FALSE(log.GetEntries().empty());
    int const last = kRounds - 1;
    EXPECT_EQ(last % 128, setting.GetNumber());
    EXPECT_EQ(1 + last % 16, setting.GetChannel());
}

// Holds the notifying thread inside its call until the test lets it go.
class CGateListener : public Vela::Core::INotify
{
public:
    void OnNotify() override
    {
        entered.store(true);
        while (!released.load())
            std::this_thread::yield();
    }

    std::atomic<bool> entered{false};
    std::atomic<bool> released{false};
};

// The audio thread publishes a batch's control change while another thread's notification of
// the message runs (a value set on the GUI thread, its listener slow): the audio thread returns
// at once with the values stored, and waits for no one.
TEST(MIDIThreadsTest, TheAudioThreadsBatchNeverWaitsForAnotherThreadsNotification)
{
    // The message goes first: it never touches its listeners as it goes.
    CGateListener gate;
    CMIDICCMessage message;
    message.GetReceivedEventProvider().AddListener(&gate);
    std::thread other([&] { message.SetValue(5); });
    while (!gate.entered.load())
        std::this_thread::yield();

    CMIDICCMessage batch;
    batch.Write(2, 7, 100);
    std::future<void> published = std::async(std::launch::async, [&] { message.Set(batch, true); });
    EXPECT_EQ(std::future_status::ready, published.wait_for(Vela::Testing::kThreadWaitLimit));
    gate.released.store(true);
    other.join();
    published.wait();
    EXPECT_EQ(2, message.GetChannel());
    EXPECT_EQ(7, message.GetNumber());
    EXPECT_EQ(100, message.GetValue());
}
}
}
