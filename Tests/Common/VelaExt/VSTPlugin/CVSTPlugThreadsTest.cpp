#include "CHeldListener.h"
#include "HostedEffect.h"
#include "TemporaryHome.h"

#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/PluginEntry.h"
#include "Platform/VST2/VstEvents.h"
#include "VSTTestHost/CHostedPlugin.h"
#include "Vela/Audio/Plugin/IMIDICCSetting.h"
#include "Vela/Serialization/IHistoryManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <dlfcn.h>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VelaExt::VSTPlugin::Testing;
using Chunk = std::vector<char>;

// Enough rounds for the calls of two threads to overlap many times, even under a sanitizer.
constexpr int kRounds = 200;

// Runs two host threads at once: each starts its work only once both are running.
void RunTogether(std::function<void()> const& first, std::function<void()> const& second)
{
    std::atomic<int> ready{0};
    auto start = [&ready](std::function<void()> const& work)
    {
        return std::thread(
            [&ready, &work]
            {
                ready.fetch_add(1);
                while (ready.load() < 2)
                    std::this_thread::yield();
                work();
            });
    };
    std::thread a = start(first);
    std::thread b = start(second);
    a.join();
    b.join();
}

// Two whole states of the test product that differ in both of its own input parameters, each
// as the chunk that the effect gives right after loading it.
bool MakeTwoStates(VSTTestHost::CHostedPlugin& plugin, Chunk (&states)[2])
{
    for (int i = 0; i < 2; ++i)
    {
        plugin.SetParameter(1, 0.2f + 0.6f * static_cast<float>(i));
        plugin.SetParameter(2, 0.7f - 0.5f * static_cast<float>(i));
        Chunk const taken = plugin.GetChunk(false);
        if (plugin.SetChunk(taken, false) != 1)
            return false;
        states[i] = plugin.GetChunk(false);
    }
    return states[0] != states[1];
}

// A processing call that finds the engine shut down answers with silence and leaves early:
// the processing lock it took is free again for the host's other thread. (Were it kept, the
// host thread below would wait for ever.)
TEST(CVSTPlugThreadsTest, AProcessingCallAfterShutdownLeavesSilenceAndReleasesTheProcessingLock)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    VelaExt::VSTPlugin::CVSTPlug& effect = EffectOf(plugin);
    effect.GetEngine().Shutdown();

    std::vector<float> left(32, 0.5f);
    std::vector<float> right(32, 0.5f);
    float* channels[] = {left.data(), right.data()};
    std::thread audio([&] { effect.processReplacing(channels, channels, 32); });
    audio.join();
    EXPECT_EQ(std::vector<float>(32, 0.0f), left);
    EXPECT_EQ(std::vector<float>(32, 0.0f), right);

    std::atomic<bool> taken{false};
    std::thread host(
        [&]
        {
            VelaExt::VSTPlugin::CVSTPlug::CEngine::CProcessingScope const processing(effect.GetEngine());
            taken.store(true);
        });
    host.join();
    EXPECT_TRUE(taken.load());
}

// Hosts ask for the chunk from an autosave thread and a preset browser at once, or while another
// thread resumes the effect: the text that each call hands out stays whole while its thread
// reads it, whatever the other thread does meanwhile.
TEST(CVSTPlugThreadsTest, AChunkAskedForWhileAnotherThreadAsksOrResumesStaysWholeWhileItIsRead)
{
    struct Case
    {
        char const* other;
        // One round of the other thread; it counts what it got wrong.
        std::function<void(VSTTestHost::CHostedPlugin&, Chunk const&, std::atomic<int>&)> round;
    };
    Case const cases[] = {
        {"asks for the chunk too",
         [](VSTTestHost::CHostedPlugin& plugin, Chunk const& state, std::atomic<int>& wrong)
         {
             if (plugin.GetChunk(false) != state)
                 wrong.fetch_add(1);
         }},
        {"suspends and resumes the effect",
         [](VSTTestHost::CHostedPlugin& plugin, Chunk const&, std::atomic<int>&)
         {
             plugin.Dispatch(Platform::VST2::effMainsChanged, 0, 0);
             plugin.Dispatch(Platform::VST2::effMainsChanged, 0, 1);
         }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.other);
        VSTTestHost::CHostedPlugin plugin;
        std::string error;
        ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
        plugin.Start(44100.0f, 512);
        plugin.SetParameter(1, 0.3f);
        Chunk const state = plugin.GetChunk(false);
        ASSERT_GT(state.size(), 1u);

        std::atomic<int> wrong{0};
        std::atomic<bool> done{false};
        RunTogether(
            [&]
            {
                for (int i = 0; i < kRounds; ++i)
                {
                    if (plugin.GetChunk(false) != state)
                        wrong.fetch_add(1);
                }
                done.store(true);
            },
            [&]
            {
                while (!done.load())
                    c.round(plugin, state, wrong);
            });
        EXPECT_EQ(0, wrong.load());
        EXPECT_EQ(state, plugin.GetChunk(false));
    }
}

