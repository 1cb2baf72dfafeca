/*
 * Drives the engine's mapping between MIDI control changes and parameters, in both directions,
 * through a fake host. Incoming events are built byte by byte and given to ApplyMIDIInputEvent,
 * which moves the parameters whose settings match and fills a record with what arrived. Outgoing
 * ones start from the filter's extra values and are either asked for one at a time or collected
 * from the host after a block. The fixture switches every setting off, so a test enables just the
 * ones it is about.
 */
#include "CBlockRoadFakes.h"
#include "CEventLog.h"

#include "Vela/Audio/MIDI/MIDIEventAccessors.h"
#include "Vela/Audio/Plugin/CMIDICCMessage.h"
#include "Vela/Audio/Plugin/CMIDILearner.h"
#include "Vela/DataModel/Objects/ParamValueCurves.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::MIDI;
using namespace Vela::Audio::Plugin;
using namespace Vela::Testing;

// The status byte holds the message type in its high half and the channel, counted from 0, in its
// low half: 0xB4 is a control change on channel 5 as the settings count it.
CMIDIEvent MakeEvent(unsigned char status, unsigned char data1, unsigned char data2)
{
    CMIDIEvent event;
    event.GetData()[0] = status;
    event.GetData()[1] = data1;
    event.GetData()[2] = data2;
    return event;
}

// Channels count from 1 here; 0 matches any channel on an input and goes out as channel 16 on an
// output. The curve is linear throughout, so expected values are plain proportions between min and
// max.
void Configure(IMIDICCSetting& setting, bool enabled, int type, int channel, int number, double min, double max)
{
    setting.SetMIDIEnabled(enabled);
    setting.SetType(type);
    setting.SetChannel(channel);
    setting.SetNumber(number);
    setting.SetCurve(Vela::DataModel::Objects::kParamValueCurveLinear);
    setting.SetMin(min);
    setting.SetMax(max);
}

// Four filter parameters behind "Bypass" and two extra parameters, every MIDI setting off.
class CAudioPluginInternalsBaseMIDITest : public ::testing::Test
{
protected:
    CAudioPluginInternalsBaseMIDITest()
        : filter(new CRoadFilter(4, 2, false))
        , host(filter)
    {
        for (int i = 0; i < Inputs().GetCount(); ++i)
            Configure(Inputs().GetAt(i), false, 0, 0, 0, 0.0, 100.0);
        for (int i = 0; i < Outputs().GetCount(); ++i)
            Configure(Outputs().GetAt(i), false, 0, 1, 0, 0.0, 1.0);
    }

    // Setting i belongs to host.Input(i), with "Bypass" at 0 and the filter's own parameters from
    // 1 to 4.
    Vela::Containers::IVector<IMIDICCSetting>& Inputs() { return host.engine->GetMIDIController().GetInputSettings(); }
    Vela::Containers::IVector<IMIDICCSetting>& Outputs()
    {
        return host.engine->GetMIDIController().GetOutputSettings();
    }

    // Must stay declared before host: members are initialized in declaration order, and host is
    // built from this pointer.
    CRoadFilter* filter;
    CFakeHostWrapper host;
    CMIDICCMessage record;
};

