/*
 * Follows values through the engine, from the host's inputs to the filter and back out as
 * refreshed outputs. A fake host wrapper runs blocks, and a fake filter records what each one
 * brought: variations or none, start value, step and flags. An edit ramps over the next block and
 * its end value becomes the new start, whereas a loaded state starts the block on its value. When
 * blocks stay away, the idle timer takes over and hands values to the filter itself. The last test
 * runs the block road under an allocation counter.
 */
#include "CBlockRoadFakes.h"

#include "Support/CAllocationCounter.h"
#include "Support/CTemporaryFolder.h"
#include "Vela/Audio/DSP/CFilterBypassManager.h"
#include "Vela/Audio/MIDI/MIDIEventAccessors.h"
#include "Vela/Audio/Plugin/CMIDICCMessage.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Testing;

// With 100 samples in a block a move of 10 gives a step of 0.1, which keeps the expected ramps
// easy to read.
constexpr int kBlock = 100;

// The value the next block would start from. The index counts the filter's own parameters: the
// host's input 0 is the bypass, so filter parameter 0 is host input 1.
double StartValue(CFakeHostWrapper& host, int index)
{
    return host.engine->GetVariations().GetStartProperties().GetParamsValues().GetValue(index);
}

TEST(BlockRoadTest, InitializeHandsEveryValueOverSoTheFirstUnchangedBlockCarriesNoVariations)
{
    // The tests pass the filter to the wrapper and keep the pointer only to read its records; none
    // of them deletes it.
    auto* const filter = new CRoadFilter(2, 0, false);
    CFakeHostWrapper host(filter);
    // The one update came while the wrapper was being built, before any block ran.
    EXPECT_EQ(1, filter->updateCount);

    host.RunBlock(kBlock);
    ASSERT_EQ(1, filter->blockCount);
    EXPECT_FALSE(filter->LastBlock().hadVariations);
    EXPECT_EQ(kBlock, filter->LastBlock().sampleCount);

    // The processing scope is held while PrepareBlock is called directly. Null is how it says that
    // nothing changed.
    Vela::Audio::Plugin::CAudioPluginInternalsBase::CProcessingScope const processing(*host.engine);
    EXPECT_EQ(nullptr, host.engine->PrepareBlock(kBlock));
}

TEST(BlockRoadTest, SettingAParameterToItsOwnValueIsNoChange)
{
    auto* const filter = new CRoadFilter(1, 0, false);
    CFakeHostWrapper host(filter);
    // The move from 0 to 25 is a real change. Its block commits 25, so the same value given again
    // below finds nothing to do.
    host.Input(1).SetValue(25.0);
    host.RunBlock(kBlock);
    EXPECT_TRUE(filter->LastBlock().hadVariations);

    host.Input(1).SetValue(25.0);
    host.RunBlock(kBlock);
    EXPECT_FALSE(filter->LastBlock().hadVariations);
    EXPECT_EQ(25.0, StartValue(host, 0));
}

TEST(BlockRoadTest, AParameterMovedFrom20To30RampsByATenthPerSampleOverTheNextBlockThenStays)
{
    auto* const filter = new CRoadFilter(2, 0, false);
    CFakeHostWrapper host(filter);
    // This first block only brings the start value to 20, so that the next move has a known
    // beginning.
    host.Input(1).SetValue(20.0);
    host.RunBlock(kBlock);
    EXPECT_EQ(20.0, StartValue(host, 0));

    host.Input(1).SetValue(30.0);
    host.RunBlock(kBlock);
    CRoadBlock const ramp = filter->LastBlock();
    EXPECT_TRUE(ramp.hadVariations);
    EXPECT_EQ(20.0, ramp.start);
    // (30 - 20) / 100 samples.
    EXPECT_DOUBLE_EQ(0.1, ramp.step);
    EXPECT_EQ(30.0, StartValue(host, 0)) << "the block's end values were committed";

    host.RunBlock(kBlock);
    EXPECT_FALSE(filter->LastBlock().hadVariations);
    EXPECT_EQ(30.0, StartValue(host, 0));
}

