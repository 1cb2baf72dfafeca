/*
 * Checks what a VST2 plug-in gets from the audio processor beside the audio: MIDI events and the
 * time record. A test fills an event list or a fake transport, processes blocks, and then reads
 * the calls the fake plug-in recorded or the processor's time record. The processor compares a
 * block's transport with the one before, so the order of blocks within a test matters. The
 * fixture's Process also reports whether a block allocated, and the tests assert that along with
 * their own subject.
 */
#include "Vela/Audio/VSTHost/CVSTAudioProcessor.h"

#include "AudioProcessorTestSupport.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Support/CAllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::VSTHost::Testing;
using namespace Platform::VST2;
using Vela::Testing::CAllocationCounter;

// The flags that are set even when the host passes no transport; the tests add the transport's own
// flags on top of them.
constexpr VstInt32 kDefaultFlags = kVstNanosValid | kVstPpqPosValid | kVstBarsValid;

// A stereo plug-in that asks for the host's time information, set up for blocks of 64.
class CVSTAudioProcessorEventsTest : public testing::Test
{
protected:
    // Initialize sends set-up calls of its own, so they are cleared here and a test counts just
    // what its blocks cause. The buffers hold 3000 samples, the longest block that these tests
    // process.
    CVSTAudioProcessorEventsTest()
        : m_Hosted(Script(2, 2, 0, {"receiveTimeInfo"}))
        , m_In(2, 3000)
        , m_Out(2, 3000)
    {
        m_Hosted.Initialize(64, 2, 2, 48000.0);
        m_Hosted.Fake().ClearCalls();
    }

    // Processes count samples; true when it allocated nothing.
    bool Process(int count, CMIDIEventList const* events = nullptr, CFakeTransport const* transport = nullptr)
    {
        // The counter starts before the context is built, so neither that nor the processing may
        // allocate if the result is to be true.
        CAllocationCounter counter;
        m_Hosted.Processor().Process(Context(&m_In, &m_Out, count, events, transport));
        return counter.GetCount() == 0;
    }

    // Returns a reference to the processor's own record, not a copy, so it shows the state after
    // the latest block. The tests call it after Process.
    VstTimeInfo const& Time() { return *m_Hosted.Processor().GetTimeInfo(); }

    CHostedEffect m_Hosted;
    CAudioChannels m_In;
    CAudioChannels m_Out;
};

TEST_F(CVSTAudioProcessorEventsTest, MIDIEventsReachThePluginWithTruncatedFrames)
{
    // The first position becomes frame 31, not 32, because the fraction is dropped rather than
    // rounded. The second argument of Add is the message length in bytes.
    CMIDIEventList events;
    events.Add(31.7);
    events.Add(0.0, 2);
    events.Add(-4.0); // before the block: at its start
    ASSERT_TRUE(Process(64, &events));
    EXPECT_EQ(1, m_Hosted.Fake().CountCalls(Kind::Dispatcher, effProcessEvents));
    std::vector<VstMidiEvent> const& received = m_Hosted.Fake().GetMIDIEvents();
    ASSERT_EQ(3u, received.size());
    EXPECT_EQ(kVstMidiType, received[0].type);
    EXPECT_EQ(static_cast<VstInt32>(sizeof(VstMidiEvent)), received[0].byteSize);
    EXPECT_EQ(31, received[0].deltaFrames);
    EXPECT_EQ(0, received[0].flags);
    EXPECT_EQ(static_cast<char>(0x90), received[0].midiData[0]);
    EXPECT_EQ(0x7f, received[0].midiData[2]);
    EXPECT_EQ(0, received[1].midiData[2]) << "a two-byte message leaves the third byte 0";
    EXPECT_EQ(0, received[2].deltaFrames);
    // The record follows the process call that the events belong to.
    EXPECT_EQ(Kind::ProcessReplacing, m_Hosted.Fake().GetCalls().back().m_Kind);
}