TEST_F(CAudioPluginInternalsBaseMIDITest, Channel5CC7MovesEveryMatchingParameterThroughAWholeGesture)
{
    Configure(Inputs().GetAt(3), true, Vela::Audio::Plugin::kMIDICCSettingTypeCC, 0, 7, 0.0, 100.0);
    // Channel 5 meets the 4 in 0xB4, and the full value 127 lands on the upper limit: 20 + 60 x
    // 127 / 127 = 80.
    Configure(Inputs().GetAt(4), true, Vela::Audio::Plugin::kMIDICCSettingTypeCC, 5, 7, 20.0, 80.0);
    // Passed over: another channel, another number, another message type.
    Configure(Inputs().GetAt(0), true, Vela::Audio::Plugin::kMIDICCSettingTypeCC, 6, 7, 0.0, 1.0);
    Configure(Inputs().GetAt(1), true, Vela::Audio::Plugin::kMIDICCSettingTypeCC, 5, 8, 0.0, 100.0);
    Configure(Inputs().GetAt(2), true, Vela::Audio::Plugin::kMIDICCSettingTypeNoteOnOff, 5, 7, 0.0, 100.0);
    CEventLog log;
    Vela::DataModel::Objects::CMTCaptureParam& param = host.Input(3);
    // All three listeners write to one log, so it shows the order across events: the value has to
    // change inside the gesture.
    log.Listen(param.GetBeginCaptureEventProvider(), "begin");
    log.Listen(param.GetValueChangedEventProvider(), "value", [&] { return std::to_string(param.GetValue()); });
    log.Listen(param.GetEndCaptureEventProvider(), "end");

    EXPECT_TRUE(host.engine->ApplyMIDIInputEvent(MakeEvent(0xB4, 7, 127), record));

    EXPECT_EQ((std::vector<std::string>{"begin", "value 100.000000", "end"}), log.GetEntries());
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_EQ(80.0, host.Input(4).GetValue());
    for (int i : {0, 1, 2})
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(host.engine->GetInputParamsInfo().GetAt(i).GetDefault(), host.Input(i).GetValue());
    }
    EXPECT_EQ(5, record.GetChannel());
    EXPECT_EQ(7, record.GetNumber());
    EXPECT_EQ(127, record.GetValue());
}

// While its learner is on, a setting takes each control change before the engine maps it, so
// that the change that teaches a controller moves the parameter; the setting tells of it once,
// when the learner takes the message (or stops learning), on the learner's thread.
TEST_F(CAudioPluginInternalsBaseMIDITest, ALearningSettingTakesEachControlChangeBeforeTheEngineMapsIt)
{
    Configure(Inputs().GetAt(3), true, Vela::Audio::Plugin::kMIDICCSettingTypeCC, 0, 7, 0.0, 100.0);
    IMIDICCSetting& setting = Inputs().GetAt(3);
    IMIDICCMessage& message = host.engine->GetMIDIController().GetCCMessage();
    CEventLog log;
    log.Listen(setting.GetChangedEventProvider(), "setting",
               [&] { return std::to_string(setting.GetChannel()) + "/" + std::to_string(setting.GetNumber()); });
    // Sends one control change and returns where parameter 3 stands afterwards, moved or not.
    auto const receive = [&](unsigned char status, unsigned char number, unsigned char value)
    {
        EXPECT_TRUE(host.engine->ApplyMIDIInputEvent(MakeEvent(status, number, value), record));
        return host.Input(3).GetValue();
    };
    {
        CMIDILearner learner(message, setting, true);
        // The setting still asks for controller 7, so controller 9 can reach 100 only if the
        // setting learnt it first.
        EXPECT_EQ(100.0, receive(0xB4, 9, 127));
        EXPECT_TRUE(log.GetEntries().empty());
        // Plays the part of the later delivery to the learner; until then the setting has changed
        // without telling anyone.
        message.Set(record, true);
        EXPECT_EQ((std::vector<std::string>{"setting 5/9"}), log.GetEntries());
        // Learnt and left unannounced when learning stops: the stop tells.
        EXPECT_EQ(0.0, receive(0xB0, 11, 0));
        learner.SetEnabled(false);
        EXPECT_EQ((std::vector<std::string>{"setting 5/9", "setting 1/11"}), log.GetEntries());
        // With learning off the setting keeps 1/11, so its old controller 7 no longer counts: a
        // match would have given 100.
        EXPECT_EQ(0.0, receive(0xB0, 7, 127));
        EXPECT_EQ(11, setting.GetNumber());
        learner.SetEnabled(true);
        EXPECT_EQ(100.0, receive(0xB2, 12, 127));
        EXPECT_EQ(3, setting.GetChannel());
    }
    // The learner went: its last controller told, nothing learnt since.
    EXPECT_EQ((std::vector<std::string>{"setting 5/9", "setting 1/11", "setting 3/12"}), log.GetEntries());
    // Value 0 would pull the parameter down to 0 if it matched, so the 100 left from before shows
    // that it did not.
    EXPECT_EQ(100.0, receive(0xB2, 13, 0));
    EXPECT_EQ(12, setting.GetNumber());
}

