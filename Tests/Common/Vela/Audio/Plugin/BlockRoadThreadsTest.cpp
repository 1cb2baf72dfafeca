#include "CBlockRoadFakes.h"
#include "CLockHeldByReader.h"

#include "Vela/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Testing::CFakeHostWrapper;
using Vela::Testing::CRoadFilter;

// A GUI reader that copies an output value holds the output objects lock meanwhile; the
// audio thread must not wait for it, and what it could not publish goes out with the next
// outputs update, due or not.
TEST(BlockRoadThreadsTest, APublicationRefusedByABusyReaderIsRetriedAtTheNextUpdate)
{
    auto* const filter = new CRoadFilter(1, 0, true);
    CFakeHostWrapper host(filter);
    auto const* strings = host.engine->GetConnections().GetOutputStrings();
    ASSERT_NE(nullptr, strings);
    // The factory's object lock is the engine's output objects lock, which a reader's copy takes.
    auto& outputLock = const_cast<Vela::Core::ILock&>(dynamic_cast<Vela::Core::ILock const&>(strings->GetAt(0)));
    int const published = filter->updateOutputsCount;

    Vela::Testing::CLockHeldByReader reader(outputLock);

    filter->SetOutputString("second");
    host.RunBlock(10);
    EXPECT_EQ(1, host.dueCount);
    EXPECT_EQ(published, filter->updateOutputsCount);

    reader.Release();
    EXPECT_STREQ("first", std::unique_ptr<char[]>(strings->GetAt(0).CreateValue()).get());

    host.RunBlock(10);
    EXPECT_EQ(1, host.dueCount) << "no refresh was due";
    EXPECT_EQ(published + 1, filter->updateOutputsCount);
    EXPECT_STREQ("second", std::unique_ptr<char[]>(strings->GetAt(0).CreateValue()).get());
}

// A host's loader thread restores states while its audio thread runs blocks: whichever block
// collects a loaded value, and however the load and the block interleave, the value starts that
// block and never glides in.
TEST(BlockRoadThreadsTest, StatesLoadedWhileBlocksRunNeverRampABlock)
{
    auto* const filter = new CRoadFilter(2, 0, false);
    CFakeHostWrapper host(filter);
    Vela::Serialization::CXmlDataObject states[] = {Vela::Serialization::CXmlDataObject("Preset"),
                                                    Vela::Serialization::CXmlDataObject("Preset")};
    for (int i = 0; i < 2; ++i)
    {
        host.Input(1).SetValue(10.0 + 80.0 * i);
        host.Input(2).SetValue(90.0 - 80.0 * i);
        ASSERT_TRUE(host.engine->SaveState(states[i]));
    }
    host.RunBlock(100);

    // The loads begun and ended so far: one thread loads, so load n begins after load n - 1 ended.
    std::atomic<int> begun{0};
    std::atomic<int> ended{0};
    std::atomic<int> blocksDuringLoads{0};
    std::atomic<bool> done{false};
    // Loads in pairs, the second state last, until the blocks saw enough loads under way; the
    // bound is met only when blocks and loads never overlap.
    constexpr int kWantedBlocksDuringLoads = 20;
    constexpr int kMaxPairs = 20000;
    std::thread loader(
        [&]
        {
            for (int pair = 0; pair < kMaxPairs && (pair < 100 || blocksDuringLoads.load() < kWantedBlocksDuringLoads);
                 ++pair)
            {
                for (auto const& state : states)
                {
                    begun.fetch_add(1);
                    host.engine->LoadState(state);
                    ended.fetch_add(1);
                }
            }
            done.store(true);
        });
    int ramps = 0;
    int blocks = 0;
    for (bool last = false; !last;)
    {
        last = done.load();
        // The first load not ended when the block began had begun when it ended: they overlapped.
        int const endedBefore = ended.load();
        host.RunBlock(100);
        if (begun.load() > endedBefore)
            blocksDuringLoads.fetch_add(1);
        ++blocks;
        if (filter->LastBlock().step != 0.0)
            ++ramps;
    }
    loader.join();
    EXPECT_EQ(0, ramps) << "of " << blocks << " blocks";
    EXPECT_LE(kWantedBlocksDuringLoads, blocksDuringLoads.load())
        << "of " << blocks << " blocks ran while a state loaded";
    EXPECT_EQ(90.0, host.engine->GetVariations().GetStartProperties().GetParamsValues().GetValue(0))
        << "the last state was loaded";
}

