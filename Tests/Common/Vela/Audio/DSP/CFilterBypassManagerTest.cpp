/*
 * Drives CFilterBypassManager block by block and checks how it crossfades between a filter's
 * output and the dry input delayed by the filter's latency. The filter writes one constant for
 * sound and another for silence, while the host buffers start with a third value, so a sample
 * tells who wrote it, if anyone. Going into bypass, the output fades to dry first and the filter's
 * input fades out after; coming back, the input fades in first and the output follows. State, gain
 * and step are compared with values worked out by hand, often on 4-sample blocks.
 */
#include "Vela/Audio/DSP/CFilterBypassManager.h"

#include "Vela/Audio/DSP/CAudioStream.h"
#include "Vela/Audio/DSP/CAudioStreams.h"
#include "Vela/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Vela/Audio/DSP/CFilterProductInfo.h"
#include "Vela/Audio/DSP/CProcessInfo.h"

#include "Support/CAllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::DSP;
using State = CFilterBypassManagerBase::EState;

// The three values differ from one another and from the usual input of 1.0. A leftover of -7 in an
// output means that the manager wrote nothing there.
constexpr float kProcessed = 10.0f;
constexpr float kProcessedSilence = 20.0f;
constexpr float kHostLeftover = -7.0f;

// Writes kProcessed on every output for a block with sound and kProcessedSilence for a
// silent one, so the tests see whose output reaches the host; records what input it heard.
class CConstantOutputFilter : public CBaseCoreDSPFilter
{
public:
    CConstantOutputFilter(int inputs, int outputs, int latency)
        : m_ProcessInfo(inputs, outputs)
    {
        m_Latency = latency;
    }

    IFilter* Clone() const override { return new CConstantOutputFilter(*this); }
    IConstFilterProductInfo const& GetProductInfo() const override { return m_ProductInfo; }
    IProcessInfo const& GetProcessInfo() const override { return m_ProcessInfo; }

    // Overrides the whole Process entry point instead of a hook, so what the manager passes in
    // arrives here unchanged.
    void Process(CProcessContext const& context) override
    {
        ++processCalls;
        if (context.inputs != nullptr && context.inputs->GetCount() > 0)
        {
            IAudioStream const& input = context.inputs->GetAt(0);
            // Records channel 0 only and stops quietly when the 64 slots are full. Call
            // ForgetHeard before the block of interest, or its samples land behind older ones.
            for (int i = 0; i < context.sampleCount && heardCount < static_cast<int>(heard.size()); ++i)
                heard[heardCount++] = input.GetData()[i * input.GetStride()];
        }
        Write(context, kProcessed);
    }

    bool ProcessSilentInput(CProcessContext const& context) override
    {
        ++silentCalls;
        // Overwritten on each silent call, so it describes the latest one only.
        silentHadInputs = context.inputs != nullptr;
        Write(context, kProcessedSilence);
        return true;
    }

    void SetLatency(int latency) { m_Latency = latency; }
    std::vector<float> Heard() const { return std::vector<float>(heard.begin(), heard.begin() + heardCount); }
    void ForgetHeard() { heardCount = 0; }

    int processCalls = 0;
    int silentCalls = 0;
    bool silentHadInputs = false;

private:
    static void Write(CProcessContext const& context, float value)
    {
        // The outputs may be null, as in the test that passes a context without lists; the check
        // then ends the loop before the first access.
        for (int k = 0; context.outputs != nullptr && k < context.outputs->GetCount(); ++k)
        {
            float* samples = context.outputs->GetAt(k).GetData();
            for (int i = 0; i < context.sampleCount; ++i)
                samples[i] = value;
        }
    }

    CProcessInfo m_ProcessInfo;
    CFilterProductInfo m_ProductInfo;
    // Fixed storage: the fake must not allocate on the audio road either.
    std::array<float, 64> heard{};
    int heardCount = 0;
};

