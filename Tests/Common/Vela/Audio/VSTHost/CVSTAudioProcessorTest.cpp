/*
 * Tests the VST2 audio processor against a scripted fake plug-in: set-up calls, speaker
 * arrangements, channel mapping, splitting of long blocks, and bypass. A typical test builds a
 * hosted effect, initialises it, clears the recorded calls, processes a block, and compares output
 * samples or the buffer pointers that the plug-in was given. The sample helpers make plug-in
 * output, passed-through input and silence distinguishable by value. Allocation counters surround
 * the processing in many tests, since a block must not allocate once the processor is set up.
 */
#include "Vela/Audio/VSTHost/CVSTAudioProcessor.h"

#include "AudioProcessorTestSupport.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/VstSpeakerArrangement.h"
#include "Support/CAllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::VSTHost::Testing;
using namespace Platform::VST2;
using Vela::Testing::CAllocationCounter;

// Keeps the calls in their order and leaves out process and parameter calls, so a test can compare
// a whole set-up sequence at once.
std::vector<VstInt32> DispatchedOpcodes(CFakeVSTEffect const& fake)
{
    std::vector<VstInt32> opcodes;
    for (CFakeVSTEffect::SCall const& call : fake.GetCalls())
        if (call.m_Kind == Kind::Dispatcher)
            opcodes.push_back(call.m_Opcode);
    return opcodes;
}

// Output j = input j x (j + 2), so that the plug-in's output differs from any input.
void ScaleByChannel(CFakeVSTEffect& fake)
{
    // Output 0 doubles its input and output 1 triples its own. An output with no input of the same
    // index writes 0, which also keeps the read within the inputs there are.
    fake.GetScript().m_OnProcess = [](CFakeVSTEffect& effect, float** inputs, float** outputs, VstInt32 frames)
    {
        for (VstInt32 j = 0; j < effect.GetEffect()->numOutputs; ++j)
            for (VstInt32 k = 0; k < frames; ++k)
                outputs[j][k] = (j < effect.GetEffect()->numInputs ? inputs[j][k] : 0.0f) * static_cast<float>(j + 2);
    };
}

// Channel c, sample i holds 100 c + i + 1.
void Ramp(CAudioChannels& channels, int count, int length)
{
    // No sample is 0, so a ramp is never mistaken for silence. Up to 100 samples per channel all
    // values differ, so a swapped channel shows; in longer blocks they repeat, as channel 0
    // reaches 101 at sample 100, where channel 1 starts.
    for (int c = 0; c < count; ++c)
        for (int i = 0; i < length; ++i)
            channels.At(c, i) = 100.0f * static_cast<float>(c) + static_cast<float>(i) + 1.0f;
}

// The samples are taken by value, so the caller's are left alone. Ramp values and factors are
// small whole numbers, so the products are exact in float and can be compared for equality.
std::vector<float> Scaled(std::vector<float> samples, float factor)
{
    for (float& sample : samples)
        sample *= factor;
    return samples;
}

TEST(CVSTAudioProcessorTest, ConstructionNamesPinsAndAsksForBypassAndTimeInformation)
{
    CFakeVSTEffect::SScript script = Script(2, 1);
    std::vector<std::string> asked;
    // The hook goes into the script before the effect is built, because the processor asks these
    // questions in its constructor. The fake has already recorded the call when the hook runs, so
    // the last record holds the question's text.
    script.m_OnDispatch = [&asked](CFakeVSTEffect& effect, VstInt32 opcode)
    {
        if (opcode == effCanDo)
            asked.push_back(static_cast<char const*>(effect.GetCalls().back().m_Ptr));
    };
    // A label that fills its whole field is cut to leave room for the terminator.
    std::memset(script.m_InputPins[1].label, 'x', sizeof(script.m_InputPins[1].label));
    CHostedEffect hosted(script);

    Vela::Audio::DSP::IProcessInfo const& info = hosted.Processor().GetProcessInfo();
    ASSERT_EQ(2, info.GetInputs().GetCount());
    ASSERT_EQ(1, info.GetOutputs().GetCount());
    EXPECT_STREQ("In 1", info.GetInputs().GetAt(0).GetName());
    EXPECT_EQ(std::string(63, 'x'), info.GetInputs().GetAt(1).GetName());
    EXPECT_STREQ("Out 1", info.GetOutputs().GetAt(0).GetName());
    EXPECT_EQ((std::vector<std::string>{"bypass", "receiveTimeInfo"}), asked);
    EXPECT_FALSE(hosted.Processor().IsTimeInfoWanted());
    EXPECT_EQ(0, hosted.Fake().CountCalls(Kind::Dispatcher, effMainsChanged)) << "built switched off";
    // These are the values in force until Initialize is called.
    EXPECT_EQ(1024, hosted.Processor().GetBlockSize());
    EXPECT_EQ(44100.0, hosted.Processor().GetSampleRate());
}