TEST(BlockRoadTest, TwoChangesBetweenBlocksApplyOnlyTheLast)
{
    auto* const filter = new CRoadFilter(2, 0, false);
    CFakeHostWrapper host(filter);
    host.RunBlock(kBlock);
    host.Input(1).SetValue(40.0);
    host.Input(1).SetValue(60.0);
    host.RunBlock(kBlock);

    // The start is still 0 and the step is 60 / 100, so the value 40 left no trace.
    EXPECT_EQ(0.0, filter->LastBlock().start);
    EXPECT_DOUBLE_EQ(0.6, filter->LastBlock().step);
    EXPECT_EQ(60.0, StartValue(host, 0));
}

// The effect running with parameter 0 at 20 after its state at 30 went into state and, when
// given, into a preset file.
void RunAt20AfterSavingAt30(CFakeHostWrapper& host, Vela::Serialization::CXmlDataObject& state,
                            char const* presetFile = nullptr)
{
    // The order matters: the state is saved at 30, and the block at the end commits 20. A later
    // load therefore has to move the value, and its start tells whether it ramped.
    host.Input(1).SetValue(30.0);
    EXPECT_TRUE(host.engine->SaveState(state));
    if (presetFile != nullptr)
    {
        EXPECT_TRUE(host.engine->SavePresetToFile(presetFile));
    }
    host.Input(1).SetValue(20.0);
    host.RunBlock(kBlock);
}

// An edit from 30 to 40 ramps over the next block, as every edit does.
void ExpectAnEditFrom30ToRamp(CFakeHostWrapper& host, CRoadFilter const& filter)
{
    // Needs a committed value of 30. The step is then (40 - 30) / 100, and the missing start flag
    // tells this edit from a load.
    host.Input(1).SetValue(40.0);
    host.RunBlock(kBlock);
    EXPECT_EQ(30.0, filter.LastBlock().start);
    EXPECT_DOUBLE_EQ(0.1, filter.LastBlock().step);
    EXPECT_FALSE(filter.LastBlock().startFlagged);
}

