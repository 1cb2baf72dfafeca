/*
 * Runs an effect built over a fake filter inside a test host, and compares what the filter
 * recorded of each block with what the host sent and received. Make writes the wanted channels and
 * extras into a global, FakeEntry builds the filter and the effect from them and hands the filter
 * back the same way. A test then sets up the filter, the host or the engine's settings, runs
 * blocks with Process and checks the filter's records, the host's logged calls and the output
 * buffers. The final test needs no effect and converts single outgoing events directly.
 */
#include "CFakeRoadFilter.h"

#include "VelaExt/VSTPlugin/CVSTPlug.h"
#include "VelaExt/VSTPlugin/Editor/CreateVSTPlug.h"

#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/VstEvents.h"
#include "Platform/VST2/VstTimeInfo.h"
#include "VSTTestHost/CHostedPlugin.h"
#include "Vela/Audio/MIDI/CMIDIEvent.h"
#include "Vela/Audio/Plugin/CAudioPluginDescription.h"
#include "Vela/Audio/Plugin/CPackageInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::VST2;
using VelaExt::VSTPlugin::CVSTPlug;
using VelaExt::VSTPlugin::Testing::CFakeRoadFilter;

constexpr int kBlockSize = 64;
constexpr float kSampleRate = 48000.0f;

// What the next effect made through FakeEntry gets, and the filter it got.
struct CFakeProduct
{
    int inputs = 2;
    int outputs = 2;
    int extras = 0;
    // Goes the other way from the fields above: FakeEntry fills it in once the effect exists.
    CFakeRoadFilter* filter = nullptr;
};
// A global because a plug-in's entry function receives only the host's callback, which leaves no
// argument for the test's wishes.
CFakeProduct g_Product;

AEffect* FakeEntry(audioMasterCallback host)
{
    // The description refers to this by pointer, so static storage keeps it valid after the entry
    // function has returned.
    static Vela::Audio::Plugin::CPackageInfo const package("Vela Tests", "Fake Road", "Test");
    Vela::Audio::Plugin::CAudioPluginDescription description;
    auto* const filter = new CFakeRoadFilter(g_Product.inputs, g_Product.outputs, g_Product.extras);
    description.filter = filter;
    description.packageInfo = &package;
    CVSTPlug* const effect = VelaExt::VSTPlugin::CreateVSTPlug(host, 0x56656c61, description);
    if (effect == nullptr)
    {
        // When no effect was made the filter still belongs to this function. After a success it
        // must not be deleted here.
        delete filter;
        return nullptr;
    }
    g_Product.filter = filter;
    return effect->getAeffect();
}

// The host's buffers for one effect: a block of input per channel (filled by the test) and
// a block of output per channel, which starts out as a marker the road must overwrite.
struct CBuffers
{
    // The pointers are taken once the vectors have their final size; resizing a channel later
    // would leave them dangling.
    CBuffers(int inputCount, int outputCount, int sampleCount)
        : inputs(inputCount, std::vector<float>(sampleCount, 0.0f))
        , outputs(outputCount, std::vector<float>(sampleCount, 7.0f))
    {
        for (auto& channel : inputs)
            inputPointers.push_back(channel.data());
        for (auto& channel : outputs)
            outputPointers.push_back(channel.data());
    }
    std::vector<std::vector<float>> inputs;
    std::vector<std::vector<float>> outputs;
    // These point into the vectors of the object that was constructed. A copied CBuffers still
    // points at the original's samples until its pointers are set again.
    std::vector<float*> inputPointers;
    std::vector<float*> outputPointers;
};

class CVSTPlugProcessingTest : public testing::Test
{
protected:
    // Makes, opens and starts an effect over a fake filter with these channels and extras.
    void Make(int inputs, int outputs, int extras = 0)
    {
        g_Product.inputs = inputs;
        g_Product.outputs = outputs;
        g_Product.extras = extras;
        // Cleared first, so that a filter left from an earlier Make cannot be mistaken for the new
        // one.
        g_Product.filter = nullptr;
        std::string error;
        ASSERT_TRUE(m_Plugin.Create(&FakeEntry, error)) << error;
        m_Filter = g_Product.filter;
        // The effect record holds an untyped pointer to the AudioEffect base, so the cast goes
        // through that base before going down to CVSTPlug. A direct cast would skip any address
        // adjustment between the two.
        m_Effect = static_cast<CVSTPlug*>(static_cast<AudioEffect*>(m_Plugin.GetEffect()->object));
        m_Plugin.Start(kSampleRate, kBlockSize);
    }