TEST(CVSTAudioProcessorTest, PinsThatThePluginDoesNotDescribeKeepTheirDefaultNames)
{
    // The processor is built by hand here, since the input count has to change after the fake is
    // built and before the processor reads it.
    CFakeVSTEffect::SScript script = Script(0, 0);
    CFakeVSTEffect fake(script);
    // The plug-in says it has two inputs but answers no pin question.
    fake.GetEffect()->numInputs = 2;
    CVSTAudioProcessor const processor(fake.GetEffect(), CFakeVSTEffect::GetHostCallback());
    ASSERT_EQ(2, processor.GetProcessInfo().GetInputs().GetCount());
    EXPECT_STREQ("In", processor.GetProcessInfo().GetInputs().GetAt(1).GetName());
}

TEST(CVSTAudioProcessorTest, InitializeStopsSetsUpAndStartsInOrder)
{
    CHostedEffect hosted(Script(2, 2));
    hosted.Fake().ClearCalls();
    hosted.Initialize(512, 2, 2, 48000.0);
    // There is no leading switch-off, because a new processor is already off. The arrangement is
    // sent since both channel counts are given.
    EXPECT_EQ((std::vector<VstInt32>{effSetSampleRate, effSetBlockSize, effSetSpeakerArrangement, effMainsChanged}),
              DispatchedOpcodes(hosted.Fake()));
    // The four set-up calls are indexed from the end: sample rate, block size, arrangement,
    // switch-on. The rate travels in the float argument, the block size and the switch in the
    // integer value.
    std::vector<CFakeVSTEffect::SCall> const& calls = hosted.Fake().GetCalls();
    EXPECT_EQ(48000.0f, calls[calls.size() - 4].m_Opt);
    EXPECT_EQ(512, calls[calls.size() - 3].m_Value);
    EXPECT_EQ(1, calls.back().m_Value);
    EXPECT_EQ(512, hosted.Processor().GetBlockSize());
    EXPECT_EQ(48000.0, hosted.Processor().GetSampleRate());

    // Switched on already: switched off first. No block size: 1024 announced.
    hosted.Fake().ClearCalls();
    // Without channel counts the arrangement call drops out, so the block size is now the third
    // call, at index 2.
    hosted.Initialize(0);
    EXPECT_EQ((std::vector<VstInt32>{effMainsChanged, effSetSampleRate, effSetBlockSize, effMainsChanged}),
              DispatchedOpcodes(hosted.Fake()));
    EXPECT_EQ(0, hosted.Fake().GetCalls()[0].m_Value);
    EXPECT_EQ(1024, hosted.Fake().GetCalls()[2].m_Value);
    EXPECT_EQ(1024, hosted.Processor().GetBlockSize());
}

TEST(CVSTAudioProcessorTest, StartAndStopSendMainsChangedOnlyOnAChange)
{
    CHostedEffect hosted(Script(2, 2));
    hosted.Fake().ClearCalls();
    // Five requests give two calls. The first stop finds the plug-in already off, and the repeated
    // start and stop change nothing.
    hosted.Processor().StopProcessing();
    hosted.Processor().StartProcessing();
    hosted.Processor().StartProcessing();
    hosted.Processor().StopProcessing();
    hosted.Processor().StopProcessing();
    EXPECT_EQ((std::vector<VstInt32>{effMainsChanged, effMainsChanged}), DispatchedOpcodes(hosted.Fake()));
    EXPECT_EQ(1, hosted.Fake().GetCalls()[0].m_Value);
    EXPECT_EQ(0, hosted.Fake().GetCalls()[1].m_Value);
}

