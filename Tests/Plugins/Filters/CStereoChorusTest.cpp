/*
 * Checks that a stereo chorus sounds exactly like two mono choruses, one per channel, whose Phase
 * follows from a single Spread value. CStereoRig feeds the same parameter changes and samples to
 * all three filters and compares the outputs with no tolerance. A change made with Set stays
 * pending until Apply puts it in at once or the next block ramps to it, so a test picks a jump or
 * a ramp by calling Apply or not. Other tests cover descriptions, buffer layouts, missing
 * channels, cloning, allocation and Spread values out of range.
 */
#include "Plugins/Filters/CStereoChorus.h"

#include "CFilterDriver.h"
#include "Support/CAllocationCounter.h"
#include "Support/Noise.h"

#include <gtest/gtest.h>

#include <iterator>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace PluginsFilters;
using Vela::Testing::Noise;

// Slot of Spread in the stereo list. A mono chorus has Phase in the same slot, which lets the rig
// send one index to all three filters.
int const kSpread = 6;

// A stereo chorus next to two mono choruses that should each sound like one of its voices.
struct CStereoRig
{
    explicit CStereoRig(double sampleRate)
        : stereo(stereoChorus, sampleRate)
        , left(leftChorus, sampleRate)
        , right(rightChorus, sampleRate)
    {
    }

    // The same change everywhere, Spread standing for Phase -S/4 on the left, +S/4 on the right.
    void Set(int index, double value)
    {
        stereo.Set(index, value);
        // Spread 60 becomes Phase -15 here and +15 on the right; any other parameter goes through
        // unchanged.
        left.Set(index, index == kSpread ? -0.25 * value : value);
        right.Set(index, index == kSpread ? 0.25 * value : value);
    }

    // Applies the pending changes at once everywhere.
    void Apply()
    {
        stereo.Apply();
        left.Apply();
        right.Apply();
    }

    // Runs one block through all three filters, ramping any pending change over it. Each call
    // continues from the state the last one left, so consecutive calls act as consecutive blocks.
    // The block length comes from l, and r must hold at least as many samples. The vectors are
    // copies because the driver takes non-const pointers.
    void ExpectVoicesMatchMono(std::vector<float> l, std::vector<float> r)
    {
        int const n = static_cast<int>(l.size());
        std::vector<float> stereoL(n), stereoR(n), monoL(n), monoR(n);
        stereo.Process({l.data(), r.data()}, {stereoL.data(), stereoR.data()}, n);
        left.ProcessMono(l.data(), monoL.data(), n);
        right.ProcessMono(r.data(), monoR.data(), n);
        EXPECT_EQ(monoL, stereoL);
        EXPECT_EQ(monoR, stereoR);
    }

    // The filters must stay declared before the drivers: members are constructed in this order,
    // and each driver initializes its filter in its constructor.
    CStereoChorus stereoChorus;
    CChorus leftChorus;
    CChorus rightChorus;
    CFilterDriver stereo;
    CFilterDriver left;
    CFilterDriver right;
};