    // The count may be smaller than the buffers, even 0, but not larger, since the pointers carry
    // no length.
    void Process(CBuffers& buffers, int sampleCount = kBlockSize)
    {
        m_Plugin.ProcessReplacing(buffers.inputPointers.data(), buffers.outputPointers.data(), sampleCount);
    }

    // The host's log keeps growing over the life of a test, so a count covers all calls so far and
    // not just those of the last block.
    std::size_t CountHostCalls(VstInt32 opcode) { return m_Plugin.Host().GetCalls(opcode).size(); }

    VSTTestHost::CHostedPlugin m_Plugin;
    // This and the effect below refer to what the last Make loaded; after an Unload they must not
    // be used until Make has run again.
    CFakeRoadFilter* m_Filter = nullptr;
    CVSTPlug* m_Effect = nullptr;
};

VstMidiEvent MakeMidiEvent(unsigned char status, unsigned char data1, unsigned char data2, int deltaFrames)
{
    VstMidiEvent event{};
    event.type = kVstMidiType;
    event.byteSize = sizeof(VstMidiEvent);
    event.deltaFrames = deltaFrames;
    event.midiData[0] = static_cast<char>(status);
    event.midiData[1] = static_cast<char>(data1);
    event.midiData[2] = static_cast<char>(data2);
    // A marker in the byte that a three-byte message does not use, which shows whether the
    // conversion carries all four bytes along.
    event.midiData[3] = 0x55;
    return event;
}

