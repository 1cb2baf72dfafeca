/*
 * Checks the filter base class through a fake filter that records its hook calls and the values it
 * sees. Initialize prepares the filter and sets a count of silent samples to 0. Blocks then enter
 * through Process, or through ProcessSilentInput when the input is silent. The latter runs the
 * filter on zeros and adds to the count until the tail length is reached, and after that it writes
 * silence and skips. Process starts the count again, but Reset does not. Tests call ClearCalls to
 * drop the records of the set-up before the step they check.
 */
#include "Vela/Audio/DSP/CBaseCoreDSPFilter.h"

#include "CFakeFilter.h"
#include "Vela/Audio/DSP/CAudioStreams.h"
#include "Vela/Audio/DSP/CFilterPropertiesVariations.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::DSP;
using Vela::Audio::DSP::Testing::CFakeFilter;
using ECall = CFakeFilter::ECall;

// The tails used below are chosen against this length: four blocks make 1024 samples, which just
// covers a tail of 1000 and exactly matches one of 1024.
constexpr int kBlock = 256;

// Two channels of kBlock samples in and out, and a context over them.
struct CBlock
{
    CBlock()
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            inViews[channel].SetBuffer(in[channel]);
            inViews[channel].SetSize(kBlock);
            outViews[channel].SetBuffer(out[channel]);
            outViews[channel].SetSize(kBlock);
        }
        // The context points at this object's own lists, so the context in a copy of a CBlock
        // would still lead to the first one's buffers.
        context = CProcessContext{&inputs, &outputs, kBlock, nullptr, nullptr, nullptr};
    }

    // Tests fill with a value that is neither 0 nor 1, so that outputs left untouched can be told
    // from skipped and processed ones.
    void FillOutputs(float value)
    {
        for (auto& channel : out)
            for (float& sample : channel)
                sample = value;
    }

    // The fake filter leaves 1 in the outputs when it runs and a skipped block leaves 0, so one
    // value tells which path was taken.
    bool OutputsAre(float value) const
    {
        for (auto const& channel : out)
            for (float sample : channel)
                if (sample != value)
                    return false;
        return true;
    }

    float in[2][kBlock] = {};
    float out[2][kBlock] = {};
    CAudioStream inViews[2];
    CAudioStream outViews[2];
    CAudioStreams inputs{2, inViews};
    CAudioStreams outputs{2, outViews};
    CProcessContext context{};
};

// The default of -1 lies outside the list of configurations, which makes the filter use its
// process information instead.
CProcessSetup ProcessSetup(bool applyDefaults, int ioConfiguration = -1)
{
    CProcessSetup setup;
    setup.applyDefaults = applyDefaults;
    setup.variationsOrder = 2;
    setup.ioConfiguration = ioConfiguration;
    return setup;
}

// Ready at 44.1 kHz, without applying the defaults, with a tail of tail samples.
void InitializeWithTail(CFakeFilter& filter, int tail)
{
    // The tail has to be set before Initialize, which takes it up.
    filter.tailToSet = tail;
    filter.Initialize(ProcessSetup(false), 44100.0);
}

TEST(CBaseCoreDSPFilterTest, InitializeAllocatesAppliesTheDefaultsAndResetsInThatOrder)
{
    CFakeFilter filter;
    filter.AddInputParam(0.0, 1.0, 0.7);
    filter.tailToSet = 300;
    filter.latencyToSet = 12;
    filter.Initialize(ProcessSetup(true), 48000.0);
    // Buffers come first, so a handler of changed properties can already use them, and the reset
    // comes last, after the defaults are in.
    ASSERT_EQ(3, filter.GetCallCount());
    EXPECT_EQ(ECall::AllocateBuffers, filter.GetCall(0));
    EXPECT_EQ(ECall::PropertiesChanged, filter.GetCall(1));
    EXPECT_EQ(ECall::Reset, filter.GetCall(2));
    EXPECT_EQ(0.7, filter.GetChangedValue(0));
    EXPECT_EQ(48000.0, filter.GetSampleRate());
    EXPECT_EQ(300, filter.GetTailLength());
    EXPECT_EQ(12, filter.GetLatency());

    filter.ClearCalls();
    // A filter may be initialized again. Without applyDefaults only the property call drops out,
    // and the other two keep their order.
    filter.Initialize(ProcessSetup(false), 44100.0);
    ASSERT_EQ(2, filter.GetCallCount());
    EXPECT_EQ(ECall::AllocateBuffers, filter.GetCall(0));
    EXPECT_EQ(ECall::Reset, filter.GetCall(1));
}

