#include "Vela/Audio/Plugin/CMIDILearner.h"
#include "Vela/Audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "Vela/Audio/Plugin/CInputMIDICCSetting.h"
#include "Vela/Audio/Plugin/CMIDICCMessage.h"
#include "Vela/Core/CCapture.h"

#include "CEventLog.h"
#include "CManualTimerProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;

void Receive(CMIDICCMessage& message, int channel, int number, int value)
{
    CMIDICCMessage batch;
    batch.Write(channel, number, value);
    message.Set(batch, true);
}

// The messages that a learner follows and the setting that it assigns, unassigned.
class CMIDILearnerTest : public testing::Test
{
protected:
    // A control change arrives and the setting stays unassigned.
    void ExpectAChangeLeavesTheSettingUntouched()
    {
        Receive(message, 5, 7, 100);
        EXPECT_EQ(0, setting.GetNumber());
        EXPECT_EQ(0, setting.GetChannel());
    }

    CMIDICCMessage message;
    CInputMIDICCSetting setting;
};

TEST_F(CMIDILearnerTest, DisabledLearnerLeavesTheSettingUntouched)
{
    CMIDILearner learner(message, setting, false);
    ExpectAChangeLeavesTheSettingUntouched();
}

TEST_F(CMIDILearnerTest, EnabledLearnerTakesNumberThenChannelOfEveryChange)
{
    CMIDILearner learner(message, setting, false);
    CEventLog log;
    log.Listen(setting.GetChangedEventProvider(), "setting",
               [&] {
                   return setting.GetNumber() == 7 ? (setting.GetChannel() == 5 ? "number and channel" : "number")
                                                   : "other";
               });
    log.Listen(learner.GetEnableChangedEventProvider(), "enabled");

    learner.SetEnabled(true);
    learner.SetEnabled(true);
    EXPECT_TRUE(learner.IsEnabled());
    Receive(message, 5, 7, 100);
    std::vector<std::string> const expected = {"enabled", "setting number", "setting number and channel"};
    EXPECT_EQ(expected, log.GetEntries());

    // Learning stays on: the next control change moves the assignment again.
    Receive(message, 16, 9, 100);
    EXPECT_EQ(9, setting.GetNumber());
    EXPECT_EQ(16, setting.GetChannel());
}

// Each controller learnt is one edit gesture around both writes, whose end (the editor's undo
// step) sees the whole assignment; a disabled learner begins none.
TEST_F(CMIDILearnerTest, EachControllerLearntIsOneGestureAroundBothWrites)
{
    Vela::Core::CCapture gesture;
    CMIDILearner learner(message, setting, false, &gesture);
    CEventLog log;
    log.Listen(gesture.GetBeginCaptureEventProvider(), "begin");
    log.Listen(setting.GetChangedEventProvider(), "setting",
               [&] { return gesture.IsCaptured() ? "in the gesture" : "outside"; });
    log.Listen(gesture.GetEndCaptureEventProvider(), "end",
               [&] { return std::to_string(setting.GetChannel()) + "/" + std::to_string(setting.GetNumber()); });

    Receive(message, 5, 7, 100);
    EXPECT_TRUE(log.GetEntries().empty());
    learner.SetEnabled(true);
    Receive(message, 5, 7, 100);
    std::vector<std::string> const expected = {"begin", "setting in the gesture", "setting in the gesture", "end 5/7"};
    EXPECT_EQ(expected, log.GetEntries());
}

// A learner writes channel and number only: whether the setting follows MIDI is its owner's
// (the control's menu, the set-up window's box) to say, whichever way it was.
TEST_F(CMIDILearnerTest, ALearnerLeavesTheSettingsMIDISwitchAsItIs)
{
    for (bool const midiOn : {false, true})
    {
        SCOPED_TRACE(midiOn ? "on" : "off");
        CInputMIDICCSetting target;
        target.SetMIDIEnabled(midiOn);
        CMIDILearner learner(message, target, true);
        CEventLog log;
        log.Listen(target.GetChangedEventProvider(), "setting",
                   [&]
                   {
                       return std::to_string(target.GetChannel()) + "/" + std::to_string(target.GetNumber()) +
                              (target.IsMIDIEnabled() ? " on" : " off");
                   });
        Receive(message, 5, 7, 100);
        std::string const state = midiOn ? " on" : " off";
        EXPECT_EQ((std::vector<std::string>{"setting 0/7" + state, "setting 5/7" + state}), log.GetEntries());
    }
}

TEST_F(CMIDILearnerTest, LearnerOverAProxyLearnsOnTheTimerTick)
{
    CManualTimerProvider timers;
    CConstMIDICCMessageTimerProxy proxy(message, timers);
    CMIDILearner learner(proxy, setting, true);

    Receive(message, 2, 10, 1);
    Receive(message, 3, 11, 1);
    EXPECT_EQ(0, setting.GetNumber());
    timers.Tick();
    EXPECT_EQ(11, setting.GetNumber());
    EXPECT_EQ(3, setting.GetChannel());
}

TEST_F(CMIDILearnerTest, DestroyedLearnerStopsListening)
{
    {
        CMIDILearner learner(message, setting, true);
    }
    ExpectAChangeLeavesTheSettingUntouched();
}
}
}