// A state loaded into the running effect (a host's chunk, a preset file) is no edit: the next
// block starts on its value, flagged so that the filter applies it before the first sample,
// where an edit ramps over the block. The edit after it ramps again.
TEST(BlockRoadTest, AStateLoadedBetweenBlocksStartsTheNextBlockWhereAnEditRampsOverIt)
{
    CTemporaryFolder folder;
    std::string const presetFile = folder / "Thirty.preset";
    struct Case
    {
        char const* name;
        // Brings parameter 0 from 20 to 30 in the way the case describes and returns whether that
        // worked.
        std::function<bool(CFakeHostWrapper& host, Vela::Serialization::CXmlDataObject const& state)> change;
        double start;
        double step;
        bool startFlagged;
    };
    // All cases end at 30. The edit starts at 20 and climbs by 0.1, while both loads start at 30
    // with no step and with the flag set.
    Case const cases[] = {
        {"an edit",
         [](CFakeHostWrapper& host, auto const&)
         {
             host.Input(1).SetValue(30.0);
             return true;
         },
         20.0, 0.1, false},
        {"a chunk", [](CFakeHostWrapper& host, auto const& state) { return host.engine->LoadState(state); }, 30.0, 0.0,
         true},
        {"a preset file",
         [&](CFakeHostWrapper& host, auto const&)
         { return host.engine->LoadPresetFromFile(presetFile.c_str()).succeeded; },
         30.0, 0.0, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* const filter = new CRoadFilter(1, 0, false);
        CFakeHostWrapper host(filter);
        Vela::Serialization::CXmlDataObject state("Preset");
        RunAt20AfterSavingAt30(host, state, presetFile.c_str());

        ASSERT_TRUE(c.change(host, state));
        {
            // The counter covers the block alone. The load before it may allocate, but the block
            // that takes the new values over may not.
            CAllocationCounter counter;
            host.RunBlock(kBlock);
            EXPECT_EQ(0, counter.GetCount());
        }
        EXPECT_EQ(c.start, filter->LastBlock().start);
        EXPECT_DOUBLE_EQ(c.step, filter->LastBlock().step);
        EXPECT_EQ(c.startFlagged, filter->LastBlock().startFlagged);
        // However the value got there, it is committed after one block, which the edit below
        // relies on.
        EXPECT_EQ(30.0, StartValue(host, 0));
        ExpectAnEditFrom30ToRamp(host, *filter);
    }
}

// Nothing was heard between Initialize (a resume) and the next block: a value given in between
// starts that block, flagged, as one given before the resume is applied at once. An idle
// refresh in between (the host waited 1.5 s for its first block) leaves the first block its
// start. The edit after that block ramps.
TEST(BlockRoadTest, AnEditBeforeTheFirstBlockAfterInitializeStartsItWhereTheNextEditRamps)
{
    // 31 ticks are just enough for the idle refresh to begin, since the first one only notes the
    // block that ran earlier. With 0 ticks it never begins.
    for (int const idleTicks : {0, 31})
    {
        SCOPED_TRACE(idleTicks);
        auto* const filter = new CRoadFilter(1, 1, false);
        CFakeHostWrapper host(filter);
        host.Input(1).SetValue(20.0);
        host.RunBlock(kBlock);

        Vela::Audio::DSP::CProcessSetup setup;
        setup.maxBlockSize = CFakeHostWrapper::kMaxBlock;
        host.engine->Initialize(setup, 44100.0);
        for (int tick = 0; tick < idleTicks; ++tick)
            host.engine->OnIdleTimer();
        // Makes sure that the two rounds really differ, one still processing and the other idle.
        EXPECT_EQ(idleTicks == 0, host.engine->IsProcessingActive());
        // Given after Initialize, so the resume itself did not see this value. Had it counted as a
        // plain edit, the block would start at 20.
        host.Input(1).SetValue(30.0);
        host.RunBlock(kBlock);
        EXPECT_EQ(30.0, filter->LastBlock().start);
        EXPECT_EQ(0.0, filter->LastBlock().step);
        EXPECT_TRUE(filter->LastBlock().startFlagged);
        EXPECT_EQ(30.0, StartValue(host, 0));
        ExpectAnEditFrom30ToRamp(host, *filter);
    }
}

// The resume hands a state loaded before it to the filter at once: the first block has nothing
// left to start on, and the next edit ramps.
TEST(BlockRoadTest, AStateThatTheResumeAppliedLeavesTheFirstBlockNothingAndTheNextEditItsRamp)
{
    auto* const filter = new CRoadFilter(1, 0, false);
    CFakeHostWrapper host(filter);
    Vela::Serialization::CXmlDataObject state("Preset");
    RunAt20AfterSavingAt30(host, state);

    // Loaded before Initialize, the other way round from the edit in the test above, so the resume
    // already finds the value.
    ASSERT_TRUE(host.engine->LoadState(state));
    Vela::Audio::DSP::CProcessSetup setup;
    setup.maxBlockSize = CFakeHostWrapper::kMaxBlock;
    host.engine->Initialize(setup, 44100.0);
    // The filter has the value before any block has run.
    EXPECT_EQ(30.0, filter->updatedFirstParam);
    host.RunBlock(kBlock);
    EXPECT_FALSE(filter->LastBlock().hadVariations);
    ExpectAnEditFrom30ToRamp(host, *filter);
}

// The idle refresh hands a state loaded while the host does not process to the filter at once:
// nothing is left for a later block to start on, and the next edit ramps when blocks come back.
TEST(BlockRoadTest, AStateThatTheIdleRefreshAppliedLeavesTheNextEditItsRamp)
{
    auto* const filter = new CRoadFilter(1, 1, false);
    CFakeHostWrapper host(filter);
    Vela::Serialization::CXmlDataObject state("Preset");
    RunAt20AfterSavingAt30(host, state);
    // One tick to note the earlier block and thirty without a new one.
    for (int tick = 0; tick < 31; ++tick)
        host.engine->OnIdleTimer();
    // While the host still counted as processing, the next block would take up the state and the
    // idle refresh would not be tested.
    ASSERT_FALSE(host.engine->IsProcessingActive());

    ASSERT_TRUE(host.engine->LoadState(state));
    // One tick is enough: it counts 2205 samples, more than the refresh period of 882.
    host.engine->OnIdleTimer();
    EXPECT_EQ(30.0, filter->updatedFirstParam);
    ExpectAnEditFrom30ToRamp(host, *filter);
}

TEST(BlockRoadTest, AStringSetFromTheGUIBetweenBlocksReachesTheNextBlockOnce)
{
    auto* const filter = new CRoadFilter(1, 0, false);
    filter->AddInputString("plain");
    CFakeHostWrapper host(filter);
    host.RunBlock(kBlock);
    EXPECT_FALSE(filter->LastBlock().hadVariations);

    // The text is set on the engine's connection, not on the filter, so it has to travel with the
    // next block.
    host.engine->GetConnections().GetInputStrings()->GetAt(0).SetValue("chorus");
    host.RunBlock(kBlock);
    EXPECT_TRUE(filter->LastBlock().stringRow);
    EXPECT_STREQ("chorus", filter->LastBlock().endString);
    EXPECT_EQ(0.0, filter->LastBlock().step) << "no parameter moved";

    // The change was used up by the block before, so this one is empty again.
    host.RunBlock(kBlock);
    EXPECT_FALSE(filter->LastBlock().hadVariations);
}

TEST(BlockRoadTest, ABypassChangeNeverReachesTheFilter)
{
    auto* const filter = new CRoadFilter(2, 0, false);
    CFakeHostWrapper host(filter);
    // Taken after the wrapper was built, so that the update made there does not count.
    int const updates = filter->updateCount;

    // The bypass is switched both as input 0 and as the wrapper's flag. Neither may appear as a
    // filter value, which is why both filter parameters are checked for 0 below.
    host.Input(0).SetValue(1.0);
    host.bypassed = true;
    host.RunBlock(kBlock);

    EXPECT_FALSE(filter->LastBlock().hadVariations);
    EXPECT_EQ(updates, filter->updateCount);
    EXPECT_EQ(0.0, StartValue(host, 0));
    EXPECT_EQ(0.0, StartValue(host, 1));
    EXPECT_NE(Vela::Audio::DSP::CFilterBypassManagerBase::eSteady, host.engine->GetBypassManager().GetState())
        << "the wrapper's flag acts through the bypass manager";
}

TEST(BlockRoadTest, OnlyASilentBlockWithInputChannelsTakesTheSilentPath)
{
    struct Case
    {
        int inputChannels;
        float level;
        bool silentCall;
    };
    // Zeros count as silence, but a level of 1.1e-10 is already sound and takes the normal path.
    Case const cases[] = {
        {1, 0.0f, true},
        {1, 1.1e-10f, false},
        {1, 0.5f, false},
        // A generator has no input that could be silent.
        {0, 0.0f, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.inputChannels << " channels at " << c.level);
        auto* const filter = new CRoadFilter(1, 0, false, c.inputChannels);
        CFakeHostWrapper host(filter);
        host.RunBlock(kBlock, c.level);
        ASSERT_EQ(1, filter->blockCount);
        EXPECT_EQ(c.silentCall, filter->LastBlock().silentCall);
    }
}

TEST(BlockRoadTest, ABlockOfNoSamplesStillRunsTheWholeRoad)
{
    auto* const filter = new CRoadFilter(1, 0, false);
    CFakeHostWrapper host(filter);
    host.Input(1).SetValue(10.0);
    // There are no samples to ramp over, yet the block still reaches the filter and commits 10 as
    // the new start.
    host.RunBlock(0);

    ASSERT_EQ(1, filter->blockCount);
    EXPECT_EQ(0, filter->LastBlock().sampleCount);
    EXPECT_EQ(10.0, StartValue(host, 0));
}

TEST(BlockRoadTest, OutputsRefreshAtOnceAfterInitializeThenOncePerPeriodOfProcessedSamples)
{
    auto* const filter = new CRoadFilter(1, 0, false);
    CFakeHostWrapper host(filter);
    // Building the wrapper may have added to this count already, so only the difference is
    // compared at the end.
    int const setups = filter->setupDoneCount;

    // 44100 Hz at 50 refreshes per second: a period of 882 samples.
    int const dueAfter[] = {1, 1, 1, 2, 2, 2, 3};
    // The first block is due at once. After it the count runs 400, 800, 1200, so the fourth block
    // passes 882. The 318 samples beyond the period are dropped; if they were kept, the sixth
    // block would be due and not the seventh.
    for (int const expected : dueAfter)
    {
        host.RunBlock(400);
        EXPECT_EQ(expected, host.dueCount);
    }
    EXPECT_EQ(setups + 3, filter->setupDoneCount);
}

TEST(BlockRoadTest, ALatencyChangeIsAnnouncedOnceInTheBlockWhereItIsSeen)
{
    auto* const filter = new CRoadFilter(1, 0, false);
    CFakeHostWrapper host(filter);
    host.RunBlock(kBlock);
    EXPECT_EQ(0, host.latencyAnnouncements);

    // Changed between two blocks; the engine finds out only when the next block runs.
    filter->SetLatency(64);
    host.RunBlock(kBlock);
    EXPECT_EQ(1, host.latencyAnnouncements);
    EXPECT_EQ(64, host.announcedLatency);
    // The latency is still 64, and an unchanged value must not be announced again.
    host.RunBlock(kBlock);
    EXPECT_EQ(1, host.latencyAnnouncements);
}

// An engine that has just processed two blocks, so that the tests can count idle ticks from a
// known point.
class IdleRefreshTest : public ::testing::Test
{
protected:
    IdleRefreshTest()
        : filter(new CRoadFilter(1, 1, false))
        , host(filter)
    {
        host.RunBlock(kBlock);
        host.RunBlock(kBlock);
    }

    void Tick(int count)
    {
        for (int i = 0; i < count; ++i)
            host.engine->OnIdleTimer();
    }

    // Declared ahead of host, because members are initialised in the order of their declaration
    // and host is built from this pointer.
    CRoadFilter* filter;
    CFakeHostWrapper host;
};

TEST_F(IdleRefreshTest, StartsOnTheThirtiethTickWithoutABlockAndStopsAtTheNextBlock)
{
    // The first tick only notes that blocks ran since the last one.
    Tick(30);
    EXPECT_EQ(0, host.extrasSentCount);
    EXPECT_TRUE(host.engine->IsProcessingActive());

    // This is tick 31 and the thirtieth without a block, about 1.5 s at 50 ms a tick. It stops the
    // active state and already sends the first refresh.
    Tick(1);
    EXPECT_FALSE(host.engine->IsProcessingActive());
    EXPECT_EQ(1, host.extrasSentCount);
    // Each tick counts 2205 samples against a period of 882: every tick refreshes.
    Tick(2);
    EXPECT_EQ(3, host.extrasSentCount);

    // One block makes the engine active again. The ticks after it start over, so three of them are
    // too few to refresh.
    host.RunBlock(kBlock);
    EXPECT_TRUE(host.engine->IsProcessingActive());
    Tick(3);
    EXPECT_EQ(3, host.extrasSentCount);
}

TEST_F(IdleRefreshTest, AnInputChangedWhileIdleReachesTheFilterAndItsOutputsGoOut)
{
    // Brings the engine into the idle state, where each further tick refreshes.
    Tick(31);
    int const setups = filter->setupDoneCount;
    host.Input(1).SetValue(55.0);
    filter->SetExtraValue(0, 0.75);

    Tick(1);
    // A single tick works in both directions: the input goes to the filter, and the filter's extra
    // value comes out at the host.
    EXPECT_EQ(55.0, filter->updatedFirstParam);
    EXPECT_EQ(setups + 1, filter->setupDoneCount);
    EXPECT_EQ(0.75, host.extras.GetItem(0).GetValue());
    EXPECT_EQ(0, host.sentCount) << "the idle refresh sends no MIDI";
}

// While the host does not process, the idle refresh hands the filter no value of a state that
// is still loading: not while a built-in program sets its parameters (it marks the load without
// reading a document), nor once a second load ended inside the first.
TEST_F(IdleRefreshTest, HandsTheFilterNothingWhileAStateLoadRuns)
{
    Tick(31);
    Vela::Serialization::CXmlDataObject state("Preset");
    // Saved now, because the nested case needs a document that it can load.
    ASSERT_TRUE(host.engine->SaveState(state));
    struct Case
    {
        char const* load;
        bool nested;
    };
    Case const cases[] = {{"a built-in program", false}, {"a second load that ended inside the first", true}};
    double value = 20.0;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.load);
        {
            // Marks a load as running until the inner block closes. The tracker has to count: the
            // nested load below ends first, and its end must not lift the outer mark.
            Vela::Audio::Plugin::CStateLoadTracker::CScope const load(host.engine->GetStateLoads());
            if (c.nested)
            {
                ASSERT_TRUE(host.engine->LoadState(state));
            }
            // Each case uses a new value, 30 and then 40, so the check after the load cannot pass
            // on what an earlier case left behind.
            value += 10.0;
            host.Input(1).SetValue(value);
            int const updates = filter->updateCount;
            // Without the mark either of these ticks would have updated the filter.
            Tick(2);
            EXPECT_EQ(updates, filter->updateCount);
        }
        // The scope has closed, so the first tick hands over the value that was held back.
        Tick(1);
        EXPECT_EQ(value, filter->updatedFirstParam);
    }
}