TEST_F(CAudioPluginInternalsBaseMIDITest, AGestureThatTheGUIHoldsStaysOpen)
{
    Configure(Inputs().GetAt(3), true, Vela::Audio::Plugin::kMIDICCSettingTypeCC, 0, 7, 0.0, 100.0);
    Vela::DataModel::Objects::CMTCaptureParam& param = host.Input(3);
    // The gesture is opened before the event arrives, so the engine finds it already open and must
    // not close what it did not begin.
    param.BeginCapture();
    CEventLog log;
    log.Listen(param.GetEndCaptureEventProvider(), "end");

    EXPECT_TRUE(host.engine->ApplyMIDIInputEvent(MakeEvent(0xB4, 7, 127), record));

    EXPECT_EQ(100.0, param.GetValue());
    EXPECT_TRUE(param.IsCaptured());
    EXPECT_TRUE(log.GetEntries().empty());
}

TEST_F(CAudioPluginInternalsBaseMIDITest, AControlChangeThatMatchesNothingStillFillsTheRecord)
{
    // True means that a control change was taken in, not that a parameter moved: every setting is
    // off here.
    EXPECT_TRUE(host.engine->ApplyMIDIInputEvent(MakeEvent(0xB0, 1, 0), record));
    EXPECT_EQ(1, record.GetChannel());
    EXPECT_EQ(1, record.GetNumber());
    EXPECT_EQ(0, record.GetValue());
}

TEST_F(CAudioPluginInternalsBaseMIDITest, OtherMessagesMoveNothingAndLeaveTheRecord)
{
    Configure(Inputs().GetAt(3), true, Vela::Audio::Plugin::kMIDICCSettingTypeCC, 0, 7, 0.0, 100.0);
    // Nines that no event below carries, so a record that was written to would show.
    record.Write(9, 9, 9);
    // Note on, note off, program change and pitch bend, all on channel 5. The setting takes any
    // channel and the first data byte is its number 7, so only the message type keeps them out.
    for (unsigned char const status : {0x94, 0x84, 0xC4, 0xE4})
    {
        SCOPED_TRACE(static_cast<int>(status));
        EXPECT_FALSE(host.engine->ApplyMIDIInputEvent(MakeEvent(status, 7, 127), record));
        EXPECT_EQ(0.0, host.Input(3).GetValue());
        EXPECT_EQ(9, record.GetChannel());
    }
}

TEST(CAudioPluginInternalsBaseMIDIConnectTest, NoControlChangeIsTakenBeforeConnect)
{
    // The false leaves the host unconnected, unlike the fixture's. The record then keeps channel
    // 0, which no received message can give, as those run from 1 to 16.
    CFakeHostWrapper host(new CRoadFilter(1, 0, false), false);
    CMIDICCMessage record;
    EXPECT_FALSE(host.engine->ApplyMIDIInputEvent(MakeEvent(0xB0, 7, 1), record));
    EXPECT_EQ(0, record.GetChannel());
}