// A host with a large pool of workers asks for the chunk on every one of them, and each worker
// copies the text only once all have asked, while the thread that asked first reads its own
// last: every text is the whole state. (A text freed for another thread's, AddressSanitizer
// reports; overwritten, it differs.)
TEST(CVSTPlugThreadsTest, EveryWorkerOfALargePoolCopiesItsWholeChunkAfterAllAsked)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    plugin.Start(44100.0f, 512);
    plugin.SetParameter(1, 0.3f);
    Chunk const state = plugin.GetChunk(false);
    ASSERT_GT(state.size(), 1u);
    auto const copyChunk = [&plugin](std::atomic<int>& asked, int workerCount)
    {
        void* data = nullptr;
        auto const size = static_cast<std::size_t>(plugin.Dispatch(Platform::VST2::effGetChunk, 0, 0, &data));
        asked.fetch_add(1);
        while (asked.load() < workerCount + 1)
            std::this_thread::yield();
        char const* const bytes = static_cast<char const*>(data);
        return data != nullptr ? Chunk(bytes, bytes + size) : Chunk();
    };
    for (int const workerCount : {17, 32, 64})
    {
        SCOPED_TRACE(workerCount);
        std::atomic<int> asked{0};
        std::atomic<int> wrong{0};
        Chunk first;
        std::thread firstAsker([&] { first = copyChunk(asked, workerCount); });
        while (asked.load() < 1)
            std::this_thread::yield();
        std::vector<std::thread> workers;
        for (int i = 0; i < workerCount; ++i)
        {
            workers.emplace_back(
                [&]
                {
                    if (copyChunk(asked, workerCount) != state)
                        wrong.fetch_add(1);
                });
        }
        for (std::thread& worker : workers)
            worker.join();
        firstAsker.join();
        EXPECT_EQ(0, wrong.load());
        EXPECT_EQ(state, first);
    }
}

// A host thread that asked for the chunk outlives the plug-in: the library unloads for good
// while the thread lives on, and the thread's end calls nothing of it. (Code run at the thread's
// end from the unloaded library would crash the test at the join.)
TEST(CVSTPlugThreadsTest, AHostThreadThatAskedForTheChunkKeepsNoLibraryLoadedAndCallsNoneAsItEnds)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Load(VELA_TEST_PLUG, error)) << error;
    std::atomic<int> step{0};
    std::size_t chunkSize = 0;
    std::thread asker(
        [&]
        {
            chunkSize = plugin.GetChunk(false).size();
            step.store(1);
            while (step.load() < 2)
                std::this_thread::yield();
        });
    while (step.load() < 1)
        std::this_thread::yield();
    EXPECT_GT(chunkSize, 1u);
    plugin.Unload();
    EXPECT_EQ(nullptr, dlopen(VELA_TEST_PLUG, RTLD_NOW | RTLD_NOLOAD)) << "the library stays loaded";
    step.store(2);
    asker.join();
}

// Takes kRounds chunks on the host's autosave thread while load gives the two states in turn on
// another thread; the count of chunks that are neither state.
int CountMixedChunks(VSTTestHost::CHostedPlugin& plugin, Chunk const (&states)[2],
                     std::function<void(int state)> const& load)
{
    std::vector<Chunk> taken;
    taken.reserve(kRounds);
    std::atomic<bool> done{false};
    RunTogether(
        [&]
        {
            for (int i = 0; !done.load(); ++i)
                load(i % 2);
        },
        [&]
        {
            for (int i = 0; i < kRounds; ++i)
                taken.push_back(plugin.GetChunk(false));
            done.store(true);
        });
    int mixed = 0;
    for (Chunk const& chunk : taken)
        mixed += chunk != states[0] && chunk != states[1] ? 1 : 0;
    return mixed;
}

// A host's loader thread restores two whole states in turn while its autosave thread asks for
// the chunk: each chunk is one of the two states, never some of one and the rest of the other.
TEST(CVSTPlugThreadsTest, ChunksTakenWhileAnotherThreadLoadsTwoStatesInTurnAreEachOneOfThem)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    Chunk states[2];
    ASSERT_TRUE(MakeTwoStates(plugin, states));

    EXPECT_EQ(0, CountMixedChunks(plugin, states, [&](int state) { plugin.SetChunk(states[state], false); }))
        << "of " << kRounds << " chunks";
}