// Host buffers for one block: inputs the test fills, outputs that start with what a host
// would leave there.
class CHostBlock
{
public:
    CHostBlock(int inputCount, int outputCount, int n)
        : m_N(n)
        , m_InputSamples(inputCount, std::vector<float>(n, 0.0f))
        , m_OutputSamples(outputCount, std::vector<float>(n, kHostLeftover))
        , m_InputViews(new CAudioStream[inputCount])
        , m_OutputViews(new CAudioStream[outputCount])
        , m_Inputs(inputCount, m_InputViews.get())
        , m_Outputs(outputCount, m_OutputViews.get())
    {
        for (int k = 0; k < inputCount; ++k)
        {
            // The view keeps a raw pointer into the channel's vector. That vector must never
            // reallocate, which is why the fill methods below only rewrite it at its existing
            // size.
            m_InputViews[k].SetBuffer(m_InputSamples[k].data());
            m_InputViews[k].SetSize(n);
        }
        for (int k = 0; k < outputCount; ++k)
        {
            m_OutputViews[k].SetBuffer(m_OutputSamples[k].data());
            m_OutputViews[k].SetSize(n);
        }
    }

    void FillInputs(float value)
    {
        for (std::vector<float>& channel : m_InputSamples)
            channel.assign(channel.size(), value);
    }
    // Copies into the channel's own storage, which the views point at.
    void SetInput(int k, std::vector<float> const& samples)
    {
        // The shorter length wins: extra samples are ignored, and a short list leaves the rest of
        // the channel as it was.
        std::copy_n(samples.begin(), std::min(samples.size(), m_InputSamples[k].size()), m_InputSamples[k].begin());
    }
    void ResetOutputs()
    {
        for (std::vector<float>& channel : m_OutputSamples)
            channel.assign(channel.size(), kHostLeftover);
    }

    // The context points at this block's own stream lists, so the block has to outlive the call
    // that uses it.
    CProcessContext Context() { return CProcessContext{&m_Inputs, &m_Outputs, m_N, nullptr, nullptr, nullptr}; }
    CAudioStreams& Inputs() { return m_Inputs; }
    std::vector<float> const& Output(int k) const { return m_OutputSamples[k]; }

private:
    int m_N;
    std::vector<std::vector<float>> m_InputSamples;
    std::vector<std::vector<float>> m_OutputSamples;
    // The views must be declared before the stream lists: members are initialised in declaration
    // order, and the lists take the raw pointers of these arrays.
    std::unique_ptr<CAudioStream[]> m_InputViews;
    std::unique_ptr<CAudioStream[]> m_OutputViews;
    CAudioStreams m_Inputs;
    CAudioStreams m_Outputs;
};

std::vector<float> Samples(IAudioStream const& stream, int n)
{
    std::vector<float> samples;
    // Reads through the stride and copies, so the result can be compared with a plain vector.
    for (int i = 0; i < n; ++i)
        samples.push_back(stream.GetData()[i * stream.GetStride()]);
    return samples;
}

// A manager over a constant-output filter, set up for blocks of blockSize at the rate with the
// fade time, and a host block of that size whose inputs are a steady 1.0.
struct CBypassRig
{
    CBypassRig(int inputs, int outputs, int latency, int blockSize, double sampleRate, double fadeMilliseconds)
        : filter(inputs, outputs, latency)
        , block(inputs, outputs, blockSize)
    {
        // Setup hands the manager a pointer to the filter. The filter is declared before the
        // manager, so it is built first and destroyed last.
        manager.Setup(&filter, blockSize, sampleRate);
        manager.SetFadeTime(fadeMilliseconds);
        block.FillInputs(1.0f);
    }

    CConstantOutputFilter filter;
    CHostBlock block;
    CFilterBypassManager manager;
};

// Mono filter with latency 4 at 1000 Hz and 1 ms: the step is capped at exactly 1/4, so a
// fade phase spans one block of 4 samples and every gain is exact. Input is a steady 1.0.
class FadeFixture : public ::testing::Test, protected CBypassRig
{
protected:
    FadeFixture()
        : CBypassRig(1, 1, 4, 4, 1000.0, 1.0)
    {
        // One processed block fills the latency history, so the dry signal reads 1.0 from now on.
        Run();
    }

    std::vector<float> Run()
    {
        // Puts the leftover value back first; otherwise samples from the previous block could pass
        // for fresh output.
        block.ResetOutputs();
        manager.Process(block.Context());
        return block.Output(0);
    }