TEST(CVSTAudioProcessorTest, SpeakerArrangementsFollowTheSetupLimitedToThePins)
{
    struct Case
    {
        int pins;
        int setupChannels;
        VstInt32 type; // both directions
        VstInt32 channels;
    };
    // The channel count is the smaller of pins and set-up: 6 pins with 2 channels give stereo, and
    // so do 2 pins with 6. Counts of 0, 1 and 2 have types of their own, and the larger ones here
    // are user defined.
    Case const cases[] = {
        {2, 2, kSpeakerArrStereo, 2},         {6, 2, kSpeakerArrStereo, 2}, {6, 6, kSpeakerArrUserDefined, 6},
        {2, 6, kSpeakerArrStereo, 2},         {1, 2, kSpeakerArrMono, 1},   {2, 0, kSpeakerArrEmpty, 0},
        {12, 12, kSpeakerArrUserDefined, 12}, // beyond the eight declared speakers
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.pins << " pins, set-up " << c.setupChannels);
        CHostedEffect hosted(Script(c.pins, c.pins));
        hosted.Initialize(256, c.setupChannels, c.setupChannels);
        ASSERT_EQ(1u, hosted.Fake().GetArrangements().size());
        // The pair holds the input arrangement and the output arrangement of one call. Both sides
        // have the same pins and set-up here, so one expectation serves for both.
        for (CFakeVSTEffect::SArrangement const& arrangement :
             {hosted.Fake().GetArrangements()[0].first, hosted.Fake().GetArrangements()[0].second})
        {
            EXPECT_EQ(c.type, arrangement.m_Type);
            EXPECT_EQ(c.channels, arrangement.m_NumChannels);
            EXPECT_EQ(std::vector<VstInt32>(static_cast<std::size_t>(c.channels), kSpeakerUndefined),
                      arrangement.m_SpeakerTypes);
        }
    }
}

TEST(CVSTAudioProcessorTest, NoSpeakerArrangementWhileEitherSetupCountIsUnset)
{
    // A count of -1 means unset, and one unset side is enough to hold back the call. A count of 0
    // is different: it is a known count and sends an empty arrangement.
    int const counts[][2] = {{-1, -1}, {-1, 2}, {2, -1}};
    for (auto const& count : counts)
    {
        SCOPED_TRACE(testing::Message() << count[0] << " " << count[1]);
        CHostedEffect hosted(Script(2, 2));
        hosted.Initialize(256, count[0], count[1]);
        EXPECT_EQ(0, hosted.Fake().CountCalls(Kind::Dispatcher, effSetSpeakerArrangement));
    }
}

TEST(CVSTAudioProcessorTest, TailLengthMapsThePluginsAnswer)
{
    struct Case
    {
        VstIntPtr answer;
        int tail;
    };
    // In VST2 an answer of 0 means that the tail is not known and 1 means that there is none, so
    // they become -1 and 0. Other answers are lengths in samples and pass unchanged; 2 is the
    // first of them.
    Case const cases[] = {{0, -1}, {1, 0}, {44100, 44100}, {2, 2}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.answer);
        CFakeVSTEffect::SScript script = Script(2, 2);
        script.m_Tail = c.answer;
        CHostedEffect hosted(script);
        EXPECT_EQ(c.tail, hosted.Processor().GetTailLength());
    }
}

TEST(CVSTAudioProcessorTest, SetParamValueReachesThePluginOnlyForItsParameters)
{
    CFakeVSTEffect::SScript script = Script(2, 2);
    script.m_Params.push_back({"Gain", "dB", "", 0.0f});
    CHostedEffect hosted(script);
    // With a single parameter, -1 and 1 are the indices just outside the valid range on either
    // side.
    hosted.Processor().SetParamValue(-1, 0.5);
    hosted.Processor().SetParamValue(1, 0.5);
    EXPECT_EQ(0, hosted.Fake().CountCalls(Kind::SetParameter));
    hosted.Processor().SetParamValue(0, 0.25);
    EXPECT_EQ(0.25f, hosted.Fake().GetScript().m_Params[0].m_Value);
    EXPECT_EQ(1, hosted.Processor().GetParams().GetCount());
}