TEST_F(CAudioPluginInternalsBaseMIDITest, OutgoingValuesRoundToTheNearestStepAndStopAt127)
{
    Configure(Outputs().GetAt(1), true, 0, 3, 74, 0.0, 1.0);
    struct Case
    {
        double value;
        int cc;
    };
    // Scaled by 127, 0.5 gives 63.5 and rounds up to 64, 0.996 gives 126.49 and 0.997 gives
    // 126.62. The order matters: an unchanged 7-bit value builds no event, so 0.0 has to stand
    // between the two cases that end at 127.
    Case const cases[] = {{0.5, 64}, {0.996, 126}, {0.997, 127}, {0.0, 0}, {1.0, 127}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.value);
        filter->SetExtraValue(1, c.value);
        CMIDIEvent event;
        ASSERT_TRUE(host.engine->MakeMIDIOutputEvent(1, event));
        EXPECT_EQ(kMIDIMessageControlChange, GetMIDIMessageType(event));
        // The accessor counts channels from 0, so the setting's channel 3 reads as 2.
        EXPECT_EQ(2, GetMIDIChannel(event));
        EXPECT_EQ(74, GetMIDIData1(event));
        EXPECT_EQ(c.cc, GetMIDIData2(event));
        EXPECT_EQ(0.0, event.GetTime());
    }
}

TEST_F(CAudioPluginInternalsBaseMIDITest, AnOutgoingValueGoesOutOnceUntilItChangesOrTheEngineInitializes)
{
    Configure(Outputs().GetAt(0), true, 0, 0, 1, 0.0, 1.0);
    filter->SetExtraValue(0, 0.5);
    CMIDIEvent event;
    ASSERT_TRUE(host.engine->MakeMIDIOutputEvent(0, event));
    EXPECT_EQ(15, GetMIDIChannel(event)) << "channel 0 goes out on channel 16";
    EXPECT_FALSE(host.engine->MakeMIDIOutputEvent(0, event));
    // 0.501 x 127 = 63.6 rounds to 64, just as 0.5 did: the comparison is made on the value sent,
    // not on the parameter.
    filter->SetExtraValue(0, 0.501);
    EXPECT_FALSE(host.engine->MakeMIDIOutputEvent(0, event)) << "the same 7-bit value";

    Vela::Audio::DSP::CProcessSetup setup;
    setup.maxBlockSize = 512;
    // Initializing forgets what was last sent, so the same value goes out again.
    host.engine->Initialize(setup, 44100.0);
    EXPECT_TRUE(host.engine->MakeMIDIOutputEvent(0, event));
}

TEST_F(CAudioPluginInternalsBaseMIDITest, DisabledOrUnknownOutputsBuildNothing)
{
    CMIDIEvent event;
    // Output 1 exists but is off; -1 and 2 lie just outside the two outputs.
    for (int const index : {1, -1, 2})
    {
        SCOPED_TRACE(index);
        EXPECT_FALSE(host.engine->MakeMIDIOutputEvent(index, event));
    }
}

TEST_F(CAudioPluginInternalsBaseMIDITest, TheOutputsUpdateAfterABlockSendsTheChangedExtras)
{
    Configure(Outputs().GetAt(0), true, 0, 1, 10, 0.0, 1.0);
    Configure(Outputs().GetAt(1), true, 0, 1, 11, 0.0, 1.0);
    filter->SetExtraValue(1, 1.0);
    host.RunBlock(100);
    // Both go out although only extra 1 was set, since neither has been sent before.
    ASSERT_EQ(2, host.sentCount);
    EXPECT_EQ(10, GetMIDIData1(host.sent[0]));
    EXPECT_EQ(127, GetMIDIData2(host.sent[1]));
    EXPECT_EQ(1.0, host.extras.GetItem(1).GetValue());

    filter->SetExtraValue(0, 1.0);
    // Nine blocks make 900 samples, enough to pass the 882 between refreshes, where eight would
    // make only 800. Extra 1 has not changed, so one event is expected.
    for (int block = 0; block < 9; ++block)
        host.RunBlock(100);
    ASSERT_EQ(1, host.sentCount) << "the next refresh, 882 samples on";
    EXPECT_EQ(10, GetMIDIData1(host.sent[0]));
}
}
}