TEST(CBaseCoreDSPFilterTest, DefaultsOfAFilterWithoutParametersChangeNothing)
{
    CFakeFilter filter;
    // A string is an input too, but it has no parameter flag that could set off the call.
    filter.AddInputString("text");
    filter.Initialize(ProcessSetup(true), 44100.0);
    EXPECT_EQ(0, filter.CountCalls(ECall::PropertiesChanged)) << "only parameter flags call OnPropertiesChanged";
}

TEST(CBaseCoreDSPFilterTest, SilentBlocksRunUntilTheTailHasPlayedThenAreSkipped)
{
    struct Case
    {
        int tail;
        bool keepsProcessing;
        // Expected results of the ProcessSilentInput calls in turn, where true means that the
        // filter ran.
        std::vector<bool> processed;
    };
    // The count is compared with the tail before a block runs. With a tail of 1024 the fourth
    // block starts at 768 and still runs, while the fifth starts at 1024 and is skipped. A tail of
    // 0 skips at once, -1 keeps the filter running through all six blocks, and keepsProcessing
    // overrides the tail.
    Case const cases[] = {
        {0, false, {false, false}},
        {-1, false, {true, true, true, true, true, true}},
        // Counter 256, 512, 768, 1024: the fifth block finds the tail over.
        {1000, false, {true, true, true, true, false, false}},
        {1024, false, {true, true, true, true, false}},
        {0, true, {true, true, true}},
        {1000, true, {true, true, true, true, true, true}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "tail " << c.tail << (c.keepsProcessing ? ", keeps processing" : ""));
        CFakeFilter filter;
        filter.tailToSet = c.tail;
        filter.keepsProcessing = c.keepsProcessing;
        filter.Initialize(ProcessSetup(false), 44100.0);
        CBlock block;
        filter.Process(block.context);
        for (std::size_t i = 0; i < c.processed.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "silent block " << i + 1);
            EXPECT_EQ(c.processed[i], filter.ProcessSilentInput(block.context));
        }
    }
}

TEST(CBaseCoreDSPFilterTest, ABlockWithSoundStartsTheTailAgain)
{
    CFakeFilter filter;
    InitializeWithTail(filter, 1000);
    CBlock block;
    // The first round leaves the count at 1024. Were it not set back by Process, the first silent
    // block of the second round would already be skipped.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        filter.Process(block.context);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(filter.ProcessSilentInput(block.context));
        EXPECT_FALSE(filter.ProcessSilentInput(block.context));
    }
}

TEST(CBaseCoreDSPFilterTest, ASkippedBlockWritesSilenceAndSkipsItsSamplesWithoutPostProcessing)
{
    CFakeFilter filter;
    filter.Initialize(ProcessSetup(false), 44100.0);
    CBlock block;
    // The 5 makes sure that the zeros found later were written by the skipped block.
    block.FillOutputs(5.0f);
    filter.ClearCalls();
    EXPECT_FALSE(filter.ProcessSilentInput(block.context));
    EXPECT_TRUE(block.OutputsAre(0.0f));
    // The filter is told the length of the block it did not process, so it can still move its
    // state on by that many samples.
    EXPECT_EQ(kBlock, filter.GetSkippedSamples());
    ASSERT_EQ(1, filter.GetCallCount());
    EXPECT_EQ(ECall::SkipSamples, filter.GetCall(0));
}

