#include "CHeldListener.h"
#include "CLearnedParameter.h"
#include "HostedEffect.h"

#include "Platform/Cocoa/GUILock.h"
#include "Platform/Locks/LockOrder.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/PluginEntry.h"
#include "VSTTestHost/CHostedPlugin.h"
#include "Vela/DataModel/Objects/CCaptureParamTimerProxy.h"
#include "Vela/System/ITimerProvider.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VelaExt::VSTPlugin::Testing;

// The host writes parameters from its audio thread while its main thread reads them back:
// values, the bypassed flag and the captured flag cross threads without a lock.
TEST(CVSTParamAdapterThreadsTest, HostWritesOnOneThreadWhileAnotherReadsSeeWholeValues)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    VelaExt::VSTPlugin::CVSTPlug& effect = EffectOf(plugin);
    VelaExt::VSTPlugin::CVSTParamAdapter& level = InputAdapter(plugin, 1);
    constexpr int kRounds = 2000;
    float const initial = effect.getParameter(1);

    std::thread writer(
        [&]
        {
            for (int i = 0; i < kRounds; ++i)
            {
                effect.setParameter(1, (i % 2) != 0 ? 1.0f : 0.0f);
                effect.setBypass((i % 2) != 0);
            }
        });
    int wholeValues = 0;
    for (int i = 0; i < kRounds; ++i)
    {
        float const normalized = effect.getParameter(1);
        wholeValues += normalized == 0.0f || normalized == 1.0f || normalized == initial ? 1 : 0;
        double const value = level.GetValue();
        EXPECT_TRUE(value == -60.0 || value == 0.0 || value == -6.0) << value;
        char display[32];
        effect.getParameterDisplay(0, display);
        EXPECT_TRUE(std::string(display) == "On" || std::string(display) == "Off") << display;
        level.BeginCapture();
        level.EndCapture();
    }
    writer.join();
    EXPECT_EQ(kRounds, wholeValues);
    EXPECT_FALSE(level.IsCaptured());
}

// A state load on another thread ends the gesture while the host is still inside its begin-edit
// call (as a load's own capture of the parameter does): the host hears the end only once that
// call returned, and once.
TEST(CVSTParamAdapterThreadsTest, AGestureEndedOnAnotherThreadDuringTheHostsBeginEndsAfterIt)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    VelaExt::VSTPlugin::CVSTParamAdapter& level = InputAdapter(plugin, 1);
    int const index = level.GetHostIndex();
    std::atomic<bool> inBegin{false};
    std::atomic<int> endsInsideBegin{0};
    plugin.Host().SetReaction(
        [&](VSTTestHost::CHostCall const& call)
        {
            if (call.index != index)
                return;
            if (call.opcode == Platform::VST2::audioMasterEndEdit && inBegin.load())
                ++endsInsideBegin;
            if (call.opcode != Platform::VST2::audioMasterBeginEdit)
                return;
            inBegin = true;
            std::thread([&level] { level.EndCapture(); }).join();
            inBegin = false;
        });
    level.BeginCapture();
    plugin.Host().SetReaction({});

    EXPECT_EQ(0, endsInsideBegin.load());
    EXPECT_FALSE(level.IsCaptured());
    std::vector<Platform::VST2::VstInt32> edits;
    for (VSTTestHost::CHostCall const& call : plugin.Host().GetCalls())
    {
        if (call.index == index &&
            (call.opcode == Platform::VST2::audioMasterBeginEdit || call.opcode == Platform::VST2::audioMasterEndEdit))
            edits.push_back(call.opcode);
    }
    EXPECT_EQ((std::vector<Platform::VST2::VstInt32>{Platform::VST2::audioMasterBeginEdit,
                                                     Platform::VST2::audioMasterEndEdit}),
              edits);
}