TEST_F(CVSTPlugProcessingTest, SilenceDecidesTheRoadOfEachBlock)
{
    struct Case
    {
        char const* name;
        int inputs;
        int sampleCount;
        // Channel and sample of the one loud sample, -1 for none.
        int loudChannel;
        int loudSample;
        bool silentRoad;
    };
    // The first two cases lie on either side of the silence threshold: 5e-11 still counts as
    // silent, 1.1e-10 no longer does. A block without samples has nothing loud in it and is
    // silent.
    Case const cases[] = {
        {"every sample at 5e-11", 2, kBlockSize, -1, -1, true},
        {"one sample at 1.1e-10 in the second channel", 2, kBlockSize, 1, 40, false},
        // Nothing could be silent: a filter without inputs may still make sound.
        {"no inputs", 0, kBlockSize, -1, -1, false},
        {"no samples", 2, 0, -1, -1, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make(c.inputs, 2);
        CBuffers buffers(c.inputs, 2, kBlockSize);
        for (auto& channel : buffers.inputs)
            std::fill(channel.begin(), channel.end(), 5e-11f);
        // The loud sample is negative and in the second channel, so a check that ignores the sign
        // or reads only the first channel would miss it.
        if (c.loudChannel >= 0)
            buffers.inputs[c.loudChannel][c.loudSample] = -1.1e-10f;
        Process(buffers, c.sampleCount);
        ASSERT_EQ(1u, m_Filter->blocks.size());
        EXPECT_EQ(c.silentRoad, m_Filter->blocks[0].silentRoad);
        EXPECT_EQ(c.sampleCount, m_Filter->blocks[0].sampleCount);
        EXPECT_EQ(c.inputs, m_Filter->blocks[0].inputCount);
        EXPECT_EQ(2, m_Filter->blocks[0].outputCount);
        // The same hosted plug-in serves each case, so the effect is unloaded before the next Make
        // creates another with a fresh record of blocks.
        m_Plugin.Unload();
    }
}

TEST_F(CVSTPlugProcessingTest, NoSamplesStillRunsTheWholeRoad)
{
    Make(2, 2);
    m_Filter->SetLatency(12);
    CBuffers buffers(2, 2, kBlockSize);
    std::vector<VstMidiEvent> const events = {MakeMidiEvent(0x90, 60, 100, 0)};
    m_Plugin.SendMidiEvents(events);
    Process(buffers, 0);
    // The queue was emptied and the latency seen.
    EXPECT_EQ(12, m_Plugin.GetEffect()->initialDelay);
    // A second, full block shows that the first one consumed the note: the filter sees 1 event in
    // the empty block and 0 in this one.
    Process(buffers);
    ASSERT_EQ(2u, m_Filter->blocks.size());
    EXPECT_EQ(1, m_Filter->blocks[0].midiEventCount);
    EXPECT_EQ(0, m_Filter->blocks[1].midiEventCount);
}

TEST_F(CVSTPlugProcessingTest, InPlaceProcessingMatchesSeparateBuffers)
{
    Make(2, 2);
    CBuffers separate(2, 2, kBlockSize);
    for (int i = 0; i < kBlockSize; ++i)
    {
        // The channels have different slopes and signs, for example 0.1 and -0.2 at sample 10, so
        // swapped or overwritten channels change the result.
        separate.inputs[0][i] = 0.01f * static_cast<float>(i);
        separate.inputs[1][i] = -0.02f * static_cast<float>(i);
    }
    CBuffers inPlace = separate;
    // The copy's pointers still lead to the separate buffers; without this line both runs would
    // work on the same samples.
    inPlace.inputPointers = {inPlace.inputs[0].data(), inPlace.inputs[1].data()};
    Process(separate);
    // One pointer array serves as input and output, so the results replace the input samples and
    // are compared from there.
    m_Plugin.ProcessReplacing(inPlace.inputPointers.data(), inPlace.inputPointers.data(), kBlockSize);
    EXPECT_EQ(separate.outputs[0], inPlace.inputs[0]);
    EXPECT_EQ(separate.outputs[1], inPlace.inputs[1]);
}

TEST_F(CVSTPlugProcessingTest, ConfigurationWithoutOutputsPassesTheInputThrough)
{
    // The effect shows as many outputs as inputs when the filter has none.
    Make(2, 0);
    ASSERT_EQ(2, m_Plugin.GetEffect()->numOutputs);
    CBuffers buffers(2, 2, kBlockSize);
    for (int i = 0; i < kBlockSize; ++i)
    {
        // A constant in one channel and a ramp in the other make swapped channels visible, and an
        // output left untouched would still hold its marker of 7.
        buffers.inputs[0][i] = 0.25f;
        buffers.inputs[1][i] = static_cast<float>(i);
    }
    Process(buffers);
    ASSERT_EQ(1u, m_Filter->blocks.size());
    EXPECT_EQ(0, m_Filter->blocks[0].outputCount);
    EXPECT_EQ(buffers.inputs[0], buffers.outputs[0]);
    EXPECT_EQ(buffers.inputs[1], buffers.outputs[1]);
}

TEST_F(CVSTPlugProcessingTest, LatencyChangeIsAppliedInItsBlockAndReportedAtTheNextSuspend)
{
    Make(2, 2);
    CBuffers buffers(2, 2, kBlockSize);
    Process(buffers);
    EXPECT_EQ(0, m_Plugin.GetEffect()->initialDelay);
    m_Filter->SetLatency(256);
    Process(buffers);
    EXPECT_EQ(256, m_Plugin.GetEffect()->initialDelay);
    // The new delay already stands in the effect's record, but the host is not told while
    // processing runs; the call comes with Stop.
    EXPECT_EQ(0u, CountHostCalls(audioMasterIOChanged));
    Process(buffers);
    m_Plugin.Stop();
    EXPECT_EQ(1u, CountHostCalls(audioMasterIOChanged));
    m_Plugin.Start(kSampleRate, kBlockSize);
    Process(buffers);
    m_Plugin.Stop();
    // The second run brings no new latency, so its Stop must not report again and the total stays
    // at 1.
    EXPECT_EQ(1u, CountHostCalls(audioMasterIOChanged));
}

TEST_F(CVSTPlugProcessingTest, EventsConvertIntoTheBlocksQueue)
{
    Make(2, 2);
    std::vector<VstMidiEvent> const events = {MakeMidiEvent(0x92, 64, 99, 17)};
    EXPECT_EQ(1, m_Plugin.SendMidiEvents(events));
    CBuffers buffers(2, 2, kBlockSize);
    Process(buffers);
    ASSERT_EQ(1, m_Filter->blocks[0].midiEventCount);
    unsigned char const expected[4] = {0x92, 64, 99, 0x55};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expected[i], m_Filter->firstMIDIEvent.data[i]) << i;
    // The size is that of the message, although the fourth byte was copied too. The event's offset
    // of 17 frames becomes its time in samples.
    EXPECT_EQ(3, m_Filter->firstMIDIEvent.size);
    EXPECT_EQ(17.0, m_Filter->firstMIDIEvent.time);
}