// The editor loads two whole states in turn on its thread (a preset file chosen in it, a preset
// of its presets menu, its undo and redo) while the host's autosave thread asks for the chunk:
// each chunk is one of the two states, never some of one and the rest of the other.
TEST(CVSTPlugThreadsTest, ChunksTakenWhileTheEditorLoadsTwoStatesInTurnAreEachOneOfThem)
{
    using CEngine = VelaExt::VSTPlugin::CVSTPlug::CEngine;
    // Makes the editor's load of each state ready and gives it.
    using CLoads = std::function<void(CEngine&, int state)>;
    struct Case
    {
        char const* load;
        std::function<CLoads(VSTTestHost::CHostedPlugin&, Chunk const (&)[2])> prepare;
    };
    // The chunk's text without its NUL is a preset file's.
    auto const writeFiles = [](Chunk const(&states)[2])
    {
        std::vector<std::string> paths;
        for (int i = 0; i < 2; ++i)
        {
            paths.push_back(VelaExt::VSTPlugin::Testing::GetTemporaryHome() + "/EditorLoad" + std::to_string(i) +
                            ".preset");
            std::ofstream(paths.back(), std::ios::binary).write(states[i].data(), states[i].size() - 1);
        }
        return paths;
    };
    Case const cases[] = {
        {"a preset file",
         [&](VSTTestHost::CHostedPlugin&, Chunk const(&states)[2]) -> CLoads
         {
             return [paths = writeFiles(states)](CEngine& engine, int state)
             { engine.LoadPresetFromFile(paths[state].c_str()); };
         }},
        {"a preset of the presets menu",
         [&](VSTTestHost::CHostedPlugin&, Chunk const(&states)[2]) -> CLoads
         {
             // An index that numbers no preset keeps the name: the document's name is the state's.
             return [paths = writeFiles(states)](CEngine& engine, int state)
             { engine.ApplyPresetFile(-1, paths[state].c_str()); };
         }},
        {"undo and redo",
         [](VSTTestHost::CHostedPlugin& plugin, Chunk const(&states)[2]) -> CLoads
         {
             Vela::Serialization::IHistoryManager& history =
                 *EffectOf(plugin).GetEngine().GetConnections().GetHistoryManager();
             plugin.SetChunk(states[0], false);
             history.Clear();
             history.SaveState();
             plugin.SetChunk(states[1], false);
             history.SaveState();
             // The history stands at the second state: the first is its undo, the second its redo.
             return [&history](CEngine&, int state) { state == 0 ? history.Undo() : history.Redo(); };
         }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.load);
        VSTTestHost::CHostedPlugin plugin;
        std::string error;
        ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
        Chunk states[2];
        ASSERT_TRUE(MakeTwoStates(plugin, states));
        CLoads const load = c.prepare(plugin, states);
        CEngine& engine = EffectOf(plugin).GetEngine();
        for (int i = 0; i < 2; ++i)
        {
            load(engine, i);
            ASSERT_EQ(states[i], plugin.GetChunk(false)) << "state " << i;
        }

        EXPECT_EQ(0, CountMixedChunks(plugin, states, [&](int state) { load(engine, state); }))
            << "of " << kRounds << " chunks";
    }
}

// Two host threads restore states at once: whichever ends first, the values that the other is
// still loading never reach the host as automation, and automation comes back after both.
TEST(CVSTPlugThreadsTest, TwoThreadsLoadingStatesAtOnceReportNoAutomationToTheHost)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    Chunk states[2];
    ASSERT_TRUE(MakeTwoStates(plugin, states));
    plugin.Host().ClearRecords();

    auto load = [&](int first)
    {
        return [&plugin, &states, first]
        {
            for (int i = 0; i < kRounds; ++i)
                plugin.SetChunk(states[(first + i) % 2], false);
        };
    };
    RunTogether(load(0), load(1));
    EXPECT_EQ(0u, plugin.Host().GetCalls(Platform::VST2::audioMasterAutomate).size());
    Chunk const last = plugin.GetChunk(false);
    EXPECT_TRUE(last == states[0] || last == states[1]);

    VelaExt::VSTPlugin::CVSTParamAdapter& level = InputAdapter(plugin, 1);
    level.BeginCapture();
    level.SetValue(-10.0);
    level.EndCapture();
    EXPECT_EQ(1u, plugin.Host().GetCalls(Platform::VST2::audioMasterAutomate).size());
}