    std::vector<float> RunSilent(int n = 4)
    {
        // Uses a block of its own with zeroed inputs, so the fixture's steady 1.0 input stays
        // intact for the next Run.
        CHostBlock silent(1, 1, n);
        manager.ProcessSilentInput(silent.Context());
        return silent.Output(0);
    }
};

TEST(CFilterBypassManagerTest, DelayInputsStartsWithLatencyZerosAndCarriesTheLastSamplesOver)
{
    CConstantOutputFilter filter(1, 1, 3);
    CFilterBypassManager manager;
    // With latency 3 the output is the input three samples late: the first block gives three zeros
    // and then 1, and the samples 2, 3, 4 wait for the next block.
    manager.Setup(&filter, 4, 44100.0);
    CHostBlock block(1, 1, 4);

    block.SetInput(0, {1, 2, 3, 4});
    EXPECT_EQ((std::vector<float>{0, 0, 0, 1}), Samples(manager.DelayInputs(block.Inputs(), 4).GetAt(0), 4));
    block.SetInput(0, {5, 6, 7, 8});
    EXPECT_EQ((std::vector<float>{2, 3, 4, 5}), Samples(manager.DelayInputs(block.Inputs(), 4).GetAt(0), 4));
    // A shorter block takes its delayed samples from the same history.
    block.SetInput(0, {9, 10, 11, 12});
    EXPECT_EQ((std::vector<float>{6, 7}), Samples(manager.DelayInputs(block.Inputs(), 2).GetAt(0), 2));
}

TEST(CFilterBypassManagerTest, WithoutLatencyTheDrySignalIsTheInputsThemselves)
{
    CBypassRig rig(2, 2, 0, 4, 44100.0, 10.0);
    CFilterBypassManager& manager = rig.manager;
    CHostBlock& block = rig.block;
    // Compares addresses, not contents: with latency 0 the very same list comes back and nothing
    // is copied.
    EXPECT_EQ(&block.Inputs(), &manager.DelayInputs(block.Inputs(), 4));

    manager.SetBypass(true);
    // Straight to the steady bypassed state: output fade over one 441-sample block, then
    // the input fade-out over another.
    CHostBlock longBlock(2, 2, 441);
    manager.Process(longBlock.Context());
    manager.Process(longBlock.Context());
    ASSERT_EQ(State::eSteady, manager.GetState());

    block.SetInput(0, {1, 2, 3, 4});
    block.SetInput(1, {-1, -2, -3, -4});
    manager.Process(block.Context());
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4}), block.Output(0));
    EXPECT_EQ((std::vector<float>{-1, -2, -3, -4}), block.Output(1));
}

TEST(CFilterBypassManagerTest, FadeStepFollowsRateTimeLatencyAndDirection)
{
    struct Case
    {
        char const* what;
        double sampleRate;
        double milliseconds;
        int latency;
        bool bypassed;
        float step;
    };
    // 10 ms at 44100 Hz is 441 samples, so this is a hair under 1/441.
    float const tenMsAt44k = static_cast<float>(999.999952502551 / 441000.0);
    Case const cases[] = {
        {"10 ms at 44.1 kHz", 44100.0, 10.0, 0, false, tenMsAt44k},
        {"bypassed: the sign tells the direction", 44100.0, 10.0, 0, true, -tenMsAt44k},
        {"latency 3 caps the step at 1/3", 1000.0, 1.0, 3, false, static_cast<float>(1.0 / 3.0)},
        {"latency below the fade leaves it alone", 44100.0, 10.0, 3, false, tenMsAt44k},
        {"no sample rate", 0.0, 10.0, 0, false, 0.0f},
        {"no time", 44100.0, 0.0, 0, false, 0.0f},
        {"negative time", 44100.0, -5.0, 0, true, 0.0f},
        // A step that rounds to 0 would freeze a running fade for good.
        {"endless time", 44100.0, 1e300, 0, false, 0.0f},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CConstantOutputFilter filter(1, 1, c.latency);
        CFilterBypassManager manager;
        manager.Setup(&filter, 8, c.sampleRate);
        manager.SetBypass(c.bypassed);
        // The time is set after the bypass side, so the sign of the step has to come from the side
        // already requested. For the latency 3 case, 1 ms at 1000 Hz is a single sample and would
        // give a step near 1, which the cap lowers to 1/3; a step of about 1/441 is already below
        // that cap.
        manager.SetFadeTime(c.milliseconds);
        EXPECT_EQ(c.step, manager.GetStep());
    }
}

