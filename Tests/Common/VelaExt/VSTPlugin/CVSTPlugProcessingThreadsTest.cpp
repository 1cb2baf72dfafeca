// The effect's processing as hosts with several processing threads make it: the host's
// automation on any of them, blocks that move from one to another, and calls into the effect
// that a host makes from inside a callback of its events.
#include "CFakeGUI.h"
#include "CHeldListener.h"
#include "HostedEffect.h"

#include "Platform/Cocoa/GUILock.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/PluginEntry.h"
#include "Platform/VST2/VstEvents.h"
#include "Support/CThreadBreachRecorder.h"
#include "Support/TestWindowSystem.h"
#include "Support/ThreadInvokerProbes.h"
#include "VSTTestHost/CHostedPlugin.h"
#include "Vela/Audio/Plugin/IMIDICCSetting.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
using Platform::VST2::VstInt32;

constexpr VstInt32 kBlockSize = 64;
constexpr int kControlNumber = 7;
// Far longer than any call takes, also under the sanitizers on a loaded machine.
constexpr auto kBound = std::chrono::seconds(20);

// Moves the effect's input parameter index by controller kControlNumber over its whole range,
// reported to the host as automation.
void LearnController(VSTTestHost::CHostedPlugin& plugin, int index)
{
    VelaExt::VSTPlugin::CVSTParamAdapter& adapter = InputAdapter(plugin, index);
    Vela::Audio::Plugin::IMIDICCSetting& setting =
        EffectOf(plugin).GetEngine().GetMIDIController().GetInputSettings().GetAt(index);
    setting.SetMIDIEnabled(true);
    setting.SetType(Vela::Audio::Plugin::kMIDICCSettingTypeCC);
    setting.SetChannel(0);
    setting.SetNumber(kControlNumber);
    setting.SetAutomationEnabled(true);
    setting.SetMin(adapter.GetInfo().GetMin());
    setting.SetMax(adapter.GetInfo().GetMax());
}

Platform::VST2::VstMidiEvent ControlChange(int value)
{
    Platform::VST2::VstMidiEvent change{};
    change.type = Platform::VST2::kVstMidiType;
    change.byteSize = sizeof(change);
    change.midiData[0] = static_cast<char>(0xB0);
    change.midiData[1] = static_cast<char>(kControlNumber);
    change.midiData[2] = static_cast<char>(value);
    return change;
}

void ProcessSilence(VSTTestHost::CHostedPlugin& plugin)
{
    std::vector<float> silence(kBlockSize, 0.0f);
    float* channels[] = {silence.data(), silence.data()};
    plugin.ProcessReplacing(channels, channels, kBlockSize);
}