// A listener of the GUI holds a parameter's value event (a long redraw) while the host's audio
// thread moves the parameter: a MIDI controller's change in effProcessEvents, or an automated
// output in processReplacing. Both return while it is held; the host hears the gesture from the
// audio thread as before, and the listener, once free, hears the audio thread's begin, value and
// end in order from the effect's loop.
TEST(CVSTPlugThreadsTest, TheAudioCallsReturnWhileAListenerHoldsAParametersEventWhichThenHearsTheirGesture)
{
    using EEvent = CHeldListener::EEvent;
    constexpr int kBlockSize = 64;
    constexpr int kControlNumber = 7;
    struct Case
    {
        char const* name;
        bool midi;
        // What the listener hears after the value it held.
        std::vector<EEvent> heard;
        int endEdits;
    };
    Case const cases[] = {
        {"a MIDI controller's change", true, {EEvent::BeginCapture, EEvent::ValueChanged, EEvent::EndCapture}, 1},
        {"an automated output", false, {EEvent::BeginCapture, EEvent::ValueChanged}, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        VSTTestHost::CHostedPlugin plugin;
        std::string error;
        ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
        plugin.Start(48000.0f, kBlockSize);
        VelaExt::VSTPlugin::CVSTPlug& effect = EffectOf(plugin);
        // No idle refresh writes the outputs beside the blocks.
        effect.GetEngine().DetachIdleTimer();
        auto& controller = effect.GetEngine().GetMIDIController();
        Vela::Audio::Plugin::IMIDICCSetting& setting =
            c.midi ? controller.GetInputSettings().GetAt(1) : controller.GetOutputSettings().GetAt(0);
        VelaExt::VSTPlugin::CVSTParamAdapter& adapter = c.midi ? InputAdapter(plugin, 1) : ExtraAdapter(plugin, 0);
        setting.SetMIDIEnabled(true);
        setting.SetType(Vela::Audio::Plugin::kMIDICCSettingTypeCC);
        setting.SetChannel(0);
        setting.SetNumber(kControlNumber);
        setting.SetAutomationEnabled(true);
        setting.SetMin(adapter.GetInfo().GetMin());
        setting.SetMax(adapter.GetInfo().GetMax());
        // The controller's full swing, or the fake filter's first extra value.
        double const moved = c.midi ? adapter.GetInfo().GetMax() : 0.25;

        CHeldListener listener(adapter.GetValueChangedEventProvider(), adapter.GetBeginCaptureEventProvider(),
                               adapter.GetEndCaptureEventProvider());
        std::thread gui(
            [&]
            {
                listener.HoldOnThisThread();
                adapter.SetValue(adapter.GetInfo().GetMin());
            });
        ASSERT_TRUE(listener.WaitUntilHeld());
        plugin.Host().ClearRecords();
        std::promise<std::thread::id> returned;
        std::thread audio(
            [&]
            {
                if (c.midi)
                {
                    Platform::VST2::VstMidiEvent change{};
                    change.type = Platform::VST2::kVstMidiType;
                    change.byteSize = sizeof(change);
                    change.midiData[0] = static_cast<char>(0xB0);
                    change.midiData[1] = static_cast<char>(kControlNumber);
                    change.midiData[2] = 127;
                    plugin.SendMidiEvents({change});
                }
                std::vector<float> silence(kBlockSize, 0.0f);
                float* channels[] = {silence.data(), silence.data()};
                // Several refreshes of the outputs at 50 per second.
                for (int block = 0; block < 100; ++block)
                    plugin.ProcessReplacing(channels, channels, kBlockSize);
                returned.set_value(std::this_thread::get_id());
            });
        std::future<std::thread::id> done = returned.get_future();
        EXPECT_EQ(std::future_status::ready, done.wait_for(std::chrono::seconds(20)));
        listener.Release();
        audio.join();
        gui.join();
        std::thread::id const audioThread = done.get();

        std::vector<EEvent> expected = {EEvent::ValueChanged};
        expected.insert(expected.end(), c.heard.begin(), c.heard.end());
        ASSERT_TRUE(listener.WaitUntilHeard(expected.size()));
        EXPECT_EQ(expected, listener.GetHeard());
        EXPECT_EQ(moved, adapter.GetValue());
        auto const callsOf = [&](Platform::VST2::VstInt32 opcode)
        {
            int count = 0;
            for (auto const& call : plugin.Host().GetCalls(opcode))
            {
                EXPECT_EQ(adapter.GetHostIndex(), call.index);
                EXPECT_EQ(audioThread, call.thread);
                ++count;
            }
            return count;
        };
        EXPECT_EQ(1, callsOf(Platform::VST2::audioMasterBeginEdit));
        EXPECT_LE(1, callsOf(Platform::VST2::audioMasterAutomate));
        EXPECT_EQ(c.endEdits, callsOf(Platform::VST2::audioMasterEndEdit));
    }
}
}
}