TEST(CFilterBypassManagerTest, UnusableFadeTimeMidFadeEndsTheFadeAtOnce)
{
    for (double const milliseconds : {0.0, 1e300})
    {
        SCOPED_TRACE(milliseconds);
        CBypassRig rig(1, 1, 0, 4, 44100.0, 10.0);
        CFilterBypassManager& manager = rig.manager;
        manager.SetBypass(true);
        ASSERT_EQ(State::eOutputFade, manager.GetState());

        // With a step of 0 the gain would stop moving, so the manager has to jump to the end of
        // the switch. With no latency the next block is then the plain input of 1.0.
        manager.SetFadeTime(milliseconds);
        EXPECT_EQ(State::eSteady, manager.GetState());
        EXPECT_EQ(0.0f, manager.GetStep());
        manager.Process(rig.block.Context());
        EXPECT_EQ((std::vector<float>{1, 1, 1, 1}), rig.block.Output(0));
    }
}

TEST(CFilterBypassManagerTest, TenMillisecondFadePhaseLasts441SamplesAt44100Hz)
{
    CBypassRig rig(1, 1, 0, 1, 44100.0, 10.0);
    CFilterBypassManager& manager = rig.manager;

    manager.SetBypass(true);
    int samples = 0;
    // Blocks of one sample make the loop count equal to the length of the phase. The limit of 1000
    // turns a fade that never ends into a failed check instead of a hang.
    while (manager.GetState() == State::eOutputFade && samples < 1000)
    {
        manager.Process(rig.block.Context());
        ++samples;
    }
    EXPECT_EQ(441, samples);
    EXPECT_EQ(State::eInputFade, manager.GetState());
}

TEST(CFilterBypassManagerTest, SetupEndsSteadyWithTheGainOfTheRequestedSide)
{
    CConstantOutputFilter filter(1, 1, 0);
    for (bool const bypassed : {false, true})
    {
        SCOPED_TRACE(bypassed);
        CFilterBypassManager manager;
        manager.Setup(&filter, 4, 44100.0);
        manager.SetFadeTime(10.0);
        manager.SetBypass(bypassed);
        // The second call asks for the opposite side, so Setup finds a switch under way. The side
        // requested last is !bypassed, hence the expected gain of 1 when bypassed is true.
        manager.SetBypass(!bypassed);
        ASSERT_NE(State::eSteady, manager.GetState());

        manager.Setup(&filter, 4, 44100.0);
        EXPECT_EQ(State::eSteady, manager.GetState());
        EXPECT_EQ(bypassed ? 1.0f : 0.0f, manager.GetGain());
    }
}