TEST(BlockRoadTest, EachIdleTickCountsFiftyMillisecondsOfAudioAtTheCurrentSampleRate)
{
    struct Case
    {
        double sampleRate;
        int refreshes;
    };
    // At 48000 Hz every second tick reaches the period, which makes 3 refreshes in 6 ticks; at a
    // rate of 0 all 6 refresh.
    Case const cases[] = {
        // 2400 samples a tick against a period of 4800 at 10 refreshes per second.
        {48000.0, 3},
        // No samples, but a period of 0 is due at every tick.
        {0.0, 6},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.sampleRate);
        auto* const filter = new CRoadFilter(1, 1, false);
        CFakeHostWrapper host(filter);
        host.engine->GetDefaultSettings().SetOutputRefreshRate(10.0);
        Vela::Audio::DSP::CProcessSetup setup;
        setup.maxBlockSize = 512;
        host.engine->Initialize(setup, c.sampleRate);
        host.RunBlock(kBlock);
        for (int i = 0; i < 31; ++i)
            host.engine->OnIdleTimer();
        ASSERT_FALSE(host.engine->IsProcessingActive());

        // Counting starts here, so the refreshes made on the way into the idle state are left out.
        int const before = host.extrasSentCount;
        for (int i = 0; i < 6; ++i)
            host.engine->OnIdleTimer();
        EXPECT_EQ(c.refreshes, host.extrasSentCount - before);
    }
}