TEST_F(CVSTPlugProcessingTest, NonMIDIEventsAreIgnored)
{
    Make(2, 2);
    VstMidiSysexEvent sysex{};
    sysex.type = kVstSysExType;
    sysex.byteSize = sizeof(VstMidiSysexEvent);
    VstMidiEvent note = MakeMidiEvent(0x90, 60, 1, 3);
    // The list is laid out by hand like the VST event list, because SendMidiEvents takes MIDI
    // events only. The sysex event comes first, so the effect has to step over it and still reach
    // the note.
    struct
    {
        VstInt32 numEvents;
        VstIntPtr reserved;
        VstEvent* events[2];
    } list{2, 0, {reinterpret_cast<VstEvent*>(&sysex), reinterpret_cast<VstEvent*>(&note)}};
    EXPECT_EQ(1, m_Plugin.Dispatch(effProcessEvents, 0, 0, &list));
    CBuffers buffers(2, 2, kBlockSize);
    Process(buffers);
    EXPECT_EQ(1, m_Filter->blocks[0].midiEventCount);
    EXPECT_EQ(0x90, m_Filter->firstMIDIEvent.data[0]);
}

TEST_F(CVSTPlugProcessingTest, QueueKeeps2048EventsWhileTheEngineSeesAll2100)
{
    Make(2, 2);
    std::vector<VstMidiEvent> events;
    // The offsets wrap at the block size, so each event lies inside the 64 samples of the block.
    for (int i = 0; i < 2099; ++i)
        events.push_back(MakeMidiEvent(0x90, 60, 1, i % kBlockSize));
    // The last event alone is a control change: the engine's message shows it arrived.
    events.push_back(MakeMidiEvent(0xB4, 7, 127, 5));
    EXPECT_EQ(1, m_Plugin.SendMidiEvents(events));
    // Read before any block runs: the engine gets events as they arrive. This one is number 2100,
    // past the 2048 that the queue keeps, so the 52 events lost to the queue still reach the
    // engine.
    auto const& message = m_Effect->GetEngine().GetMIDIController().GetCCMessage();
    // Channels count from 1 here: the low half of status 0xB4 is 4, which gives channel 5.
    EXPECT_EQ(5, message.GetChannel());
    EXPECT_EQ(7, message.GetNumber());
    EXPECT_EQ(127, message.GetValue());
    CBuffers buffers(2, 2, kBlockSize);
    Process(buffers);
    EXPECT_EQ(2048, m_Filter->blocks[0].midiEventCount);
}

TEST_F(CVSTPlugProcessingTest, TransportIsAskedOnceOnlyWhenAFilterReadsIt)
{
    Make(2, 2);
    VstTimeInfo timeInfo{};
    timeInfo.samplePos = 480.0;
    timeInfo.sampleRate = kSampleRate;
    m_Plugin.Host().SetTimeInfo(timeInfo);
    CBuffers buffers(2, 2, kBlockSize);
    Process(buffers);
    EXPECT_TRUE(m_Filter->blocks[0].hasTransport);
    // The filter was offered a transport but did not read it, so the host was not asked.
    EXPECT_EQ(0u, CountHostCalls(audioMasterGetTime));
    m_Filter->SetReadsTransport(true);
    Process(buffers);
    Process(buffers);
    // Two blocks with a reading filter make two requests, one for each block; the first block
    // added none.
    EXPECT_EQ(2u, CountHostCalls(audioMasterGetTime));
    for (auto const& call : m_Plugin.Host().GetCalls(audioMasterGetTime))
        EXPECT_EQ(0xBE00, call.value);
}