TEST_F(FadeFixture, FullSwitchToBypassAndBackFadesEachPhaseSampleBySample)
{
    ASSERT_EQ(0.25f, manager.GetStep());

    // The mix is dry + gain * (processed - dry), here 1 + 9 * gain: a gain of 0.75 gives 7.75. The
    // gain used is the one before the step, so the first sample is still fully processed.
    manager.SetBypass(true);
    EXPECT_EQ(State::eOutputFade, manager.GetState());
    // Output from processed (10) to dry (1) with gains 1, 0.75, 0.5, 0.25.
    EXPECT_EQ((std::vector<float>{10.0f, 7.75f, 5.5f, 3.25f}), Run());
    EXPECT_EQ(State::eInputFade, manager.GetState());
    // The gain starts again at 1 because the second phase applies it to the filter's input instead
    // of the output.
    EXPECT_EQ(1.0f, manager.GetGain());

    // The output stays dry while the filter's input fades out.
    filter.ForgetHeard();
    EXPECT_EQ((std::vector<float>{1, 1, 1, 1}), Run());
    EXPECT_EQ((std::vector<float>{1.0f, 0.75f, 0.5f, 0.25f}), filter.Heard());
    EXPECT_EQ(State::eSteady, manager.GetState());
    EXPECT_EQ(0.0f, manager.GetGain());

    // Bypassed: dry output, the filter runs on silence without inputs.
    int const silentBefore = filter.silentCalls;
    EXPECT_EQ((std::vector<float>{1, 1, 1, 1}), Run());
    EXPECT_EQ(silentBefore + 1, filter.silentCalls);
    EXPECT_FALSE(filter.silentHadInputs);

    // The way back runs the phases in the other order. The filter hears the input rise while the
    // output is still dry, so the ramp at its input is not heard.
    manager.SetBypass(false);
    EXPECT_EQ(State::eInputFade, manager.GetState());
    filter.ForgetHeard();
    EXPECT_EQ((std::vector<float>{1, 1, 1, 1}), Run());
    EXPECT_EQ((std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f}), filter.Heard());
    EXPECT_EQ(State::eOutputFade, manager.GetState());
    // Back at 0 for the output phase, which therefore begins at 1 + 9 * 0 = 1 and joins the dry
    // signal without a jump.
    EXPECT_EQ(0.0f, manager.GetGain());

    EXPECT_EQ((std::vector<float>{1.0f, 3.25f, 5.5f, 7.75f}), Run());
    EXPECT_EQ(State::eSteady, manager.GetState());
    EXPECT_EQ(1.0f, manager.GetGain());
    EXPECT_EQ((std::vector<float>{10, 10, 10, 10}), Run());
}

TEST_F(FadeFixture, SetBypassWithTheSameValueMidFadeChangesNothing)
{
    manager.SetBypass(true);
    // Half a fade block: two steps of 0.25 take the gain from 1 to 0.5 and leave the phase
    // unfinished.
    CHostBlock half(1, 1, 2);
    half.FillInputs(1.0f);
    manager.Process(half.Context());
    ASSERT_EQ(0.5f, manager.GetGain());

    // Starting the fade over here would make the gain jump from 0.5 back to 1, which would be
    // audible as a click.
    manager.SetBypass(true);
    EXPECT_EQ(State::eOutputFade, manager.GetState());
    EXPECT_EQ(0.5f, manager.GetGain());
    EXPECT_EQ(-0.25f, manager.GetStep());
}

TEST_F(FadeFixture, ReversalMidFadeContinuesFromTheCurrentGain)
{
    manager.SetBypass(true);
    CHostBlock half(1, 1, 2);
    half.FillInputs(1.0f);
    manager.Process(half.Context());
    EXPECT_EQ((std::vector<float>{10.0f, 7.75f}), half.Output(0));

    // Only the sign of the step flips. The next samples are 1 + 9 * 0.5 = 5.5 and 7.75, after
    // which the gain is 1 and the switch is over. No input phase follows, because the filter's
    // input had not begun to fade.
    manager.SetBypass(false);
    EXPECT_EQ(State::eOutputFade, manager.GetState());
    EXPECT_EQ(0.25f, manager.GetStep());
    half.ResetOutputs();
    manager.Process(half.Context());
    EXPECT_EQ((std::vector<float>{5.5f, 7.75f}), half.Output(0));
    EXPECT_EQ(State::eSteady, manager.GetState());
    EXPECT_TRUE(manager.IsProcessingEnabled());
}

TEST_F(FadeFixture, StepZeroSwitchesAtTheNextBlock)
{
    // A sample rate of 0 gives no usable step, so SetBypass has to settle the state at once and no
    // fade is started.
    manager.Setup(&filter, 4, 0.0);
    manager.SetFadeTime(10.0);
    ASSERT_EQ(0.0f, manager.GetStep());

    manager.SetBypass(true);
    EXPECT_EQ(State::eSteady, manager.GetState());
    Run(); // the history was cleared by Setup
    // The Run before this one read the four zeros of the cleared history; from here on the dry
    // signal is 1.0 again.
    EXPECT_EQ((std::vector<float>{1, 1, 1, 1}), Run());
    manager.SetBypass(false);
    EXPECT_EQ((std::vector<float>{10, 10, 10, 10}), Run());
}