TEST(CVSTAudioProcessorTest, ContiguousHostBuffersReachThePluginWithoutACopy)
{
    CHostedEffect hosted(Script(2, 2));
    hosted.Initialize(64, 2, 2);
    CAudioChannels in(2, 64);
    CAudioChannels out(2, 64);
    Ramp(in, 2, 64);
    hosted.Fake().ClearCalls();
    CAllocationCounter counter;
    hosted.Processor().Process(Context(&in, &out, 64));
    // The count is read before the checks below, because Channel returns a new vector and would be
    // counted as well.
    EXPECT_EQ(0, counter.GetCount());
    ASSERT_EQ(1u, hosted.Fake().GetProcessCalls().size());
    CFakeVSTEffect::SProcessCall const& call = hosted.Fake().GetProcessCalls()[0];
    EXPECT_EQ(64, call.m_Frames);
    for (int c = 0; c < 2; ++c)
    {
        SCOPED_TRACE(c);
        // Equal addresses show that the plug-in worked directly on the host's buffers. The fake
        // has no process hook here and copies input to output, hence the equal samples.
        EXPECT_EQ(in.Data(c), call.m_Inputs[c]);
        EXPECT_EQ(out.Data(c), call.m_Outputs[c]);
        EXPECT_EQ(in.Channel(c), out.Channel(c));
    }
}