TEST_F(CVSTAudioProcessorEventsTest, NoEventsSendNoEventCall)
{
    // An empty list and a null list are two separate ways of having no events. Both must leave out
    // the event call, and both blocks must still reach the plug-in.
    CMIDIEventList const empty;
    ASSERT_TRUE(Process(64, &empty));
    ASSERT_TRUE(Process(64));
    EXPECT_EQ(0, m_Hosted.Fake().CountCalls(Kind::Dispatcher, effProcessEvents));
    EXPECT_EQ(2, m_Hosted.Fake().CountCalls(Kind::ProcessReplacing));
}

TEST_F(CVSTAudioProcessorEventsTest, LongMessagesAreSkippedAndTheListIsCapped)
{
    // The two unusable lengths go in first. A front event at frame 3 therefore shows that they
    // were dropped, and a full count of kMaxEvents shows that they took no place in the list.
    CMIDIEventList events;
    events.Add(1.0, 6); // a SysEx-sized message would run past midiData
    events.Add(2.0, -1);
    for (int i = 0; i < 3000; ++i)
        events.Add(3.0);
    ASSERT_TRUE(Process(64, &events));
    EXPECT_EQ(1, m_Hosted.Fake().CountCalls(Kind::Dispatcher, effProcessEvents));
    std::vector<VstMidiEvent> const& received = m_Hosted.Fake().GetMIDIEvents();
    ASSERT_EQ(static_cast<std::size_t>(CVSTAudioProcessor::kMaxEvents), received.size());
    EXPECT_EQ(3, received.front().deltaFrames);
}

TEST_F(CVSTAudioProcessorEventsTest, EventsGoWithThePieceTheyFallInto)
{
    // With a block size of 0 the processor works in pieces of 1024 samples, so 3000 samples run as
    // 1024, 1024 and 952. Initialize sends calls again, which is why the record is cleared once
    // more below.
    m_Hosted.Initialize(0, 2, 2);
    CMIDIEventList events;
    events.Add(10.0);
    events.Add(1500.5);
    events.Add(2999.0);
    events.Add(5000.0); // after the block: at its end
    m_Hosted.Fake().ClearCalls();
    ASSERT_TRUE(Process(3000, &events));
    // Process calls are written as -1 among the opcodes, so a single list shows that the events of
    // a piece arrive just before its audio.
    std::vector<VstInt32> order;
    for (CFakeVSTEffect::SCall const& call : m_Hosted.Fake().GetCalls())
        order.push_back(call.m_Kind == Kind::ProcessReplacing ? -1 : call.m_Opcode);
    EXPECT_EQ((std::vector<VstInt32>{effProcessEvents, -1, effProcessEvents, -1, effProcessEvents, -1}), order);
    // Frames count from the start of the piece. The event at 1500.5 lands at 1500 - 1024 = 476 in
    // the second piece, and the one at 5000 is first pulled back to 2999, which is 951 in the
    // third.
    std::vector<VstInt32> frames;
    for (VstMidiEvent const& event : m_Hosted.Fake().GetMIDIEvents())
        frames.push_back(event.deltaFrames);
    EXPECT_EQ((std::vector<VstInt32>{10, 1500 - 1024, 2999 - 2048, 2999 - 2048}), frames);
}