TEST_F(FadeFixture, SilentInputDuringTheOutputFadeEndsSteadyInEitherDirection)
{
    // Towards bypass the input fade-out is skipped: there is no input to fade.
    manager.SetBypass(true);
    ASSERT_EQ(State::eOutputFade, manager.GetState());
    RunSilent();
    EXPECT_EQ(State::eSteady, manager.GetState());
    EXPECT_EQ(0.0f, manager.GetGain());

    manager.SetBypass(false);
    // This block completes the input fade-in, which brings the manager to the output phase in the
    // upward direction.
    Run();
    ASSERT_EQ(State::eOutputFade, manager.GetState());
    RunSilent();
    EXPECT_EQ(State::eSteady, manager.GetState());
    EXPECT_EQ(1.0f, manager.GetGain());
    EXPECT_EQ((std::vector<float>{10, 10, 10, 10}), Run());
}

TEST_F(FadeFixture, InputFadePausesOnSilenceWithTheOutputKeptDry)
{
    manager.SetBypass(true);
    // Two blocks finish the output and the input phase, so the return to processing below starts
    // from steady bypass with gain 0.
    Run();
    Run();
    manager.SetBypass(false);
    CHostBlock half(1, 1, 2);
    half.FillInputs(1.0f);
    // Two samples raise the gain from 0 to 0.5, so the silence arrives in the middle of the input
    // fade.
    manager.Process(half.Context());
    ASSERT_EQ(State::eInputFade, manager.GetState());
    ASSERT_EQ(0.5f, manager.GetGain());

    // The last sound still plays out of the latency history; the filter stays unheard.
    EXPECT_EQ((std::vector<float>{1, 1, 1, 1}), RunSilent());
    EXPECT_EQ(State::eInputFade, manager.GetState());
    EXPECT_EQ(0.5f, manager.GetGain());
    // The first silent block used up the four samples of 1.0 in the history, so only zeros are
    // left to play.
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), RunSilent());

    filter.ForgetHeard();
    half.ResetOutputs();
    // The fade resumes at 0.5, not at 0 or 1: the silent blocks used up none of it.
    manager.Process(half.Context());
    EXPECT_EQ((std::vector<float>{0.5f, 0.75f}), filter.Heard());
}

TEST_F(FadeFixture, EmptyBlockSkipsNoFadePhase)
{
    manager.SetBypass(true);
    // A block of 0 samples carries no time. Even the silent call, which ends an output fade when
    // it has samples, must leave the state and gain alone.
    CHostBlock empty(1, 1, 0);
    manager.Process(empty.Context());
    manager.ProcessSilentInput(empty.Context());
    EXPECT_EQ(State::eOutputFade, manager.GetState());
    EXPECT_EQ(1.0f, manager.GetGain());
    EXPECT_EQ((std::vector<float>{10.0f, 7.75f, 5.5f, 3.25f}), Run());
}

TEST(CFilterBypassManagerTest, OutputsBeyondTheInputsAreSilentWhileDryAndFadeFromSilence)
{
    // Output 1 has no matching input, so its dry side is 0. 4 ms at 1000 Hz is 4 samples, a step
    // of about 1/4, and the channel falls roughly as 10, 7.5, 5, 2.5; the checks compare only the
    // order of the values.
    CBypassRig rig(1, 2, 0, 4, 1000.0, 4.0);
    CFilterBypassManager& manager = rig.manager;
    CHostBlock& block = rig.block;

    manager.SetBypass(true);
    manager.Process(block.Context());
    std::vector<float> const fading = block.Output(1);
    EXPECT_EQ(kProcessed, fading[0]);
    EXPECT_LT(fading[3], fading[0]);
    EXPECT_GT(fading[3], 0.0f);

    // Bounded so that a stuck fade is reported by the check after the loop and does not hang the
    // test.
    for (int b = 0; b < 8 && manager.GetState() != State::eSteady; ++b)
        manager.Process(block.Context());
    ASSERT_EQ(State::eSteady, manager.GetState());
    block.ResetOutputs();
    manager.Process(block.Context());
    EXPECT_EQ((std::vector<float>{1, 1, 1, 1}), block.Output(0));
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), block.Output(1));
}