TEST(BlockRoadTest, TheIdleTimerDoesNothingWithoutAnOutputsUpdatedCommand)
{
    auto* const filter = new CRoadFilter(1, 1, false);
    CFakeHostWrapper unconnected(filter, false);
    int const setups = filter->setupDoneCount;
    // More ticks than the 31 that would start the idle refresh in a connected wrapper.
    for (int i = 0; i < 40; ++i)
        unconnected.engine->OnIdleTimer();
    EXPECT_TRUE(unconnected.engine->IsProcessingActive());
    EXPECT_EQ(setups, filter->setupDoneCount);
}

TEST(BlockRoadAllocationTest, SteadyStateBlocksWithChangesAndMIDIAllocateNothing)
{
    auto* const filter = new CRoadFilter(2, 1, false);
    CFakeHostWrapper host(filter);
    auto& engine = *host.engine;
    Vela::Audio::Plugin::IMIDICCSetting& input = engine.GetMIDIController().GetInputSettings().GetAt(1);
    input.SetMIDIEnabled(true);
    input.SetType(Vela::Audio::Plugin::kMIDICCSettingTypeCC);
    input.SetChannel(0);
    // The same controller number as in the event built below, so that the incoming message finds
    // this setting.
    input.SetNumber(20);
    Vela::Audio::Plugin::IMIDICCSetting& output = engine.GetMIDIController().GetOutputSettings().GetAt(0);
    output.SetMIDIEnabled(true);
    // The range covers the values 0.0 to 0.9 that the filter's extra output takes in the loop.
    output.SetMin(0.0);
    output.SetMax(1.0);

    Vela::Audio::MIDI::CMIDIEvent event;
    Vela::Audio::MIDI::SetMIDIMessageType(event, Vela::Audio::MIDI::kMIDIMessageControlChange);
    Vela::Audio::MIDI::SetMIDIData1(event, 20);
    Vela::Audio::Plugin::CMIDICCMessage record;
    // These blocks run ahead of the counter, so anything set up on first use is not counted.
    for (int block = 0; block < 4; ++block)
        host.RunBlock(441);

    int sent = 0;
    Vela::Testing::CAllocationCounter counter;
    for (int block = 0; block < 400; ++block)
    {
        // Each round changes a parameter, a MIDI value and an output, so no block gets by on
        // having nothing to do.
        host.Input(2).SetValue(block % 100);
        Vela::Audio::MIDI::SetMIDIData2(event, block % 128);
        engine.ApplyMIDIInputEvent(event, record);
        filter->SetExtraValue(0, (block % 10) / 10.0);
        // Every third block is silent, which brings the silent path under the counter too.
        host.RunBlock(441, block % 3 == 0 ? 0.0f : 0.5f);
        sent += host.sentCount;
    }
    EXPECT_EQ(0, counter.GetCount());
    // Guards the zero above: had no MIDI gone out, the output side would not have been measured at
    // all.
    EXPECT_GT(sent, 0);
}
}
}
