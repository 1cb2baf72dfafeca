/*
 * Runs four blocks through a filter and its variations and counts the allocations made on the way.
 * Everything that may allocate, such as initialising the filter, sizing the variations and
 * creating the string, happens before the counter is built. Each block then follows the same
 * order: set and flag the end values, compute the variations, copy them for a voice, process, and
 * commit.
 */
#include "CFakeFilter.h"
#include "Support/CAllocationCounter.h"
#include "Vela/Audio/DSP/CAudioStreams.h"
#include "Vela/Audio/DSP/CFilterPropertiesVariations.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/RefCountItem.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::DSP;
using Vela::Testing::CAllocationCounter;

// The per-block road of a filter and its variations, once prepared, must not allocate:
// it runs on the host's audio thread.
TEST(FilterBlockAllocationTest, TheBlockRoadAllocatesNothingOncePrepared)
{
    constexpr int kBlock = 64;
    Testing::CFakeFilter filter;
    filter.AddInputParam(0.0, 4.0, 1.0);
    filter.AddInputParam(0.0, 4.0, 2.0);
    filter.AddInputString("text");
    // The tail lasts exactly one block, so the first silent block is still processed and the two
    // after it are skipped. That gives the two counts checked at the end.
    filter.tailToSet = kBlock;
    CProcessSetup setup;
    setup.applyDefaults = true;
    setup.maxBlockSize = kBlock;
    filter.Initialize(setup, 44100.0);

    CFilterPropertiesVariations variations;
    variations.SetFilter(filter, 1);
    variations.ResetToDefaults(filter, 1);
    // A copy reserves its rows like the original, or its first copied row allocates.
    CFilterPropertiesVariations voiceCopy;
    voiceCopy.SetFilter(filter, 1);
    // Created ahead of the counter and set again in each block, so the loop itself makes no
    // string. The test keeps its own reference until the Release at the end.
    auto* const replacement = new Vela::Core::RefCountItem<char const*, Vela::Core::CCharString>("new");

    float in[2][kBlock] = {};
    float out[2][kBlock] = {};
    CAudioStream inViews[2] = {{in[0], kBlock}, {in[1], kBlock}};
    CAudioStream outViews[2] = {{out[0], kBlock}, {out[1], kBlock}};
    CAudioStreams inputs(2, inViews);
    CAudioStreams outputs(2, outViews);
    CProcessContext const context{&inputs, &outputs, kBlock, &variations, nullptr, nullptr};

    CAllocationCounter counter;
    for (int block = 0; block < 4; ++block)
    {
        // The value moves from 1 to 4 over the blocks, and the flag beside it marks the row as
        // changed; both must be in place before ComputeVariations.
        variations.GetEndProperties().GetParamsValues().SetValue(0, 1.0 + block);
        variations.GetEndProperties().GetDirtyFlags(kParamsKind).GetAt(0).SetDirty();
        variations.GetEndProperties().GetStringsValues().SetValue(0, replacement);
        variations.GetEndProperties().GetDirtyFlags(kStringsKind).GetAt(0).SetDirty();
        variations.ComputeVariations(kBlock);
        voiceCopy.CopyFrom(variations);
        if (block == 0)
            filter.Process(context);
        else
            filter.ProcessSilentInput(context);
        // Processing must leave the flags as they are, because the commit comes after it.
        EXPECT_TRUE(IsDirty(variations.GetEndProperties(), kParamsKind));
        variations.CommitEndValues();
        voiceCopy.ReleaseValues();
    }
    EXPECT_EQ(0, counter.GetCount());
    EXPECT_EQ(2, filter.CountCalls(Testing::CFakeFilter::ECall::ProcessCore)) << "one block with sound, one tail block";
    EXPECT_EQ(2, filter.CountCalls(Testing::CFakeFilter::ECall::SkipSamples));
    replacement->Release();
}
}
}