// Gestures on one thread while another thread captures, sets and releases the same parameter
// as a state load does: every begin the host hears is followed by its end, in that order, and
// no gesture stays open.
TEST(CVSTParamAdapterThreadsTest, GesturesWhileALoadCapturesTheParameterReachTheHostAsClosedEdits)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.Create(&VSTPluginMain, error)) << error;
    VelaExt::VSTPlugin::CVSTParamAdapter& level = InputAdapter(plugin, 1);
    constexpr int kRounds = 4000;
    std::atomic<bool> stop{false};
    std::thread loader(
        [&]
        {
            for (int i = 0; !stop.load(); ++i)
            {
                level.BeginCapture();
                level.SetValue(i % 2 == 0 ? -20.0 : -10.0);
                level.EndCapture();
            }
        });
    for (int i = 0; i < kRounds; ++i)
    {
        level.BeginCapture();
        level.SetValue(i % 2 == 0 ? -30.0 : -40.0);
        level.EndCapture();
    }
    stop = true;
    loader.join();

    bool open = false;
    int begins = 0;
    for (VSTTestHost::CHostCall const& call : plugin.Host().GetCalls())
    {
        if (call.index != level.GetHostIndex())
            continue;
        if (call.opcode == Platform::VST2::audioMasterBeginEdit || call.opcode == Platform::VST2::audioMasterEndEdit)
        {
            bool const begin = call.opcode == Platform::VST2::audioMasterBeginEdit;
            ASSERT_NE(begin, open) << (begin ? "a begin inside an edit" : "an end without a begin");
            open = begin;
            begins += begin ? 1 : 0;
        }
    }
    EXPECT_FALSE(open);
    EXPECT_LT(0, begins);
}

using CFaults = CLearnedParameter::CFaults;

// A timer provider whose timers never tick: the knob's proxy publishes only what it is given.
class CStoppedTimers : public Vela::System::ITimerProvider
{
public:
    void AddTimer(int, Vela::Core::ICommand*) override {}
    void RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand) override
    {
        if (deleteCommand)
            delete command;
    }
};

// How many automations of the parameter the host heard from the thread.
int CountAutomations(CLearnedParameter& learned, std::thread::id thread)
{
    int count = 0;
    for (VSTTestHost::CHostCall const& call : learned.GetEdits())
        count += call.opcode == Platform::VST2::audioMasterAutomate && call.thread == thread ? 1 : 0;
    return count;
}

// The editor's thread begins a drag under the GUI lock, where its calls to the host wait for the
// lock's release, and the audio thread ends the gesture meanwhile (a controller's end that came
// between its check of the gesture and its begin as the user pressed the knob): the host hears
// the end after the begin, and the edit is closed.
TEST(CVSTParamAdapterThreadsTest, AnEndOnTheAudioThreadWhileTheBeginIsHeldUnderTheGUILockReachesTheHostAfterIt)
{
    CLearnedParameter learned;
    ASSERT_TRUE(learned.IsReady());
    VelaExt::VSTPlugin::CVSTParamAdapter& adapter = learned.Adapter();
    learned.Plugin().Host().ClearRecords();
    std::thread editor(
        [&]
        {
            Platform::Cocoa::CGUILock const pass;
            adapter.BeginCapture();
            std::thread audio(
                [&]
                {
                    Platform::Locks::CAudioEntryScope const entry;
                    adapter.EndCapture();
                });
            audio.join();
        });
    editor.join();

    std::vector<VSTTestHost::CHostCall> const edits = learned.GetEdits();
    ASSERT_EQ(2u, edits.size());
    EXPECT_EQ(Platform::VST2::audioMasterBeginEdit, edits[0].opcode);
    EXPECT_EQ(Platform::VST2::audioMasterEndEdit, edits[1].opcode);
    EXPECT_FALSE(adapter.IsCaptured());
}