// A host plays its automation by setting the parameter on its processing threads between blocks,
// on whichever of them processed the last block, while a listener of the editor holds the
// parameter's value event (a long redraw): each set returns, and the listener, once free, hears
// the value.
TEST(CVSTPlugProcessingThreadsTest, TheHostsSetParameterOnAnyOfItsProcessingThreadsReturnsWhileAListenerHoldsTheValue)
{
    constexpr int kThreads = 3;
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    plugin.Start(48000.0f, kBlockSize);
    VelaExt::VSTPlugin::CVSTParamAdapter& adapter = InputAdapter(plugin, 1);
    CHeldListener listener(adapter.GetValueChangedEventProvider(), adapter.GetBeginCaptureEventProvider(),
                           adapter.GetEndCaptureEventProvider());
    std::thread gui(
        [&]
        {
            listener.HoldOnThisThread();
            adapter.SetValue(adapter.GetInfo().GetMin());
        });
    ASSERT_TRUE(listener.WaitUntilHeld());

    std::atomic<int> next{0};
    std::vector<std::thread> processing;
    for (int thread = 0; thread < kThreads; ++thread)
    {
        processing.emplace_back(
            [&, thread]
            {
                while (next.load() != thread)
                    std::this_thread::yield();
                ProcessSilence(plugin);
                plugin.SetParameter(1, 0.5f + 0.1f * static_cast<float>(thread));
                next.store(thread + 1);
            });
    }
    auto const deadline = std::chrono::steady_clock::now() + kBound;
    while (next.load() < kThreads && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(kThreads, next.load()) << "sets that returned while the listener held the value";
    listener.Release();
    for (std::thread& thread : processing)
        thread.join();
    gui.join();

    EXPECT_FLOAT_EQ(0.5f + 0.1f * (kThreads - 1), plugin.GetParameter(1));
    ASSERT_TRUE(listener.WaitUntilHeard(2));
    for (CHeldListener::EEvent const event : listener.GetHeard())
        EXPECT_EQ(CHeldListener::EEvent::ValueChanged, event);
}

// A host runs an effect on any of its process threads, one block on one and the next on another
// (Ardour's process graph): no thread rule is broken.
TEST(CVSTPlugProcessingThreadsTest, OneEffectProcessedOnSeveralThreadsInTurnBreaksNoThreadRule)
{
    constexpr int kThreads = 7;
    constexpr int kRounds = 3;
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    plugin.Start(48000.0f, kBlockSize);
    LearnController(plugin, 1);
    Vela::Testing::CThreadBreachRecorder breaches;

    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
    {
        threads.emplace_back(
            [&, thread]
            {
                for (int turn = thread; turn < kThreads * kRounds; turn += kThreads)
                {
                    while (next.load() != turn)
                        std::this_thread::yield();
                    plugin.SendMidiEvents({ControlChange(turn % 128)});
                    ProcessSilence(plugin);
                    next.store(turn + 1);
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, breaches.GetCount()) << breaches.GetLast();
}

// Two threads must not process one effect at once: a block that a host makes while another of
// its threads is still inside the effect's events call (here held in the host's callback) is a
// broken rule that debug builds report; blocks in turn afterwards are not.
TEST(CVSTPlugProcessingThreadsTest, ABlockWhileAnotherThreadIsInTheEffectsEventsIsReportedInDebugBuilds)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    plugin.Start(48000.0f, kBlockSize);
    LearnController(plugin, 1);
    Vela::Testing::CThreadBreachRecorder breaches;

    std::promise<void> inside;
    std::promise<void> go;
    std::shared_future<void> const goOn = go.get_future().share();
    std::atomic<bool> held{false};
    plugin.Host().SetReaction(
        [&](VSTTestHost::CHostCall const& call)
        {
            if (call.opcode == Platform::VST2::audioMasterBeginEdit && !held.exchange(true))
            {
                inside.set_value();
                goOn.wait_for(kBound);
            }
        });
    std::thread events([&] { plugin.SendMidiEvents({ControlChange(127)}); });
    ASSERT_EQ(std::future_status::ready, inside.get_future().wait_for(kBound));
    ProcessSilence(plugin);
    go.set_value();
    events.join();
    int const reported = breaches.GetCount();
    if (Vela::System::kThreadChecks)
    {
        EXPECT_EQ(1, reported);
        EXPECT_EQ("Thread rule broken: processReplacing called while another thread is in the audio role",
                  breaches.GetLast());
    }
    else
    {
        EXPECT_EQ(0, reported);
    }

    std::thread later([&] { ProcessSilence(plugin); });
    later.join();
    ProcessSilence(plugin);
    EXPECT_EQ(reported, breaches.GetCount());
}

// What the editor's effect was made with, for the entry below.
VelaExt::VSTPlugin::Testing::CGUIRecord* s_GUIRecord = nullptr;
VelaExt::VSTPlugin::Testing::CFakeGUI* s_GUI = nullptr;

Platform::VST2::AEffect* FakeGUIEntry(Platform::VST2::audioMasterCallback host)
{
    VelaExt::VSTPlugin::CVSTPlug* const plug =
        CreatePlugWithFakeGUI(*s_GUIRecord, Vela::Core::C2DSize(640, 480), &s_GUI, host);
    return plug != nullptr ? plug->getAeffect() : nullptr;
}

// A host calls into effects from inside the callback that the effect's events call made (the
// controller's begin of an edit): another effect's close, an idle of the effect's editor on the
// thread that processes it (the host's only thread, whose idle turns the editor's pending edit of
// another parameter) and a set of another parameter. None of them is audio work: the effect
// waits in them as on any host thread, and the editor's edit reaches the host once the editor
// let the image's GUI lock go, as on any host thread; the controller's edit reaches the host too.
TEST(CVSTPlugProcessingThreadsTest, CallsIntoEffectsFromACallbackOfTheEventsCallAreNotAudioWork)
{
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    ASSERT_NE(nullptr, windowSystem);
    struct Case
    {
        char const* call;
        // Made in the callback, with the effect and the other one (loaded for the close only).
        std::function<void(VSTTestHost::CHostedPlugin& effect, VSTTestHost::CHostedPlugin& other)> make;
        // Whether the editor has an edit of its own pending, which the call's pass makes.
        bool editorEdits;
    };
    Case const cases[] = {
        {"another effect's close",
         [](VSTTestHost::CHostedPlugin&, VSTTestHost::CHostedPlugin& other) { other.Close(); }, false},
        {"an idle of the editor",
         [](VSTTestHost::CHostedPlugin& effect, VSTTestHost::CHostedPlugin&) { effect.EditIdle(); }, true},
        {"a set of another parameter",
         [](VSTTestHost::CHostedPlugin& effect, VSTTestHost::CHostedPlugin&) { effect.SetParameter(2, 0.75f); }, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.call);
        Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
        CGUIRecord record;
        s_GUIRecord = &record;
        VSTTestHost::CHostedPlugin plugin;
        std::string error;
        ASSERT_TRUE(plugin.Create(&FakeGUIEntry, error)) << error;
        VSTTestHost::CHostedPlugin other;
        ASSERT_TRUE(other.Create(&VSTPluginMain, error)) << error;
        plugin.Start(48000.0f, kBlockSize);
        LearnController(plugin, 1);
        Platform::Cocoa::CMemoryHostWindow& hostWindow = windowSystem->CreateHostWindow({100, 100, 800, 600});
        ASSERT_TRUE(plugin.EditOpen(hostWindow.GetHandle()));
        // The editor's edit of parameter 2, for the next pass of its thread.
        VelaExt::VSTPlugin::CVSTParamAdapter& edited = InputAdapter(plugin, 2);
        if (c.editorEdits)
        {
            s_GUI->GetViewInvoker().Post(new Vela::Testing::CFunctionCommand(
                                             [&edited]
                                             {
                                                 edited.BeginCapture();
                                                 edited.SetValue(edited.GetInfo().GetMax());
                                                 edited.EndCapture();
                                             }),
                                         true);
        }

        std::atomic<bool> reacted{false};
        std::atomic<int> underGUILock{0};
        plugin.Host().SetReaction(
            [&](VSTTestHost::CHostCall const& call)
            {
                if (Platform::Cocoa::CGUILock::IsHeldByCurrentThread())
                    underGUILock.fetch_add(1);
                if (call.opcode == Platform::VST2::audioMasterBeginEdit && call.index == 1 && !reacted.exchange(true))
                    c.make(plugin, other);
            });
        plugin.Host().ClearRecords();
        plugin.SendMidiEvents({ControlChange(127)});
        EXPECT_TRUE(reacted.load());
        EXPECT_EQ(0, underGUILock.load()) << "calls to the host under the GUI lock";
        auto const callsOf = [&](VstInt32 opcode, VstInt32 index)
        {
            int count = 0;
            for (VSTTestHost::CHostCall const& call : plugin.Host().GetCalls(opcode))
                count += call.index == index ? 1 : 0;
            return count;
        };
        EXPECT_EQ(1, callsOf(Platform::VST2::audioMasterBeginEdit, 1));
        EXPECT_EQ(1, callsOf(Platform::VST2::audioMasterEndEdit, 1));
        if (c.editorEdits)
        {
            EXPECT_EQ(1, callsOf(Platform::VST2::audioMasterBeginEdit, 2));
            EXPECT_LE(1, callsOf(Platform::VST2::audioMasterAutomate, 2));
            EXPECT_EQ(1, callsOf(Platform::VST2::audioMasterEndEdit, 2));
        }
        plugin.Host().SetReaction(nullptr);
        plugin.EditClose();
    }
}
}
}