TEST(CBaseCoreDSPFilterTest, AProcessedSilentBlockReadsZerosForEveryInputOfTheConfiguration)
{
    // Three inputs against the two in the context show which of the two counts is used for
    // silence.
    CFakeFilter filter(3, 2);
    InitializeWithTail(filter, -1);
    CBlock block;
    // This sample sits in the context's input. The 0 reported as the last input sample shows that
    // the context's inputs are not read on this path.
    block.in[1][kBlock - 1] = 9.0f;
    filter.ClearCalls();
    EXPECT_TRUE(filter.ProcessSilentInput(block.context));
    CFakeFilter::CProcessCoreCall const& call = filter.GetLastProcessCore();
    EXPECT_EQ(3, call.inputCount) << "the configuration's inputs, not the context's";
    EXPECT_EQ(kBlock, call.inputLength);
    // Stride 0 means that a single zero is read for the whole block, so no silent buffer of block
    // length is needed.
    EXPECT_EQ(0, call.inputStride);
    EXPECT_EQ(0.0f, call.lastInputSample);
    EXPECT_EQ(kBlock, call.sampleCount);
    EXPECT_TRUE(block.OutputsAre(1.0f));
    ASSERT_EQ(2, filter.GetCallCount());
    EXPECT_EQ(ECall::ProcessCore, filter.GetCall(0));
    EXPECT_EQ(ECall::PostProcess, filter.GetCall(1));
}

TEST(CBaseCoreDSPFilterTest, SilentInputWithoutOutputsDoesNothingAndCountsNothing)
{
    CFakeFilter filter;
    // With a tail of exactly one block the count becomes visible: one counted silent block runs
    // and the next is skipped.
    InitializeWithTail(filter, kBlock);
    CBlock block;
    CProcessContext noOutputs = block.context;
    noOutputs.outputs = nullptr;
    filter.ClearCalls();
    EXPECT_FALSE(filter.ProcessSilentInput(noOutputs));
    EXPECT_EQ(0, filter.GetCallCount());
    EXPECT_TRUE(filter.ProcessSilentInput(block.context)) << "the counter must still be 0";
    EXPECT_FALSE(filter.ProcessSilentInput(block.context));
}

TEST(CBaseCoreDSPFilterTest, ProcessWithoutAListLeavesOutProcessCoreButStillPostProcessesAndRestartsTheTail)
{
    CFakeFilter filter;
    InitializeWithTail(filter, kBlock);
    CBlock block;
    // These two calls use up the tail, so a silent block that runs at the end can only be due to
    // Process.
    EXPECT_TRUE(filter.ProcessSilentInput(block.context));
    EXPECT_FALSE(filter.ProcessSilentInput(block.context));

    CProcessContext noInputs = block.context;
    noInputs.inputs = nullptr;
    filter.ClearCalls();
    // Process has no inputs to hand over here, yet it still sets the count back to 0.
    filter.Process(noInputs);
    ASSERT_EQ(1, filter.GetCallCount());
    EXPECT_EQ(ECall::PostProcess, filter.GetCall(0));
    EXPECT_TRUE(filter.ProcessSilentInput(block.context));
}

TEST(CBaseCoreDSPFilterTest, ProcessHandsTheWholeBlockToProcessCore)
{
    CFakeFilter filter;
    CProcessSetup setup;
    // The block is four times as long as this maximum, so the fake would see 64 samples if the
    // base class cut blocks to size.
    setup.maxBlockSize = 64;
    filter.Initialize(setup, 44100.0);
    CBlock block;
    block.in[1][kBlock - 1] = 0.5f;
    filter.Process(block.context);
    EXPECT_EQ(kBlock, filter.GetLastProcessCore().sampleCount) << "a block is never split";
    EXPECT_EQ(0.5f, filter.GetLastProcessCore().lastInputSample);
    EXPECT_TRUE(block.OutputsAre(1.0f));
}