TEST_F(CVSTAudioProcessorEventsTest, TimeInformationFollowsTheTransport)
{
    // The tempo of 120 and the time signature of 3/8 expected below are not set here: they are the
    // fake transport's initial values, and they differ from the processor's defaults of 100 and
    // 4/4.
    CFakeTransport transport;
    transport.m_SamplePosition = 96000;
    transport.m_PPQ = 8.5;
    transport.m_BarStart = 7.5;
    transport.m_Cycle = true;
    transport.m_CycleStart = 4.0;
    transport.m_CycleEnd = 12.0;
    transport.m_FrameRate = 2;
    transport.m_SMPTEOffset = 1.5;
    ASSERT_TRUE(Process(64, nullptr, &transport));
    VstTimeInfo const& time = Time();
    EXPECT_EQ(96000.0, time.samplePos);
    EXPECT_EQ(48000.0, time.sampleRate);
    EXPECT_EQ(120.0, time.tempo);
    EXPECT_EQ(3, time.timeSigNumerator);
    EXPECT_EQ(8, time.timeSigDenominator);
    EXPECT_EQ(8.5, time.ppqPos);
    EXPECT_EQ(7.5, time.barStartPos);
    EXPECT_EQ(4.0, time.cycleStartPos);
    EXPECT_EQ(12.0, time.cycleEndPos);
    EXPECT_EQ(kVstSmpte25fps, time.smpteFrameRate);
    // The offset is given in frames and reported in eightieths of a frame: 1.5 x 80 = 120.
    EXPECT_EQ(120, time.smpteOffset);
    EXPECT_GT(time.nanoSeconds, 0.0);
    // The flags are compared as a whole, so a stray playing, recording or changed flag would fail
    // here too.
    EXPECT_EQ(kDefaultFlags | kVstTempoValid | kVstTimeSigValid | kVstTransportCycleActive | kVstCyclePosValid |
                  kVstSmpteValid,
              time.flags);

    // The cycle ends: its flags go, its positions stay.
    transport.m_Cycle = false;
    ASSERT_TRUE(Process(64, nullptr, &transport));
    EXPECT_EQ(0, Time().flags & (kVstTransportCycleActive | kVstCyclePosValid));
    EXPECT_EQ(12.0, Time().cycleEndPos);
}

TEST_F(CVSTAudioProcessorEventsTest, UnknownTempoAndTimeSignatureTakeTheDefaultsWithoutTheirFlags)
{
    CFakeTransport transport;
    transport.m_Tempo = 0.0;
    transport.m_Numerator = 0;
    transport.m_Denominator = 0;
    transport.m_Playing = true;
    transport.m_Recording = true;
    // Play, record and the frame rate are usable, to show that an unknown tempo or time signature
    // takes away its own flag and no other.
    transport.m_FrameRate = 10;
    ASSERT_TRUE(Process(64, nullptr, &transport));
    EXPECT_EQ(100.0, Time().tempo);
    EXPECT_EQ(4, Time().timeSigNumerator);
    EXPECT_EQ(4, Time().timeSigDenominator);
    EXPECT_EQ(0, Time().flags & (kVstTempoValid | kVstTimeSigValid));
    EXPECT_EQ(kVstTransportPlaying | kVstTransportRecording | kVstSmpteValid,
              Time().flags & (kVstTransportPlaying | kVstTransportRecording | kVstSmpteValid));
    transport.m_Numerator = 5;
    ASSERT_TRUE(Process(64, nullptr, &transport));
    EXPECT_EQ(4, Time().timeSigNumerator) << "a denominator of 0 is no time signature either";
}

TEST_F(CVSTAudioProcessorEventsTest, TransportChangedOnlyWhenPlayOrRecordChanges)
{
    CFakeTransport transport;
    struct Step
    {
        bool playing;
        bool recording;
        bool changed;
    };
    // A row's expected change depends on the row before it. The first row expects none, so a new
    // processor counts as stopped, and the last row turns play and record off together, which is a
    // single change.
    Step const steps[] = {
        {false, false, false}, {true, false, true}, {true, false, false},
        {true, true, true},    {true, true, false}, {false, false, true},
    };
    int block = 0;
    for (Step const& step : steps)
    {
        SCOPED_TRACE(block++);
        transport.m_Playing = step.playing;
        transport.m_Recording = step.recording;
        ASSERT_TRUE(Process(64, nullptr, &transport));
        EXPECT_EQ(step.changed, (Time().flags & kVstTransportChanged) != 0);
        EXPECT_EQ(step.playing, (Time().flags & kVstTransportPlaying) != 0);
        EXPECT_EQ(step.recording, (Time().flags & kVstTransportRecording) != 0);
    }
}