TEST(CFilterBypassManagerTest, WithoutAFilterOrListsNothingIsWrittenAndNothingBreaks)
{
    CFilterBypassManager manager;
    CHostBlock block(1, 1, 4);
    block.FillInputs(1.0f);
    // Before Setup there is no filter to run, so the output keeps the host's leftover and the
    // silent call reports false.
    manager.Process(block.Context());
    EXPECT_FALSE(manager.ProcessSilentInput(block.Context()));
    EXPECT_EQ(kHostLeftover, block.Output(0)[0]);

    CConstantOutputFilter filter(2, 2, 3);
    manager.Setup(&filter, 4, 44100.0);
    manager.SetBypass(true);
    // Both stream lists are null although the block claims 4 samples, so the lists have to be
    // checked separately from the count.
    CProcessContext bare{nullptr, nullptr, 4, nullptr, nullptr, nullptr};
    manager.Process(bare);
    EXPECT_TRUE(manager.ProcessSilentInput(bare));
    // Fewer host inputs than the filter declares: the missing one reads as silence.
    CHostBlock oneInput(1, 2, 4);
    oneInput.FillInputs(1.0f);
    // Latency 3 puts three zeros ahead of the first 1.0 on output 0. Output 1 belongs to the
    // missing input and must be written as silence, not left at the leftover value.
    manager.Process(oneInput.Context());
    EXPECT_EQ((std::vector<float>{0, 0, 0, 1}), oneInput.Output(0));
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), oneInput.Output(1));
}

TEST(CFilterBypassManagerTest, LatencyGrowingPastTheHistoryReadsSilenceForTheMissingPast)
{
    CConstantOutputFilter filter(1, 1, 1);
    CFilterBypassManager manager;
    // Announces a block size of 0, yet blocks of 2 follow: the announced size is no hard limit on
    // what Process accepts.
    manager.Setup(&filter, 0, 44100.0);
    manager.SetBypass(true);
    CHostBlock block(1, 1, 2);
    block.SetInput(0, {1, 2});
    manager.Process(block.Context());
    EXPECT_EQ((std::vector<float>{0, 1}), block.Output(0));

    // The history holds 3 samples when the latency becomes 5: the dry signal goes on as
    // the input 5 samples back, with silence before the first sample.
    filter.SetLatency(5);
    float const inputs[3][2] = {{3, 4}, {5, 6}, {7, 8}};
    // The whole input is 1 to 8 and these blocks cover positions 2 to 7. Five samples back,
    // positions 2 to 4 lie before the start and read 0, while positions 5 to 7 read 1, 2 and 3.
    std::vector<float> const dry[3] = {{0, 0}, {0, 1}, {2, 3}};
    for (int b = 0; b < 3; ++b)
    {
        SCOPED_TRACE(b);
        block.SetInput(0, {inputs[b][0], inputs[b][1]});
        manager.Process(block.Context());
        EXPECT_EQ(dry[b], block.Output(0));
    }
    // No Setup ran after SetLatency, so the manager must have picked up the new latency while
    // processing.
    EXPECT_EQ(5, manager.GetLatency());
}

TEST(CFilterBypassManagerTest, ProcessingAllocatesNothingAfterSetupWithTheMaximumBlockSize)
{
    CConstantOutputFilter filter(2, 2, 3);
    CFilterBypassManager manager;
    manager.Setup(&filter, 64, 44100.0);
    manager.SetFadeTime(1.0);
    CHostBlock full(2, 2, 64);
    CHostBlock part(2, 2, 17);
    full.FillInputs(0.5f);
    part.FillInputs(0.5f);

    // Created after the buffers and the first Setup, so that their allocations are not counted.
    Vela::Testing::CAllocationCounter allocations;
    for (bool const bypass : {true, false, true})
    {
        manager.SetBypass(bypass);
        // A phase of 1 ms lasts about 44 samples, fewer than a full block of 64, so four rounds
        // carry a switch through its fades to the steady state. Mixing in blocks of 17 and silent
        // blocks covers partial blocks as well.
        for (int b = 0; b < 4; ++b)
        {
            manager.Process(full.Context());
            manager.Process(part.Context());
            manager.ProcessSilentInput(part.Context());
        }
    }
    EXPECT_EQ(0, allocations.GetCount());

    // The counter is live: growing past the announced block size does allocate.
    manager.Setup(&filter, 4096, 44100.0);
    EXPECT_LT(0, allocations.GetCount());
}
}
}