TEST(CBaseCoreDSPFilterTest, ResetKeepsTheSilenceCount)
{
    CFakeFilter filter;
    InitializeWithTail(filter, kBlock);
    CBlock block;
    // This block takes the count to 256, which equals the tail.
    EXPECT_TRUE(filter.ProcessSilentInput(block.context));
    filter.ClearCalls();
    // Reset passes on to the filter's own hook and leaves the count at 256, so the next silent
    // block is skipped.
    filter.Reset();
    ASSERT_EQ(1, filter.GetCallCount());
    EXPECT_EQ(ECall::Reset, filter.GetCall(0));
    EXPECT_FALSE(filter.ProcessSilentInput(block.context));

    filter.Initialize(ProcessSetup(false), 44100.0);
    EXPECT_TRUE(filter.ProcessSilentInput(block.context)) << "Initialize starts the count again";
}

TEST(CBaseCoreDSPFilterTest, ASkippedBlockAppliesTheStartAndThenTheEndValues)
{
    CFakeFilter filter;
    filter.AddInputParam(0.0, 4.0, 1.0);
    filter.Initialize(ProcessSetup(false), 44100.0);
    CFilterPropertiesVariations variations;
    variations.SetFilter(filter, 2);
    variations.ResetToDefaults(filter, 2);
    // The start value stays at the default of 1 and only the end value becomes 3. The value and
    // its dirty flag are set separately, and both have to be in place before ComputeVariations
    // works out the block.
    variations.GetEndProperties().GetParamsValues().SetValue(0, 3.0);
    variations.GetEndProperties().GetDirtyFlags(kParamsKind).GetAt(0).SetDirty();
    variations.ComputeVariations(kBlock);

    CBlock block;
    block.context.variations = &variations;
    filter.ClearCalls();
    EXPECT_FALSE(filter.ProcessSilentInput(block.context));
    // The start value 1 is applied before the skip and the end value 3 after it, so the filter is
    // left with the properties that the next block goes on from.
    ASSERT_EQ(2, filter.GetChangedValueCount());
    EXPECT_EQ(1.0, filter.GetChangedValue(0));
    EXPECT_EQ(3.0, filter.GetChangedValue(1));
    EXPECT_EQ(ECall::PropertiesChanged, filter.GetCall(0));
    EXPECT_EQ(ECall::SkipSamples, filter.GetCall(1));
    EXPECT_EQ(ECall::PropertiesChanged, filter.GetCall(2));
}

TEST(CBaseCoreDSPFilterTest, ProcessedBlocksPassTheVariationsToProcessCore)
{
    CFakeFilter filter;
    // The tail of -1 keeps the silent block below from being skipped, which would bypass
    // ProcessCore.
    InitializeWithTail(filter, -1);
    CFilterPropertiesVariations variations;
    CBlock block;
    block.context.variations = &variations;
    filter.Process(block.context);
    EXPECT_EQ(&variations, filter.GetLastProcessCore().variations);
    filter.ProcessSilentInput(block.context);
    EXPECT_EQ(&variations, filter.GetLastProcessCore().variations);
}

TEST(CBaseCoreDSPFilterTest, AnIndexOutsideTheConfigurationsSelectsTheProcessInformation)
{
    CFakeFilter filter;
    // The list holds two entries, so 2 is the first index past its end and has to fall back just
    // like -1 and 5.
    CProcessInfo::CIOConfigurations& configurations = filter.GetWritableProcessInfo().GetIOConfigurations();
    configurations.SetCount(2, false);
    configurations.GetItem(1) = CIOConfiguration(1, 1, "Mono");
    struct Case
    {
        int index;
        IIOConfiguration const* expected;
    };
    Case const cases[] = {
        {-1, &filter.GetProcessInfo()}, {5, &filter.GetProcessInfo()}, {2, &filter.GetProcessInfo()},
        {0, &configurations.GetAt(0)},  {1, &configurations.GetAt(1)},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.index);
        filter.Initialize(ProcessSetup(false, c.index), 44100.0);
        // Addresses are compared, not contents: the filter has to refer to the entry itself. The
        // process information can take an entry's place because it is an IIOConfiguration too.
        EXPECT_EQ(c.expected, &filter.GetCurrentIOConfiguration());
    }
}