TEST_F(CVSTAudioProcessorEventsTest, FrameRateCodesMapOntoTheVSTRates)
{
    struct Case
    {
        int code;
        VstInt32 rate;
        bool valid;
    };
    // One processor runs through all rows, so code 11 after code 10 also shows that the earlier
    // rate is reset to 0 and not left standing. The flag must be checked as well as the rate,
    // because VST2 numbers 24 fps as 0, the same value that stands for no rate here.
    Case const cases[] = {
        {0, 0, false},
        {1, kVstSmpte24fps, true},
        {2, kVstSmpte25fps, true},
        {3, kVstSmpte2997fps, true},
        {4, kVstSmpte2997dfps, true},
        {5, kVstSmpte30fps, true},
        {6, kVstSmpte30dfps, true},
        {7, kVstSmpte239fps, true},
        {8, kVstSmpte249fps, true},
        {9, kVstSmpte599fps, true},
        {10, kVstSmpte60fps, true},
        {11, 0, false}, // outside the table: as none
        {-3, 0, false},
    };
    CFakeTransport transport;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.code);
        transport.m_FrameRate = c.code;
        ASSERT_TRUE(Process(64, nullptr, &transport));
        EXPECT_EQ(c.rate, Time().smpteFrameRate);
        EXPECT_EQ(c.valid, (Time().flags & kVstSmpteValid) != 0);
    }
}

TEST_F(CVSTAudioProcessorEventsTest, WithoutTransportTheRecordIsTheDefaultOne)
{
    // The first block leaves a playing state and a position behind, which the block without a
    // transport must wipe. Its flags equal the defaults exactly, so even the stop from playing is
    // not reported as a change. The sample rate stays at 48000 because it comes from Initialize.
    CFakeTransport transport;
    transport.m_Playing = true;
    transport.m_SamplePosition = 512;
    ASSERT_TRUE(Process(64, nullptr, &transport));
    ASSERT_TRUE(Process(64));
    EXPECT_EQ(kDefaultFlags, Time().flags);
    EXPECT_EQ(0.0, Time().samplePos);
    EXPECT_EQ(100.0, Time().tempo);
    EXPECT_EQ(4, Time().timeSigNumerator);
    EXPECT_EQ(48000.0, Time().sampleRate);
}

TEST_F(CVSTAudioProcessorEventsTest, APluginThatAsksForTheTimeGetsItFromTheNextBlockOn)
{
    // Unlike the fixture's, this plug-in does not answer "receiveTimeInfo".
    CHostedEffect hosted(Script(2, 2));
    std::vector<double> positions;
    // Room is reserved up front because the callback appends while allocations are being counted.
    positions.reserve(4);
    hosted.Fake().GetScript().m_OnProcess = [&positions](CFakeVSTEffect& effect, float**, float**, VstInt32)
    {
        // The plug-in asks from inside its process call. In the first block the record is still
        // the default one, giving position 0; the request itself turns time information on, so the
        // second block gives 640. A null answer would show up as -1.
        auto const* const time =
            reinterpret_cast<VstTimeInfo const*>(effect.CallHost(audioMasterGetTime, 0, kVstTempoValid, nullptr, 0.0f));
        positions.push_back(time != nullptr ? time->samplePos : -1.0);
    };
    hosted.Initialize(64);
    EXPECT_FALSE(hosted.Processor().IsTimeInfoWanted());
    CAudioChannels in(2, 64);
    CAudioChannels out(2, 64);
    CFakeTransport transport;
    transport.m_SamplePosition = 640;
    CAllocationCounter counter;
    hosted.Processor().Process(Context(&in, &out, 64, nullptr, &transport));
    hosted.Processor().Process(Context(&in, &out, 64, nullptr, &transport));
    EXPECT_EQ(0, counter.GetCount());
    EXPECT_TRUE(hosted.Processor().IsTimeInfoWanted());
    EXPECT_EQ((std::vector<double>{0.0, 640.0}), positions);
}
}
}