TEST(CStereoChorusTest, ReplacesPhaseBySpreadWhileEachVoiceKeepsPhase)
{
    CStereoChorus const chorus;
    auto const& params = chorus.GetInputParamsInfo();
    char const* const names[] = {"Gain", "Dry", "Wet", "Delay", "Depth", "Rate", "Spread", "Shape"};
    // An assertion rather than an expectation, so that a longer parameter list cannot make the
    // loop read past the end of names.
    ASSERT_EQ(static_cast<int>(std::size(names)), params.GetCount());
    for (int i = 0; i < params.GetCount(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_STREQ(names[i], params.GetAt(i).GetName());
    }
    auto const& spread = params.GetAt(kSpread);
    EXPECT_STREQ("%", spread.GetUnit());
    EXPECT_STREQ("Stereo effect proportion", spread.GetComment());
    EXPECT_EQ(2, spread.GetType());
    EXPECT_EQ(0.0, spread.GetMin());
    EXPECT_EQ(100.0, spread.GetMax());
    EXPECT_EQ(100.0, spread.GetDefault());
    // The converter hands over an array that the caller must release with delete[].
    char* text = nullptr;
    spread.GetValueToText()->ValueToText(37.4, text);
    EXPECT_STREQ("37", text);
    delete[] text;
    // This is 0.4 stored as a float and widened to double, so the exact comparison needs all these
    // digits.
    EXPECT_EQ(0.4000000059604645, params.GetAt(CChorus::kRate).GetDefault());
    // Compares addresses: both getters must return the same list object, not equal copies.
    EXPECT_EQ(&params, &chorus.GetStereoParamsInfo());
    EXPECT_STREQ("Phase", chorus.GetLeftVoice().GetInputParamsInfo().GetAt(kSpread).GetName());
    EXPECT_STREQ("Phase", chorus.GetRightVoice().GetInputParamsInfo().GetAt(kSpread).GetName());
}

TEST(CStereoChorusTest, DescribesTwoChannelsEachWayAndTheStereoProduct)
{
    CStereoChorus chorus;
    auto const& info = chorus.GetProcessInfo();
    ASSERT_EQ(2, info.GetInputs().GetCount());
    ASSERT_EQ(2, info.GetOutputs().GetCount());
    EXPECT_STREQ("In", info.GetInputs().GetAt(1).GetName());
    EXPECT_STREQ("Out", info.GetOutputs().GetAt(1).GetName());
    EXPECT_EQ(&info, &chorus.GetCurrentIOConfiguration());
    EXPECT_STREQ("Harrow's Chorus (Stereo)", chorus.GetProductInfo().GetName());
    EXPECT_STREQ("Harrow Audio", chorus.GetProductInfo().GetVendor());
    EXPECT_EQ(0, chorus.GetOutputParamsInfo().GetCount());
    EXPECT_EQ(0, chorus.GetExtraParamsValues().GetCount());
    EXPECT_EQ(0, chorus.GetOutputStringsDirtyFlags().GetCount());
    EXPECT_EQ(nullptr, chorus.GetOutputDataSync());
    EXPECT_EQ(nullptr, chorus.GetInternalState());
    // Building the driver initializes the chorus at 44.1 kHz, so the tail and latency are read
    // only after it.
    CFilterDriver driver(chorus, 44100.0);
    EXPECT_EQ(4096, chorus.GetTailLength());
    EXPECT_EQ(0, chorus.GetLatency());
}

TEST(CStereoChorusTest, FullSpreadRunsTheVoicesAQuarterCycleEitherSideOfPhaseZero)
{
    // The default Spread is 100: voices at Phase -25 and +25, offsets -1024 and +1024.
    CStereoRig rig(44100.0);
    // Leaves the stereo value where it was, but moves the mono choruses to Phase -25 and +25.
    rig.Set(kSpread, 100.0);
    rig.Set(CChorus::kDepth, 100.0);
    rig.Set(CChorus::kRate, 2.0);
    rig.Apply();
    rig.ExpectVoicesMatchMono(Noise(1000, 1), Noise(1000, 2));
    // A second block without changes checks that the state carried over from the first one matches
    // too.
    rig.ExpectVoicesMatchMono(Noise(1000, 3), Noise(1000, 4));
}

TEST(CStereoChorusTest, DefaultsAlreadySpreadTheVoicesApart)
{
    CStereoRig rig(44100.0);
    // Only the mono choruses need telling: the stereo one starts at Spread 100.
    rig.left.Set(kSpread, -25.0);
    rig.right.Set(kSpread, 25.0);
    rig.left.Apply();
    rig.right.Apply();
    // The stereo chorus was never told its Spread, so a match means that initialization alone gave
    // both voices their offsets.
    rig.ExpectVoicesMatchMono(Noise(1500, 24), Noise(1500, 25));
}

TEST(CStereoChorusTest, ZeroSpreadGivesIdenticalChannelsForIdenticalInputs)
{
    CStereoChorus chorus;
    CFilterDriver driver(chorus, 48000.0);
    driver.Set(kSpread, 0.0);
    driver.Set(CChorus::kRate, 5.0);
    driver.Apply();
    std::vector<float> input = Noise(2000, 5), l(2000), r(2000);
    // Both inputs may share one buffer because the outputs go elsewhere. With equal input and no
    // phase offset, nothing is left to tell the channels apart.
    driver.Process({input.data(), input.data()}, {l.data(), r.data()}, 2000);
    EXPECT_EQ(l, r);
}

TEST(CStereoChorusTest, SpreadRampsEachVoicePhaseOppositeWaysInsideABlock)
{
    CStereoRig rig(44100.0);
    rig.Set(kSpread, 0.0);
    rig.Set(CChorus::kRate, 3.0);
    rig.ExpectVoicesMatchMono(Noise(300, 6), Noise(300, 7));
    // No Apply in this test, so the change ramps inside the block: Spread from 0 to 100 moves
    // Phase from 0 to -25 on the left and from 0 to +25 on the right, while Gain ramps as well.
    rig.Set(kSpread, 100.0);
    rig.Set(CChorus::kGain, -6.0);
    rig.ExpectVoicesMatchMono(Noise(512, 8), Noise(512, 9));
    // Nothing is pending now, so this block carries no variations and must hold the values the
    // ramp ended on.
    rig.ExpectVoicesMatchMono(Noise(512, 10), Noise(512, 11));
    rig.Set(kSpread, 40.0);
    rig.ExpectVoicesMatchMono(Noise(77, 12), Noise(77, 13));
}

TEST(CStereoChorusTest, ValuesAppliedWithoutAudioReachBothVoicesSpread)
{
    CStereoRig rig(44100.0);
    rig.Set(kSpread, 60.0);
    rig.Set(CChorus::kDepth, 100.0);
    // No block has run yet: Spread 60 must reach the voices as Phase -15 and +15 through the
    // property update alone.
    rig.Apply();
    rig.ExpectVoicesMatchMono(Noise(800, 14), Noise(800, 15));
}

TEST(CStereoChorusTest, InterleavedInPlaceBuffersGiveTheSameSamples)
{
    CStereoChorus separate, interleaved;
    CFilterDriver separateDriver(separate, 48000.0), interleavedDriver(interleaved, 48000.0);
    for (CFilterDriver* driver : {&separateDriver, &interleavedDriver})
    {
        driver->Set(CChorus::kRate, 1.5);
        driver->Set(CChorus::kDepth, 70.0);
    }
    std::vector<float> l = Noise(900, 16), r = Noise(900, 17), outL(900), outR(900);
    separateDriver.Process({l.data(), r.data()}, {outL.data(), outR.data()}, 900);
    std::vector<float> frames(1800);
    for (int i = 0; i < 900; ++i)
    {
        frames[2 * i] = l[i];
        frames[2 * i + 1] = r[i];
    }
    // Input and output are the same memory, with left on even and right on odd indices. A voice
    // that wrote outside its own slots would spoil the other channel's input before it was read.
    interleavedDriver.Process({frames.data(), frames.data() + 1}, {frames.data(), frames.data() + 1}, 900, 2, 2);
    for (int i = 0; i < 900; ++i)
    {
        ASSERT_EQ(outL[i], frames[2 * i]) << i;
        ASSERT_EQ(outR[i], frames[2 * i + 1]) << i;
    }
}

TEST(CStereoChorusTest, AMissingChannelIsNeverReadAndItsOrphanOutputIsSilenced)
{
    CStereoChorus chorus;
    CFilterDriver driver(chorus, 44100.0);
    // The 3.0 filling shows whether the orphan output is really written: leaving it alone would
    // not give zeros.
    std::vector<float> l = Noise(256, 18), outL(256), outR(256, 3.0f);
    // The pending Gain makes the first block carry variations, so the missing channel is met on
    // the ramping path.
    driver.Set(CChorus::kGain, 3.0);
    // One input for two outputs: the right output has no input to process.
    driver.Process({l.data()}, {outL.data(), outR.data()}, 256);
    EXPECT_EQ(std::vector<float>(256, 0.0f), outR);
    EXPECT_NE(std::vector<float>(256, 0.0f), outL);
    // One output: the right voice is left out, the left one still runs.
    std::vector<float> r = Noise(256, 19), onlyL(256, 0.0f);
    driver.Process({l.data(), r.data()}, {onlyL.data()}, 256);
    EXPECT_NE(std::vector<float>(256, 0.0f), onlyL);
    // With no channels at all, a normal block must simply return and a silent one must report
    // false.
    driver.Process({}, {}, 256);
    EXPECT_FALSE(driver.Process({}, {}, 256, 1, 1, true));
}

TEST(CStereoChorusTest, CloneIsAStereoChorusOfItsOwn)
{
    CStereoChorus chorus;
    // The caller owns the clone, hence the unique_ptr.
    std::unique_ptr<Vela::Audio::DSP::IFilter> clone(chorus.Clone());
    ASSERT_NE(nullptr, dynamic_cast<CStereoChorus*>(clone.get()));
    EXPECT_STREQ("Spread", clone->GetInputParamsInfo().GetAt(kSpread).GetName());
    EXPECT_STREQ("Harrow's Chorus (Stereo)", clone->GetProductInfo().GetName());
    // The clone sizes its own per-voice values and processes independently.
    CFilterDriver driver(*clone, 44100.0);
    driver.Set(kSpread, 20.0);
    std::vector<float> l = Noise(128, 20), r = Noise(128, 21), outL(128), outR(128);
    driver.Process({l.data(), r.data()}, {outL.data(), outR.data()}, 128);
    EXPECT_NE(outL, outR);
}

// A host that opens fifty inserts must not pay for fifty copies of the descriptions.
TEST(CStereoChorusTest, InstancesClonesAndVoicesShowTheSameDescriptionLists)
{
    CStereoChorus first;
    CStereoChorus second;
    std::unique_ptr<Vela::Audio::DSP::IFilter> clone(first.Clone());
    EXPECT_EQ(&first.GetInputParamsInfo(), &second.GetInputParamsInfo());
    EXPECT_EQ(&first.GetInputParamsInfo(), &clone->GetInputParamsInfo());
    CChorus const mono;
    // The voices share the mono chorus's list, the one with Phase, and not the stereo list with
    // Spread.
    for (CChorus const* voice : {&first.GetLeftVoice(), &first.GetRightVoice(), &second.GetRightVoice()})
        EXPECT_EQ(&mono.GetInputParamsInfo(), &voice->GetInputParamsInfo());
}

TEST(CStereoChorusTest, BlocksNeverAllocateOnceInitialized)
{
    CStereoChorus chorus;
    CFilterDriver driver(chorus, 44100.0);
    std::vector<float> l = Noise(512, 22), r = Noise(512, 23), outL(512), outR(512), silence(512, 0.0f);
    driver.Process({l.data(), r.data()}, {outL.data(), outR.data()}, 512);
    driver.Set(kSpread, 30.0);
    driver.Set(CChorus::kDelay, 7.0);
    // Counting starts after the buffers exist and a first block has run. The pending Spread and
    // Delay then ramp in the first counted block, and the second has no changes.
    Vela::Testing::CAllocationCounter counter;
    driver.Process({l.data(), r.data()}, {outL.data(), outR.data()}, 512);
    driver.Process({l.data(), r.data()}, {outL.data(), outR.data()}, 512);
    // The twelve silent blocks make 6144 samples, more than the 4096 of the tail at this rate, so
    // the count also covers blocks after the tail has ended. The first of them ramps Spread.
    driver.Set(kSpread, 90.0);
    for (int block = 0; block < 12; ++block)
        driver.Process({silence.data(), silence.data()}, {outL.data(), outR.data()}, 512, 1, 1, true);
    EXPECT_EQ(0, counter.GetCount());
}

TEST(CStereoChorusTest, SpreadOutsideItsRangeSoundsAsTheNearestLimit)
{
    struct Case
    {
        double given;
        double limit;
    };
    // 4294967296 is 2 to the power 32: cut down to 32 bits it would turn into 0, so expecting 100
    // tells limiting from wrapping. NaN has no nearest limit and is expected to act as 0.
    Case const cases[] = {{1e30, 100.0}, {4294967296.0, 100.0}, {-1e30, 0.0}, {std::nan(""), 0.0}};
    std::vector<float> l = Noise(3000, 8), r = Noise(3000, 9);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.given);
        std::vector<std::vector<float>> outputs;
        for (double const spread : {c.given, c.limit})
        {
            // A new chorus for each value, so that both runs start from the same state.
            CStereoChorus chorus;
            CFilterDriver driver(chorus, 48000.0);
            driver.Set(kSpread, spread);
            driver.Set(CChorus::kRate, 5.0);
            driver.Apply();
            std::vector<float> outL(3000), outR(3000);
            driver.Process({l.data(), r.data()}, {outL.data(), outR.data()}, 3000);
            outL.insert(outL.end(), outR.begin(), outR.end());
            outputs.push_back(outL);
        }
        // Left and right were joined into one vector, so this compares both channels. NaN never
        // equals itself, so a NaN sample in the output would fail here as well.
        EXPECT_EQ(outputs[1], outputs[0]);
    }
}
}
}