TEST(CBaseCoreDSPFilterTest, FiltersShareOneSetOfEmptyOutputs)
{
    CFakeFilter first;
    CFakeFilter second;
    // Equal addresses from two filters show that the empty sets are shared and not made for each
    // filter.
    EXPECT_EQ(&first.GetOutputStringsValues(), &second.GetOutputStringsValues());
    EXPECT_EQ(&first.GetFactoryPresets(), &second.GetFactoryPresets());
    // The casts compare plain addresses, whatever types the two getters return. Sets of different
    // kinds must still be separate objects.
    EXPECT_NE(static_cast<void const*>(&first.GetExtraParamsValues()),
              static_cast<void const*>(&first.GetOutputParamsValues()));
    EXPECT_NE(static_cast<void const*>(&first.GetOutputStringsDirtyFlags()),
              static_cast<void const*>(&first.GetOutputCurvesDirtyFlags()));
    // These getters return references to sets with no entries, so a caller can loop over them
    // without a special case.
    EXPECT_EQ(0, first.GetExtraParamsValues().GetCount());
    EXPECT_EQ(0, first.GetOutputCustomPropertiesValues().GetCount());
    EXPECT_EQ(0, first.GetOutputSurfacesDirtyFlags().GetCount());
    EXPECT_EQ(0, first.GetFactoryPresets().GetCount());
    EXPECT_EQ(0, first.GetFactoryPresets().GetPlainCount());
    EXPECT_EQ(nullptr, first.GetInternalState());
    EXPECT_EQ(nullptr, first.GetOutputDataSync());
}

TEST(CBaseCoreDSPFilterTest, SetupDoneRunsBothHooksInOrder)
{
    CFakeFilter filter;
    // The hooks run without a call to Initialize before them.
    filter.OnSetupDone();
    ASSERT_EQ(2, filter.GetCallCount());
    EXPECT_EQ(ECall::SetupBegin, filter.GetCall(0));
    EXPECT_EQ(ECall::SetupEnd, filter.GetCall(1));
}

TEST(CBaseCoreDSPFilterTest, ACloneAndACopiedListAreIndependentCopies)
{
    CFakeFilter filter;
    filter.AddInputParam(0.0, 10.0, 2.0);
    filter.AddInputParam(-1.0, 1.0, 0.5);
    filter.tailToSet = 77;
    filter.Initialize(ProcessSetup(false), 22050.0);

    // The caller owns the clone and deletes it through the IFilter pointer at the end.
    IFilter* const clone = filter.Clone();
    // This third parameter goes to the source only. The clone must still count two.
    filter.AddInputParam(0.0, 1.0, 0.0);
    ASSERT_EQ(2, clone->GetInputParamsInfo().GetCount());
    EXPECT_EQ(0.5, clone->GetInputParamsInfo().GetAt(1).GetDefault());
    EXPECT_EQ(77, clone->GetTailLength());

    CFakeFilter other;
    // Four parameters are added first, so taking over a list of two has to drop entries as well as
    // overwrite them.
    other.AddInputParam(0.0, 1.0, 0.0);
    other.AddInputParam(0.0, 1.0, 0.0);
    other.AddInputParam(0.0, 1.0, 0.0);
    other.AddInputParam(0.0, 1.0, 0.0);
    other.SetInputParamsInfo(clone->GetInputParamsInfo());
    ASSERT_EQ(2, other.GetInputParamsInfo().GetCount());
    EXPECT_EQ(10.0, other.GetInputParamsInfo().GetAt(0).GetMax());
    EXPECT_EQ(-1.0, other.GetInputParamsInfo().GetAt(1).GetMin());
    delete clone;
}
}
}