// A host's parameter call races the first block after a resume: the value either starts that
// block, when the block collects it, or ramps over the next one; it is never lost and never
// glides over the first block.
TEST(BlockRoadThreadsTest, AnEditRacingTheFirstBlockAfterTheResumeStartsItOrRampsOverTheNext)
{
    auto* const filter = new CRoadFilter(1, 0, false);
    CFakeHostWrapper host(filter);
    Vela::Audio::DSP::CProcessSetup setup;
    setup.maxBlockSize = CFakeHostWrapper::kMaxBlock;
    double previous = 0.0;
    for (int round = 0; round < 200; ++round)
    {
        SCOPED_TRACE(round);
        double const value = round % 2 == 0 ? 80.0 : 20.0;
        host.engine->Initialize(setup, 44100.0);
        std::thread editor([&] { host.Input(1).SetValue(value); });
        host.RunBlock(100);
        Vela::Testing::CRoadBlock const first = filter->LastBlock();
        editor.join();
        host.RunBlock(100);
        Vela::Testing::CRoadBlock const second = filter->LastBlock();

        if (first.hadVariations)
        {
            ASSERT_EQ(value, first.start);
            ASSERT_EQ(0.0, first.step);
            ASSERT_FALSE(second.hadVariations);
        }
        else
        {
            ASSERT_EQ(previous, second.start);
            ASSERT_DOUBLE_EQ((value - previous) / 100.0, second.step);
        }
        ASSERT_EQ(value, host.engine->GetVariations().GetStartProperties().GetParamsValues().GetValue(0));
        previous = value;
    }
}

// Polls a condition that another thread brings about, for at most ten seconds.
bool Eventually(std::function<bool()> const& condition)
{
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The engine's idle timer watches the audio thread: it takes the outputs over when blocks stop
// coming and hands them back when they resume, while both threads share the engine.
TEST(BlockRoadThreadsTest, TheLoopRefreshesOutputsOnceTheHostStopsAndYieldsToTheNextBlocks)
{
    auto* const filter = new CRoadFilter(1, 1, false);
    CFakeHostWrapper host(filter, true, true);
    auto runBlocks = [&](int count)
    {
        std::thread audio(
            [&]
            {
                for (int i = 0; i < count; ++i)
                    host.RunBlock(100);
            });
        audio.join();
    };
    runBlocks(50);

    ASSERT_TRUE(Eventually([&] { return !host.engine->IsProcessingActive(); }));
    int const sent = host.extrasSentCount;
    ASSERT_TRUE(Eventually([&] { return host.extrasSentCount > sent; }));

    runBlocks(50);
    EXPECT_TRUE(host.engine->IsProcessingActive());
}

// Every engine of the process runs its idle timer on one shared loop: an engine that goes
// takes only its own timer off it, and the loop goes on serving the others.
TEST(BlockRoadThreadsTest, AnEngineThatGoesLeavesTheOtherEnginesIdleRefreshRunning)
{
    auto* const filter = new CRoadFilter(1, 1, false);
    CFakeHostWrapper host(filter, true, true);
    {
        CFakeHostWrapper const gone(new CRoadFilter(1, 1, false), true, true);
    }

    ASSERT_TRUE(Eventually([&] { return !host.engine->IsProcessingActive(); }));
    int const sent = host.extrasSentCount;
    EXPECT_TRUE(Eventually([&] { return host.extrasSentCount > sent; }));
}
}
}