TEST(CVSTAudioProcessorTest, HostChannelsMapOntoThePluginsPins)
{
    struct Case
    {
        char const* name;
        int pluginInputs;
        int pluginOutputs;
        int hostInputs;
        int hostOutputs;
        // Per host output: the plug-in's output j (factor j + 2) of host input k, host input k
        // passed through, or silence.
        std::vector<std::pair<char, int>> expected;
    };
    Case const cases[] = {
        {"mono plug-in feeds every host output", 1, 1, 1, 2, {{'p', 0}, {'p', 0}}},
        {"extra host channels pass through", 2, 2, 4, 4, {{'p', 0}, {'p', 1}, {'i', 2}, {'i', 3}}},
        {"extra host outputs without inputs are silent", 2, 2, 2, 4, {{'p', 0}, {'p', 1}, {'0', 0}, {'0', 0}}},
        {"one host input feeds every plug-in input", 2, 2, 1, 2, {{'p', 0}, {'q', 0}}},
        {"no host inputs read silence", 2, 2, 0, 2, {{'0', 0}, {'0', 0}}},
        {"plug-in outputs beyond the host's are dropped", 2, 2, 2, 1, {{'p', 0}}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CHostedEffect hosted(Script(c.pluginInputs, c.pluginOutputs));
        ScaleByChannel(hosted.Fake());
        hosted.Initialize(32);
        CAudioChannels in(c.hostInputs, 32);
        CAudioChannels out(c.hostOutputs, 32);
        Ramp(in, c.hostInputs, 32);
        // A value that no case expects, so an output that the processor forgets to write fails,
        // even where silence is expected.
        out.Fill(7.0f);
        CAllocationCounter counter;
        hosted.Processor().Process(Context(c.hostInputs > 0 ? &in : nullptr, &out, 32));
        EXPECT_EQ(0, counter.GetCount());
        for (int j = 0; j < c.hostOutputs; ++j)
        {
            SCOPED_TRACE(j);
            auto const [kind, index] = c.expected[static_cast<std::size_t>(j)];
            if (kind == 'p')
                EXPECT_EQ(Scaled(in.Channel(index), static_cast<float>(std::min(j, c.pluginOutputs - 1) + 2)),
                          out.Channel(j));
            else if (kind == 'q')
                EXPECT_EQ(Scaled(in.Channel(index), static_cast<float>(j + 2)), out.Channel(j));
            else if (kind == 'i')
                EXPECT_EQ(in.Channel(index), out.Channel(j));
            else
                EXPECT_EQ(std::vector<float>(32, 0.0f), out.Channel(j));
        }
    }
}

TEST(CVSTAudioProcessorTest, StridedHostStreamsGiveTheSameSamplesAsContiguousOnes)
{
    std::vector<float> results[2];
    for (int strided = 0; strided < 2; ++strided)
    {
        CHostedEffect hosted(Script(2, 2));
        ScaleByChannel(hosted.Fake());
        hosted.Initialize(32);
        // Input and output get different strides, 2 and 3, so using one in place of the other
        // would show. The third channel has no pin, which puts the pass-through path to the test
        // along with the plug-in's.
        CAudioChannels in(3, 32, strided != 0 ? 2 : 1);
        CAudioChannels out(3, 32, strided != 0 ? 3 : 1);
        Ramp(in, 3, 32);
        CAllocationCounter counter;
        hosted.Processor().Process(Context(&in, &out, 32));
        EXPECT_EQ(0, counter.GetCount());
        for (int c = 0; c < 3; ++c)
        {
            std::vector<float> const channel = out.Channel(c);
            results[strided].insert(results[strided].end(), channel.begin(), channel.end());
        }
    }
    EXPECT_EQ(results[0], results[1]);
}

TEST(CVSTAudioProcessorTest, LongBlocksRunInPiecesOfThePreparedLengthWithThePointersAdvanced)
{
    struct Case
    {
        char const* name;
        int maxBlockSize; // -1: never initialised
        int count;
        std::vector<VstInt32> pieces;
    };
    // A block is cut at the prepared length and the rest makes a last, shorter piece: 3000 = 1024
    // + 1024 + 952. Both a block size of 0 and a processor that was never initialised work with
    // 1024, and that case must not allocate either.
    Case const cases[] = {
        {"no block size", 0, 3000, {1024, 1024, 952}},
        {"no block size, one piece", 0, 1024, {1024}},
        {"before Initialize", -1, 3000, {1024, 1024, 952}},
        {"longer than the block size", 512, 4096, {512, 512, 512, 512, 512, 512, 512, 512}},
        {"shorter than the block size", 512, 100, {100}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CHostedEffect hosted(Script(2, 2));
        if (c.maxBlockSize >= 0)
            hosted.Initialize(c.maxBlockSize, 2, 2);
        CAudioChannels in(2, c.count);
        CAudioChannels out(2, c.count);
        // The second input is strided out of place: its pieces come through scratch streams.
        CAudioChannels strided(2, c.count, 2);
        Ramp(in, 2, c.count);
        Ramp(strided, 2, c.count);
        hosted.Fake().ClearCalls();
        CAllocationCounter counter;
        hosted.Processor().Process(Context(&in, &out, c.count));
        // The same channels serve as input and output, so each piece must be read completely
        // before its result is written back.
        hosted.Processor().Process(Context(&strided, &strided, c.count));
        EXPECT_EQ(0, counter.GetCount());
        std::vector<CFakeVSTEffect::SProcessCall> const& calls = hosted.Fake().GetProcessCalls();
        // The pieces of the contiguous run come first and those of the strided run after them, so
        // piece k of the second run is found at c.pieces.size() + k.
        ASSERT_EQ(2 * c.pieces.size(), calls.size());
        int offset = 0;
        for (std::size_t k = 0; k < c.pieces.size(); ++k)
        {
            SCOPED_TRACE(k);
            EXPECT_EQ(c.pieces[k], calls[k].m_Frames);
            // The pointers must move on by the samples already done: with pieces of 1024 the third
            // one starts at offset 2048.
            EXPECT_EQ(in.Data(1) + offset, calls[k].m_Inputs[1]);
            EXPECT_EQ(out.Data(0) + offset, calls[k].m_Outputs[0]);
            EXPECT_EQ(c.pieces[k], calls[c.pieces.size() + k].m_Frames);
            offset += c.pieces[k];
        }
        EXPECT_EQ(in.Channel(1), out.Channel(1));
        EXPECT_EQ(in.Channel(1), strided.Channel(1)) << "processed in place through the scratch streams";
    }
}

TEST(CVSTAudioProcessorTest, PinsAddedAfterInitializeRunOnSilenceWithoutAllocating)
{
    CHostedEffect hosted(Script(2, 2));
    hosted.Initialize(64, 2, 2);
    CAudioChannels in(4, 64);
    CAudioChannels out(4, 64);
    Ramp(in, 4, 64);
    out.Fill(7.0f);
    // The plug-in grows to four pins, and then to more than any host prepares for.
    hosted.Effect().numInputs = 4;
    hosted.Effect().numOutputs = 4;
    CAllocationCounter counter;
    hosted.Processor().Process(Context(&in, &out, 64));
    EXPECT_EQ(0, counter.GetCount());
    ASSERT_EQ(1u, hosted.Fake().GetProcessCalls().size());
    CFakeVSTEffect::SProcessCall const& call = hosted.Fake().GetProcessCalls()[0];
    EXPECT_EQ(call.m_Inputs[2], call.m_Inputs[3]) << "one shared silence";
    EXPECT_EQ(call.m_Outputs[2], call.m_Outputs[3]) << "one shared discard";
    // The unprepared pin does not see the host's third input. That input goes straight to the
    // third host output instead, as the loop below checks.
    EXPECT_NE(in.Data(2), call.m_Inputs[2]);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(in.Channel(c), out.Channel(c)) << "prepared pins processed, the others passed through";

    // One pin beyond the limit means that the plug-in cannot be called at all for this block. The
    // host's input must still replace the 7s in the output.
    hosted.Effect().numInputs = CVSTAudioProcessor::kMaxPins + 1;
    hosted.Fake().ClearCalls();
    out.Fill(7.0f);
    hosted.Processor().Process(Context(&in, &out, 64));
    EXPECT_EQ(0, hosted.Fake().CountCalls(Kind::ProcessReplacing)) << "more pins than the arrays hold";
    EXPECT_EQ(in.Channel(0), out.Channel(0));

    // The next Initialize prepares the pins there are.
    hosted.Effect().numInputs = 4;
    hosted.Initialize(64, 4, 4);
    hosted.Fake().ClearCalls();
    hosted.Processor().Process(Context(&in, &out, 64));
    EXPECT_EQ(in.Data(3), hosted.Fake().GetProcessCalls()[0].m_Inputs[3]);
}

TEST(CVSTAudioProcessorTest, BypassWithoutPluginSupportDelaysTheInputByTheLatency)
{
    // The latency is shorter than the block, so a pulse at sample 0 comes out at sample 64 of the
    // same block and one call is enough to check the delay.
    constexpr int kLatency = 64;
    constexpr int kBlock = 100;
    struct Case
    {
        int pins;
        int hostOutputs;
    };
    // A mono plug-in's bypass feeds every host output, as its output does.
    Case const cases[] = {{1, 2}, {2, 2}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.pins);
        CHostedEffect hosted(Script(c.pins, c.pins, kLatency));
        // If the plug-in did run, the pulse would come out scaled by 2 or more and the comparison
        // with 1 would fail.
        ScaleByChannel(hosted.Fake());
        hosted.Initialize(kBlock, c.pins, c.pins);
        CAudioChannels in(c.pins, kBlock);
        CAudioChannels out(c.hostOutputs, kBlock);
        for (int ch = 0; ch < c.pins; ++ch)
            in.At(ch, 0) = 1.0f;
        hosted.Fake().ClearCalls();
        CAllocationCounter counter;
        // Switching the bypass on happens while allocations are counted, so it must not allocate
        // the delay line; that has to be ready from Initialize.
        hosted.Processor().SetBypass(true);
        hosted.Processor().Process(Context(&in, &out, kBlock));
        EXPECT_EQ(0, counter.GetCount());
        EXPECT_TRUE(hosted.Processor().IsBypassed());
        EXPECT_EQ(0, hosted.Fake().CountCalls(Kind::ProcessReplacing));
        // This plug-in never said that it can bypass itself, so it is not told, and the processor
        // does the whole job.
        EXPECT_EQ(0, hosted.Fake().CountCalls(Kind::Dispatcher, effSetBypass));
        for (int j = 0; j < c.hostOutputs; ++j)
        {
            SCOPED_TRACE(j);
            std::vector<float> expected(kBlock, 0.0f);
            expected[kLatency] = 1.0f;
            EXPECT_EQ(expected, out.Channel(j));
        }
    }
}

TEST(CVSTAudioProcessorTest, BypassTakesOverFromTheLastInputThePluginSaw)
{
    constexpr int kLatency = 8;
    CHostedEffect hosted(Script(1, 1, kLatency));
    hosted.Initialize(16, 1, 1);
    CAudioChannels in(1, 16);
    CAudioChannels out(1, 16);
    Ramp(in, 1, 16);
    // The plug-in processes this block, but the delay line must take in the samples as well, or
    // the bypass would start with a gap.
    hosted.Processor().Process(Context(&in, &out, 16));
    CAudioChannels silence(1, 16);
    hosted.Processor().SetBypass(true);
    hosted.Processor().Process(Context(&silence, &out, 16));
    // The first 8 samples are the last 8 of the previous input: i = 0 gives 16 - 8 + 1 = 9 and i =
    // 7 gives 16. From i = 8 on the silence of the current block arrives.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(i < kLatency ? 16.0f - kLatency + 1.0f + i : 0.0f, out.At(0, i)) << i;

    hosted.Processor().SetBypass(false);
    hosted.Fake().ClearCalls();
    hosted.Processor().Process(Context(&in, &out, 16));
    EXPECT_EQ(1, hosted.Fake().CountCalls(Kind::ProcessReplacing));
}

TEST(CVSTAudioProcessorTest, APluginThatBypassesItselfIsToldEveryTimeAndKeepsProcessing)
{
    CHostedEffect hosted(Script(2, 2, 64, {"bypass"}));
    ScaleByChannel(hosted.Fake());
    hosted.Initialize(32, 2, 2);
    CAudioChannels in(2, 32);
    CAudioChannels out(2, 32);
    Ramp(in, 2, 32);
    hosted.Fake().ClearCalls();
    hosted.Processor().SetBypass(true);
    // The repeated request is passed on too, unlike a repeated start or stop, which is swallowed.
    hosted.Processor().SetBypass(true);
    CAllocationCounter counter;
    hosted.Processor().Process(Context(&in, &out, 32));
    EXPECT_EQ(0, counter.GetCount());
    std::vector<CFakeVSTEffect::SCall> const& calls = hosted.Fake().GetCalls();
    ASSERT_EQ(3u, calls.size());
    EXPECT_EQ(effSetBypass, calls[0].m_Opcode);
    EXPECT_EQ(1, calls[0].m_Value);
    EXPECT_EQ(effSetBypass, calls[1].m_Opcode);
    EXPECT_EQ(Kind::ProcessReplacing, calls[2].m_Kind);
    // Channel 1 holds its input times 3 with no delay, so the samples come from the plug-in and
    // the latency of 64 is not applied on top.
    EXPECT_EQ(Scaled(in.Channel(1), 3.0f), out.Channel(1));
    hosted.Processor().SetBypass(false);
    EXPECT_EQ(0, hosted.Fake().GetCalls().back().m_Value);
}

TEST(CVSTAudioProcessorTest, LatencyBeyondTheLineIsClampedUntilTheNextInitialize)
{
    CHostedEffect hosted(Script(1, 1, 16));
    hosted.Initialize(64, 1, 1);
    CAudioChannels in(1, 64);
    CAudioChannels out(1, 64);
    in.At(0, 0) = 1.0f;
    // The line was sized for a latency of 16 at Initialize. Raising it to 40 afterwards must not
    // read past that line or allocate a new one during processing, so the pulse comes out at 16.
    hosted.Effect().initialDelay = 40;
    hosted.Processor().SetBypass(true);
    CAllocationCounter counter;
    hosted.Processor().Process(Context(&in, &out, 64));
    EXPECT_EQ(0, counter.GetCount());
    EXPECT_EQ(1.0f, out.At(0, 16)) << "the line holds 16 samples";

    // Initialize sizes the line for the new latency, and the pulse moves to sample 40. The bypass
    // is not requested again, so it has to survive the new set-up.
    hosted.Initialize(64, 1, 1);
    hosted.Processor().Process(Context(&in, &out, 64));
    EXPECT_EQ(1.0f, out.At(0, 40));
}
}
}