// The user turns a learned parameter by the wheel at each pass of the editor (a gesture of one
// value) or drags it over several passes, under the GUI lock, while the controller moves it in
// every block on the audio thread: the host never hears a second begin while an edit is open,
// nor an automation outside an edit, and no edit stays open.
TEST(CVSTParamAdapterThreadsTest, TheUsersWheelAndDragOnAParameterAControllerMovesEveryBlockOpenOneHostEditAtATime)
{
    constexpr int kBlocks = 3000;
    constexpr int kDragPasses = 8;
    struct Case
    {
        char const* what;
        // Whether a pass begins the user's gesture, and whether it ends it.
        std::function<bool(int pass)> begins;
        std::function<bool(int pass)> ends;
    };
    Case const cases[] = {
        {"the wheel", [](int) { return true; }, [](int) { return true; }},
        {"a drag", [](int pass) { return pass % kDragPasses == 0; },
         [](int pass) { return pass % kDragPasses == kDragPasses - 1; }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CLearnedParameter learned;
        ASSERT_TRUE(learned.IsReady());
        VelaExt::VSTPlugin::CVSTParamAdapter& adapter = learned.Adapter();
        double const min = adapter.GetInfo().GetMin();
        double const span = adapter.GetInfo().GetMax() - min;
        std::atomic<bool> played{false};
        std::thread audio(
            [&]
            {
                for (int block = 0; block < kBlocks; ++block)
                    learned.Play({block % 128});
                played.store(true);
            });
        bool inGesture = false;
        for (int pass = 0; !played.load() || inGesture; ++pass)
        {
            Platform::Cocoa::CGUILock const lock;
            if (!inGesture && c.begins(pass))
            {
                adapter.BeginCapture();
                inGesture = true;
            }
            adapter.SetValue(min + span * static_cast<double>(pass % 10) / 10.0);
            if (inGesture && c.ends(pass))
            {
                adapter.EndCapture();
                inGesture = false;
            }
        }
        audio.join();
        EXPECT_EQ(CFaults{}, learned.FindFaults());
    }
}

// A host's load ends the user's drag of a learned parameter, while the editor's thread is busy
// elsewhere and makes no pass: the end that the load owes reaches the host at the controller's
// next message, whose moves the host then hears as automation, and the rest of the drag, once the
// editor's thread is back, is an edit of its own at once.
TEST(CVSTParamAdapterThreadsTest, ADragsEndThatALoadOwesReachesTheHostWhileTheEditorIsBusyAndTheControllerIsHeard)
{
    constexpr int kMessages = 3;
    CLearnedParameter learned;
    ASSERT_TRUE(learned.IsReady());
    VelaExt::VSTPlugin::CVSTParamAdapter& adapter = learned.Adapter();
    std::vector<char> const chunk = learned.Plugin().GetChunk(false);
    ASSERT_FALSE(chunk.empty());
    CStoppedTimers timers;
    Vela::DataModel::Objects::CCaptureParamTimerProxy knob(&adapter, &timers);
    double const min = adapter.GetInfo().GetMin();
    double const max = adapter.GetInfo().GetMax();
    learned.Plugin().Host().ClearRecords();

    // The editor's thread: a pass that presses the knob and moves it, then busy until the load
    // and the controller's messages are done, then a pass that moves it on and lets go.
    std::atomic<int> step{0};
    std::thread editor(
        [&]
        {
            {
                Platform::Cocoa::CGUILock const pass;
                knob.BeginCapture();
                knob.SetValue(min + 0.25 * (max - min));
            }
            step.store(1);
            while (step.load() < 2)
                std::this_thread::yield();
            Platform::Cocoa::CGUILock const pass;
            knob.SetValue(min + 0.75 * (max - min));
            knob.EndCapture();
        });
    while (step.load() < 1)
        std::this_thread::yield();
    std::thread loader([&] { EXPECT_EQ(1, learned.Plugin().SetChunk(chunk, false)); });
    loader.join();
    EXPECT_FALSE(adapter.IsCaptured());
    // The state loaded holds no MIDI Learn.
    learned.Learn();
    std::thread::id audioThread;
    std::thread audio(
        [&]
        {
            audioThread = std::this_thread::get_id();
            for (int message = 0; message < kMessages; ++message)
                learned.Play({10 + 20 * message});
        });
    audio.join();
    EXPECT_EQ(kMessages, CountAutomations(learned, audioThread));
    EXPECT_EQ(CFaults{}, learned.FindFaults());

    step.store(2);
    editor.join();
    std::vector<VSTTestHost::CHostCall> const edits = learned.GetEdits();
    ASSERT_LE(3u, edits.size());
    EXPECT_EQ(Platform::VST2::audioMasterBeginEdit, edits[edits.size() - 3].opcode);
    EXPECT_EQ(Platform::VST2::audioMasterAutomate, edits[edits.size() - 2].opcode);
    EXPECT_EQ(Platform::VST2::audioMasterEndEdit, edits.back().opcode);
    EXPECT_EQ(CFaults{}, learned.FindFaults());
}

// A listener of the editor holds the end of a host thread's gesture while the controller makes a
// gesture of its own, whose end is then owed; right after, the user clicks the knob: the click's
// gesture begins and ends at the host, whatever end the knob hears during its own begin, and
// nothing stays captured.
TEST(CVSTParamAdapterThreadsTest, AClickRightAfterAControllersGestureWhoseEndWasOwedEndsItsEdit)
{
    CLearnedParameter learned;
    ASSERT_TRUE(learned.IsReady());
    VelaExt::VSTPlugin::CVSTParamAdapter& adapter = learned.Adapter();
    CStoppedTimers timers;
    Vela::DataModel::Objects::CCaptureParamTimerProxy knob(&adapter, &timers);
    CHeldListener listener(adapter.GetValueChangedEventProvider(), adapter.GetBeginCaptureEventProvider(),
                           adapter.GetEndCaptureEventProvider());
    std::thread host(
        [&]
        {
            listener.HoldOnThisThread(CHeldListener::EEvent::EndCapture);
            adapter.BeginCapture();
            adapter.EndCapture();
        });
    ASSERT_TRUE(listener.WaitUntilHeld());
    std::thread audio([&] { learned.Play({127}); });
    audio.join();
    listener.Release();
    host.join();
    learned.Plugin().Host().ClearRecords();

    knob.BeginCapture();
    knob.EndCapture();
    std::vector<VSTTestHost::CHostCall> const edits = learned.GetEdits();
    ASSERT_EQ(2u, edits.size());
    EXPECT_EQ(Platform::VST2::audioMasterBeginEdit, edits[0].opcode);
    EXPECT_EQ(Platform::VST2::audioMasterEndEdit, edits[1].opcode);
    EXPECT_FALSE(adapter.IsCaptured());
    EXPECT_FALSE(knob.IsCaptured());
}

// The host's begins, ends and automation of the learned parameter, as opcodes.
std::vector<Platform::VST2::VstInt32> EditOpcodes(CLearnedParameter& learned)
{
    std::vector<Platform::VST2::VstInt32> opcodes;
    for (VSTTestHost::CHostCall const& call : learned.GetEdits())
        opcodes.push_back(call.opcode);
    return opcodes;
}

// The user lets go of a drag while the host is still inside the beginEdit of a controller's
// gesture on the same parameter, which the drag joined: the host hears the drag's value inside
// the edit, after the begin and before the end, and no edit stays open.
TEST(CVSTParamAdapterThreadsTest, ADragLetGoWhileTheHostIsInsideAControllersBeginReachesTheHostInsideTheEdit)
{
    CLearnedParameter learned;
    ASSERT_TRUE(learned.IsReady());
    VelaExt::VSTPlugin::CVSTParamAdapter& adapter = learned.Adapter();
    double const dragged = adapter.GetInfo().GetMin() + 0.3 * (adapter.GetInfo().GetMax() - adapter.GetInfo().GetMin());
    std::atomic<bool> dragDone{false};
    learned.Plugin().Host().SetReaction(
        [&](VSTTestHost::CHostCall const& call)
        {
            if (call.opcode != Platform::VST2::audioMasterBeginEdit || call.index != adapter.GetHostIndex() ||
                dragDone.exchange(true))
                return;
            std::thread editor(
                [&]
                {
                    adapter.BeginCapture();
                    adapter.SetValue(dragged);
                    adapter.EndCapture();
                });
            editor.join();
        });
    learned.Plugin().Host().ClearRecords();
    std::thread audio([&] { learned.Play({127}); });
    audio.join();
    learned.Plugin().Host().SetReaction({});

    ASSERT_TRUE(dragDone.load());
    std::vector<VSTTestHost::CHostCall> const edits = learned.GetEdits();
    ASSERT_EQ(3u, edits.size()) << ::testing::PrintToString(EditOpcodes(learned));
    EXPECT_EQ(Platform::VST2::audioMasterBeginEdit, edits[0].opcode);
    EXPECT_EQ(Platform::VST2::audioMasterAutomate, edits[1].opcode);
    // The drag's value, not the controller's.
    EXPECT_NE(1.0f, edits[1].opt);
    EXPECT_EQ(Platform::VST2::audioMasterEndEdit, edits[2].opcode);
    EXPECT_EQ(CFaults{}, learned.FindFaults());
    EXPECT_FALSE(adapter.IsCaptured());
}

// A host's load ends the user's drag, whose end is then owed, and one change of the parameter
// follows on another thread, made by the framework, by the host's setParameter on one of its
// threads, or by the host between two blocks on its processing thread: the host hears the end
// after the drag's begin in each case.
TEST(CVSTParamAdapterThreadsTest, ADragsEndThatALoadOwesReachesTheHostAtTheParametersNextChangeWhoeverMakesIt)
{
    struct Case
    {
        char const* what;
        // Whether the change comes from a thread that processed the block before the load.
        bool processing;
        std::function<void(CLearnedParameter&)> change;
    };
    Case const cases[] = {
        {"the framework's value", false,
         [](CLearnedParameter& learned) { learned.Adapter().SetValue(learned.Adapter().GetInfo().GetMax()); }},
        {"the host's setParameter", false, [](CLearnedParameter& learned) { learned.Plugin().SetParameter(1, 0.75f); }},
        {"the host's setParameter between two blocks", true,
         [](CLearnedParameter& learned) { learned.Plugin().SetParameter(1, 0.25f); }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CLearnedParameter learned;
        ASSERT_TRUE(learned.IsReady());
        VelaExt::VSTPlugin::CVSTParamAdapter& adapter = learned.Adapter();
        std::vector<char> const chunk = learned.Plugin().GetChunk(false);
        ASSERT_FALSE(chunk.empty());
        std::atomic<int> step{0};
        // The thread of the change: a processing thread plays a block first.
        std::thread changer(
            [&]
            {
                if (c.processing)
                    learned.Play({});
                step.store(1);
                while (step.load() < 2)
                    std::this_thread::yield();
                c.change(learned);
            });
        while (step.load() < 1)
            std::this_thread::yield();
        learned.Plugin().Host().ClearRecords();
        adapter.BeginCapture();
        std::thread loader([&] { EXPECT_EQ(1, learned.Plugin().SetChunk(chunk, false)); });
        loader.join();
        EXPECT_FALSE(adapter.IsCaptured());
        EXPECT_EQ(std::vector<Platform::VST2::VstInt32>{Platform::VST2::audioMasterBeginEdit}, EditOpcodes(learned));

        step.store(2);
        changer.join();
        EXPECT_EQ((std::vector<Platform::VST2::VstInt32>{Platform::VST2::audioMasterBeginEdit,
                                                         Platform::VST2::audioMasterEndEdit}),
                  EditOpcodes(learned));
    }
}

// The editor's thread writes the parameter and, while the host is inside the call that this write
// makes (the owed end of a drag that a load ended, or the automation of a drag), a controller
// writes it on the audio thread: the parameter ends on the controller's value, and the host hears
// no automation outside an edit and no edit left open.
TEST(CVSTParamAdapterThreadsTest, AControllersWriteInTheWindowOfTheEditorsCallIsTheParametersLastValue)
{
    struct Case
    {
        char const* what;
        // The host's call inside which the controller writes.
        Platform::VST2::VstInt32 opcode;
        bool loadEndsADrag;
    };
    Case const cases[] = {
        {"inside the owed end that the write sends", Platform::VST2::audioMasterEndEdit, true},
        {"inside the automation of the write", Platform::VST2::audioMasterAutomate, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CLearnedParameter learned;
        ASSERT_TRUE(learned.IsReady());
        VelaExt::VSTPlugin::CVSTParamAdapter& adapter = learned.Adapter();
        double const min = adapter.GetInfo().GetMin();
        double const max = adapter.GetInfo().GetMax();
        if (c.loadEndsADrag)
        {
            std::vector<char> const chunk = learned.Plugin().GetChunk(false);
            ASSERT_FALSE(chunk.empty());
            adapter.BeginCapture();
            std::thread loader([&] { EXPECT_EQ(1, learned.Plugin().SetChunk(chunk, false)); });
            loader.join();
            learned.Learn();
        }
        std::atomic<bool> played{false};
        learned.Plugin().Host().SetReaction(
            [&](VSTTestHost::CHostCall const& call)
            {
                if (call.opcode != c.opcode || call.index != adapter.GetHostIndex() || played.exchange(true))
                    return;
                std::thread controller([&] { learned.Play({127}); });
                controller.join();
            });
        std::thread editor(
            [&]
            {
                if (!c.loadEndsADrag)
                    adapter.BeginCapture();
                adapter.SetValue(min + 0.25 * (max - min));
                if (!c.loadEndsADrag)
                    adapter.EndCapture();
            });
        editor.join();
        learned.Plugin().Host().SetReaction({});

        EXPECT_TRUE(played.load());
        EXPECT_DOUBLE_EQ(max, adapter.GetValue());
        EXPECT_EQ(CFaults{}, learned.FindFaults());
    }
}

// The value the host last heard of the learned parameter: its own set when no automation came
// after it (every automation here reaches the host after the set), else the last automation's.
float HostsLastWord(CLearnedParameter& learned, float hostSet)
{
    float last = hostSet;
    for (VSTTestHost::CHostCall const& call : learned.GetEdits())
    {
        if (call.opcode == Platform::VST2::audioMasterAutomate)
            last = call.opt;
    }
    return last;
}

// The editor's pass drags the parameter to a quarter, and while the pass still holds those calls,
// someone the host does not hear as automation writes it: the host's setParameter on another of
// its threads, its automation playback between two blocks on its processing thread (both inside
// the pass, and the first again after the drag's end), or a controller's whole gesture after the
// drag's end. Once every call was heard, the value the host last heard is the value that the
// effect stores and the host reads, the later write's: the held automation carries the value as
// it stands when it reaches the host, and the controller's gesture is not lost.
TEST(CVSTParamAdapterThreadsTest, OnceEveryCallWasHeardTheHostsLastWordIsTheValueTheEffectPlays)
{
    constexpr float kHostSet = 0.8f;
    constexpr int kController = 102;
    struct Case
    {
        char const* what;
        // Whether the write comes before the drag's end (inside the pass) or after it.
        bool beforeEnd;
        std::function<void(CLearnedParameter&)> write;
        // The host's own set, or a negative number for none.
        float hostSet;
    };
    Case const cases[] = {
        {"the host's set on another thread inside the pass", true,
         [](CLearnedParameter& learned) { learned.Plugin().SetParameter(1, kHostSet); }, kHostSet},
        {"the host's automation between two blocks inside the pass", true,
         [](CLearnedParameter& learned)
         {
             learned.Play({});
             learned.Plugin().SetParameter(1, kHostSet);
         },
         kHostSet},
        {"the host's set on another thread after the drag's end", false,
         [](CLearnedParameter& learned) { learned.Plugin().SetParameter(1, kHostSet); }, kHostSet},
        {"a controller's gesture after the drag's end", false,
         [](CLearnedParameter& learned) { learned.Play({kController}); }, -1.0f},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CLearnedParameter learned;
        ASSERT_TRUE(learned.IsReady());
        VelaExt::VSTPlugin::CVSTParamAdapter& adapter = learned.Adapter();
        double const dragged = learned.ValueAt(0.25);
        learned.Plugin().Host().ClearRecords();
        {
            Platform::Cocoa::CGUILock const pass;
            adapter.BeginCapture();
            adapter.SetValue(dragged);
            if (c.beforeEnd)
                std::thread([&] { c.write(learned); }).join();
            adapter.EndCapture();
            if (!c.beforeEnd)
                std::thread([&] { c.write(learned); }).join();
            EXPECT_TRUE(learned.GetEdits().empty()) << "a call reached the host inside the pass";
        }

        float const lastWord = HostsLastWord(learned, c.hostSet);
        EXPECT_EQ(lastWord, learned.Plugin().GetParameter(1));
        EXPECT_EQ(adapter.GetNormalizedValue(), learned.Plugin().GetParameter(1));
        EXPECT_NE(dragged, adapter.GetValue());
        if (c.hostSet >= 0.0f)
        {
            EXPECT_NEAR(c.hostSet, lastWord, 1e-6f);
        }
        EXPECT_EQ(CFaults{}, learned.FindFaults());
    }
}

// The host is inside the endEdit of the user's click when a controller's message comes on another
// thread (its begin, value and end while the click's end is on its way): the host hears the
// controller's gesture as an edit of its own, with its value, once the click's end returned.
TEST(CVSTParamAdapterThreadsTest, AControllersMessageInsideTheHostsEndOfAClickReachesTheHostAsAnEditWithItsValue)
{
    CLearnedParameter learned;
    ASSERT_TRUE(learned.IsReady());
    VelaExt::VSTPlugin::CVSTParamAdapter& adapter = learned.Adapter();
    std::atomic<bool> played{false};
    learned.Plugin().Host().SetReaction(
        [&](VSTTestHost::CHostCall const& call)
        {
            if (call.opcode != Platform::VST2::audioMasterEndEdit || call.index != adapter.GetHostIndex() ||
                played.exchange(true))
                return;
            std::thread([&] { learned.Play({127}); }).join();
        });
    learned.Plugin().Host().ClearRecords();
    adapter.BeginCapture();
    adapter.SetValue(adapter.GetInfo().GetMin());
    adapter.EndCapture();
    EffectOf(learned.Plugin()).SendOwedEdits();
    learned.Plugin().Host().SetReaction({});

    ASSERT_TRUE(played.load());
    using namespace Platform::VST2;
    EXPECT_EQ((std::vector<VstInt32>{audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit,
                                     audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit}),
              EditOpcodes(learned));
    EXPECT_EQ(1.0f, HostsLastWord(learned, -1.0f));
    EXPECT_EQ(1.0f, learned.Plugin().GetParameter(1));
    EXPECT_EQ(CFaults{}, learned.FindFaults());
}

// A host thread's state load meets an edit of the editor's drag while the drag's value waits for
// the end of the editor's pass: the drag ends in the pass and the load holds past the parameter
// (at the next one's begin), or the load holds at its write of the parameter and the drag ends
// during the load, or a controller's message owes its value to the drag's edit and the load's own
// end ends the drag. The load is the host's own word for the value it writes: no automation
// reaches the host while the load runs, none with the loaded value once the load returned and the
// editor idled, and the edit is closed, after its begin.
TEST(CVSTParamAdapterThreadsTest, NoValueOfAStateLoadReachesTheHostAsAutomationAndTheEditItMeetsIsClosed)
{
    struct Case
    {
        char const* what;
        // What the pass does before the load starts, and what the editor does after the pass.
        std::function<void(CLearnedParameter&)> inPass;
        std::function<void(CLearnedParameter&)> duringLoad;
        // Where the load holds: the parameter's write, or the next parameter's begin.
        bool pastTheParameter;
    };
    Case const cases[] = {
        {"a drag that ends in the pass, the load past the parameter",
         [](CLearnedParameter& learned)
         {
             learned.Adapter().BeginCapture();
             learned.Adapter().SetValue(learned.ValueAt(0.25));
             learned.Adapter().EndCapture();
         },
         [](CLearnedParameter&) {}, true},
        {"a drag that ends during the load",
         [](CLearnedParameter& learned)
         {
             learned.Adapter().BeginCapture();
             learned.Adapter().SetValue(learned.ValueAt(0.25));
         },
         [](CLearnedParameter& learned) { learned.Adapter().EndCapture(); }, false},
        {"a controller's message owed to the drag's edit",
         [](CLearnedParameter& learned)
         {
             learned.Adapter().BeginCapture();
             std::thread([&] { learned.Play({127}); }).join();
         },
         [](CLearnedParameter&) {}, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CLearnedParameter learned;
        ASSERT_TRUE(learned.IsReady());
        VelaExt::VSTPlugin::CVSTParamAdapter& adapter = learned.Adapter();
        std::vector<char> const chunk = learned.Plugin().GetChunk(false);
        ASSERT_FALSE(chunk.empty());
        float const loaded = learned.Plugin().GetParameter(1);
        VelaExt::VSTPlugin::CVSTParamAdapter& held = c.pastTheParameter ? InputAdapter(learned.Plugin(), 2) : adapter;
        CHeldListener listener(held.GetValueChangedEventProvider(), held.GetBeginCaptureEventProvider(),
                               held.GetEndCaptureEventProvider());
        std::atomic<bool> loading{false};
        std::atomic<int> automatedWhileLoading{0};
        learned.Plugin().Host().SetReaction(
            [&](VSTTestHost::CHostCall const& call)
            {
                if (call.opcode == Platform::VST2::audioMasterAutomate && call.index == adapter.GetHostIndex() &&
                    loading.load())
                    ++automatedWhileLoading;
            });
        learned.Plugin().Host().ClearRecords();
        std::thread loader;
        {
            Platform::Cocoa::CGUILock const pass;
            c.inPass(learned);
            loading = true;
            loader = std::thread(
                [&]
                {
                    listener.HoldOnThisThread(c.pastTheParameter ? CHeldListener::EEvent::BeginCapture
                                                                 : CHeldListener::EEvent::ValueChanged);
                    EXPECT_EQ(1, learned.Plugin().SetChunk(chunk, false));
                });
            EXPECT_TRUE(listener.WaitUntilHeld());
        }
        c.duringLoad(learned);
        listener.Release();
        loader.join();
        loading = false;
        EXPECT_EQ(0, automatedWhileLoading.load());

        EffectOf(learned.Plugin()).SendOwedEdits();
        learned.Plugin().Host().SetReaction({});
        using namespace Platform::VST2;
        EXPECT_EQ((std::vector<VstInt32>{audioMasterBeginEdit, audioMasterEndEdit}), EditOpcodes(learned));
        EXPECT_EQ(loaded, learned.Plugin().GetParameter(1));
        EXPECT_EQ(CFaults{}, learned.FindFaults());
        EXPECT_FALSE(adapter.IsCaptured());
    }
}

// The editor's drag owes the host its value, kept back while a load ran, and a controller's
// write inside the drag's edit after the load sends it first; the host sets the parameter inside
// that call, on another of its threads. The host's set is the later word: once every call was
// heard, the host's last word is the value that getParameter answers and the effect plays.
TEST(CVSTParamAdapterThreadsTest, AHostsSetInsideTheCallThatAControllersWriteMakesFirstIsTheHostsLastWord)
{
    constexpr float kHostSet = 0.5f;
    CLearnedParameter learned;
    ASSERT_TRUE(learned.IsReady());
    VelaExt::VSTPlugin::CVSTParamAdapter& adapter = learned.Adapter();
    std::atomic<int> automationsBeforeTheSet{-1};
    learned.Plugin().Host().SetReaction(
        [&](VSTTestHost::CHostCall const& call)
        {
            if (call.opcode != Platform::VST2::audioMasterAutomate || call.index != adapter.GetHostIndex() ||
                automationsBeforeTheSet.load() >= 0)
                return;
            automationsBeforeTheSet = static_cast<int>(learned.Plugin().Host().GetCalls(call.opcode).size());
            std::thread([&] { learned.Plugin().SetParameter(1, kHostSet); }).join();
        });
    learned.Plugin().Host().ClearRecords();
    std::optional<VelaExt::VSTPlugin::CVSTParamAdapter::CHostAutomationPause> load;
    {
        Platform::Cocoa::CGUILock const pass;
        adapter.BeginCapture();
        adapter.SetValue(learned.ValueAt(0.25));
        load.emplace(adapter);
    }
    // A controller's message joins the drag's gesture while the load runs, and writes once it
    // ended.
    std::atomic<int> step{0};
    std::thread controller(
        [&]
        {
            adapter.BeginCapture();
            step = 1;
            while (step.load() < 2)
                std::this_thread::yield();
            adapter.SetValue(learned.ValueAt(0.75));
        });
    while (step.load() < 1)
        std::this_thread::yield();
    load.reset();
    step = 2;
    controller.join();
    adapter.EndCapture();
    learned.Plugin().Host().SetReaction({});

    std::vector<VSTTestHost::CHostCall> const automations =
        learned.Plugin().Host().GetCalls(Platform::VST2::audioMasterAutomate);
    ASSERT_LE(1, automationsBeforeTheSet.load()) << "the host never set the parameter";
    float const lastWord =
        static_cast<int>(automations.size()) > automationsBeforeTheSet.load() ? automations.back().opt : kHostSet;
    EXPECT_EQ(lastWord, learned.Plugin().GetParameter(1));
    EXPECT_NEAR(kHostSet, lastWord, 1e-6f);
    EXPECT_EQ(adapter.GetNormalizedValue(), learned.Plugin().GetParameter(1));
    EXPECT_EQ(CFaults{}, learned.FindFaults());
}

// The host sets the parameter, a write outside any gesture (not heard as automation) moves it,
// and the editor's drag writes that same value, in one pass or outside one: the host has not
// heard that value, so it hears it inside the drag's edit.
TEST(CVSTParamAdapterThreadsTest, APlainWriteBetweenTheHostsSetAndADragToTheSameValueReachesTheHostInsideTheDrag)
{
    for (bool const inPass : {true, false})
    {
        SCOPED_TRACE(inPass ? "in one pass" : "outside a pass");
        CLearnedParameter learned;
        ASSERT_TRUE(learned.IsReady());
        VelaExt::VSTPlugin::CVSTParamAdapter& adapter = learned.Adapter();
        learned.Plugin().SetParameter(1, 0.5f);
        double const plain = learned.ValueAt(0.8);
        std::thread([&] { adapter.SetValue(plain); }).join();
        float const written = adapter.GetNormalizedValue();
        ASSERT_NE(0.5f, written);
        learned.Plugin().Host().ClearRecords();
        {
            std::optional<Platform::Cocoa::CGUILock> pass;
            if (inPass)
                pass.emplace();
            adapter.BeginCapture();
            adapter.SetValue(plain);
            adapter.EndCapture();
        }

        using namespace Platform::VST2;
        EXPECT_EQ((std::vector<VstInt32>{audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit}),
                  EditOpcodes(learned));
        std::vector<VSTTestHost::CHostCall> const automations = learned.Plugin().Host().GetCalls(audioMasterAutomate);
        ASSERT_EQ(1u, automations.size());
        EXPECT_EQ(written, automations[0].opt);
        EXPECT_EQ(written, learned.Plugin().GetParameter(1));
    }
}
}
}