TEST_F(CVSTPlugProcessingTest, TransportReadsTheHostsRecordThroughItsFlags)
{
    struct Case
    {
        char const* name;
        bool hasRecord;
        double samplePos;
        VstInt32 flags;
        std::int64_t position;
        int numerator;
        double tempo;
        bool playing;
    };
    VstInt32 const all = kVstTransportPlaying | kVstTempoValid | kVstTimeSigValid | kVstPpqPosValid;
    // The position is rounded to the nearest sample, 1000.4 to 1000 and 1000.5 to 1001. A missing
    // time signature flag zeroes only the signature, while a missing record zeroes all values and
    // reads as stopped.
    Case const cases[] = {
        {"position 1000.4", true, 1000.4, all, 1000, 3, 90.0, true},
        {"position 1000.5", true, 1000.5, all, 1001, 3, 90.0, true},
        {"time signature not valid", true, 1000.0, all & ~kVstTimeSigValid, 1000, 0, 90.0, true},
        {"no record", false, 1000.0, all, 0, 0, 0.0, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make(2, 2);
        m_Filter->SetReadsTransport(true);
        VstTimeInfo timeInfo{};
        timeInfo.samplePos = c.samplePos;
        timeInfo.sampleRate = kSampleRate;
        timeInfo.tempo = 90.0;
        timeInfo.timeSigNumerator = 3;
        timeInfo.timeSigDenominator = 4;
        timeInfo.flags = c.flags;
        // The record is taken away explicitly, so this case does not depend on what the earlier
        // ones gave the host.
        if (c.hasRecord)
            m_Plugin.Host().SetTimeInfo(timeInfo);
        else
            m_Plugin.Host().ClearTimeInfo();
        CBuffers buffers(2, 2, kBlockSize);
        Process(buffers);
        ASSERT_EQ(1u, m_Filter->transportReadings.size());
        CFakeRoadFilter::CTransportReading const& reading = m_Filter->transportReadings[0];
        EXPECT_EQ(c.position, reading.samplePosition);
        EXPECT_EQ(c.numerator, reading.numerator);
        // The record always says 3/4, so the denominator must be 4 or, when the signature is not
        // valid, 0 together with the numerator.
        EXPECT_EQ(c.numerator != 0 ? 4 : 0, reading.denominator);
        EXPECT_EQ(c.tempo, reading.tempo);
        EXPECT_EQ(c.playing, reading.playing);
        m_Plugin.Unload();
    }
}

TEST_F(CVSTPlugProcessingTest, HostWithoutTimeInformationGivesNoTransport)
{
    // Set before Make, so the effect meets this answer whenever it asks. In VST2 a -1 is a
    // definite no, unlike 0 for unknown.
    m_Plugin.Host().SetCanDo("sendVstTimeInfo", -1);
    Make(2, 2);
    CBuffers buffers(2, 2, kBlockSize);
    Process(buffers);
    EXPECT_FALSE(m_Filter->blocks[0].hasTransport);
}

TEST_F(CVSTPlugProcessingTest, ExtraParameterWithMIDIOutputSendsAControlChangeOnce)
{
    Make(2, 2, 2);
    auto& settings = m_Effect->GetEngine().GetMIDIController().GetOutputSettings();
    // Settings are indexed from 0, so this is the second extra, the same one whose value is set
    // below.
    settings.GetAt(1).SetMIDIEnabled(true);
    settings.GetAt(1).SetChannel(3);
    settings.GetAt(1).SetNumber(20);
    settings.GetAt(1).SetMin(0.0);
    settings.GetAt(1).SetMax(1.0);
    m_Filter->SetExtraValue(1, 1.0);
    CBuffers buffers(2, 2, kBlockSize);
    // Enough blocks for several refreshes of the outputs at 50 per second.
    for (int block = 0; block < 100; ++block)
        Process(buffers);
    // 100 blocks of 64 samples are 6400 samples, about 133 ms at 48 kHz or some six refreshes.
    // Only one message may come out, because the value did not change after the first.
    std::vector<VstMidiEvent> const sent = m_Plugin.Host().GetSentMidiEvents();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(kVstMidiType, sent[0].type);
    EXPECT_EQ(32, sent[0].byteSize);
    EXPECT_EQ(0, sent[0].deltaFrames);
    // Channel 3 counted from 1 becomes 2 in the status byte, hence 0xB2. The value 1.0 is the top
    // of the 0 to 1 range and becomes 127.
    EXPECT_EQ(static_cast<char>(0xB2), sent[0].midiData[0]);
    EXPECT_EQ(20, sent[0].midiData[1]);
    EXPECT_EQ(127, sent[0].midiData[2]);
    EXPECT_EQ(0, sent[0].midiData[3]);
}

TEST_F(CVSTPlugProcessingTest, ExtraValuesReachTheHostAsAutomationOnlyWhereTheSettingAllowsIt)
{
    Make(2, 2, 2);
    auto& settings = m_Effect->GetEngine().GetMIDIController().GetOutputSettings();
    settings.GetAt(0).SetAutomationEnabled(true);
    settings.GetAt(1).SetAutomationEnabled(false);
    // The settings may come from the defaults of another product made in this process: the
    // host's 0 to 1 spans each extra's whole range here.
    for (int i = 0; i < 2; ++i)
    {
        settings.GetAt(i).SetMin(0.0);
        settings.GetAt(i).SetMax(1.0);
    }
    m_Filter->SetExtraValue(0, 0.25);
    m_Filter->SetExtraValue(1, 0.75);
    // Host indices: "Bypass", then the extras (the fake has no input parameters of its own).
    int const automated = 1;
    int const published = 2;
    CBuffers buffers(2, 2, kBlockSize);
    for (int block = 0; block < 100; ++block)
        Process(buffers);

    // Both extras show their value as a parameter; the automation setting decides only whether the
    // host also receives edits.
    EXPECT_FLOAT_EQ(0.25f, m_Plugin.GetParameter(automated));
    EXPECT_FLOAT_EQ(0.75f, m_Plugin.GetParameter(published));
    auto const indicesOf = [this](VstInt32 opcode)
    {
        std::vector<VstInt32> indices;
        for (auto const& call : m_Plugin.Host().GetCalls(opcode))
            indices.push_back(call.index);
        return indices;
    };
    // One gesture for the automated extra, held until the host stops processing.
    EXPECT_EQ(std::vector<VstInt32>{automated}, indicesOf(audioMasterBeginEdit));
    // Every refresh writes the automated extra again; the other one is never automated.
    std::vector<VstInt32> const automations = indicesOf(audioMasterAutomate);
    EXPECT_FALSE(automations.empty());
    // Compares against a list of the same length filled with index 1, so a single automation of
    // the other extra would fail.
    EXPECT_EQ(automations, std::vector<VstInt32>(automations.size(), automated));
    EXPECT_TRUE(indicesOf(audioMasterEndEdit).empty());
    // Stopping is what closes the gesture, so the end of the edit appears only after this call.
    m_Plugin.Stop();
    EXPECT_EQ(std::vector<VstInt32>{automated}, indicesOf(audioMasterEndEdit));
}

TEST(CVSTPlugOutgoingEventTest, MessageWithoutDataBytesIsLeftOutAndOthersKeepThreeBytes)
{
    struct Case
    {
        int size;
        bool counted;
        int copied;
    };
    // Size 0 is refused, size 1 copies the status byte alone, and size 4 is cut to the three bytes
    // of a short message.
    Case const cases[] = {{0, false, 0}, {1, true, 1}, {3, true, 3}, {4, true, 3}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.size);
        Vela::Audio::MIDI::CMIDIEvent source;
        unsigned char const bytes[4] = {0xB1, 10, 20, 30};
        // All four bytes are filled in whatever the size, so a conversion that copies beyond the
        // size would be noticed.
        std::copy_n(bytes, 4, source.GetData());
        source.SetSize(c.size);
        // The time is cut and not rounded: 12.9 must give frame 12.
        source.SetTime(12.9);
        VstMidiEvent target;
        // Filled with a nonzero pattern, so the zeros expected below can only come from the
        // conversion clearing the record.
        std::memset(&target, 0x7f, sizeof(target));
        EXPECT_EQ(c.counted, CVSTPlug::FillOutgoingMIDIEvent(source, target));
        // The record is cleared either way.
        EXPECT_EQ(kVstMidiType, target.type);
        EXPECT_EQ(0, target.flags);
        EXPECT_EQ(0, target.midiData[3]);
        EXPECT_EQ(c.counted ? 32 : 0, target.byteSize);
        EXPECT_EQ(c.counted ? 12 : 0, target.deltaFrames);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(i < c.copied ? static_cast<char>(bytes[i]) : 0, target.midiData[i]) << i;
    }
}
}
}
