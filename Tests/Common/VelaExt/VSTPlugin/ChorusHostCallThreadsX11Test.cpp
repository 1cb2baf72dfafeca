// The built chorus plug-ins with hosts of ordinary habits while the user turns a knob of an
// editor: each notification reaches the host on the thread that made it, the editor's on its
// thread, none inside a host's state call; a host with a lock per instance, taken across each of
// its calls and in that instance's callbacks, never hangs; a slow callback on the editor's
// thread holds no other thread; and a host may re-enter the effect or close it from any callback.
#include "CChorusEditorX11Fixture.h"
#include "CHostLock.h"

#include "Platform/VST2/AudioMasterOpcodes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace VelaExt::VSTPlugin::Testing;

// How long a host's callback waits for its lock, or for another thread, before the test reports
// a hang and goes on: far longer than any call takes, also under the sanitizers on a loaded
// machine.
auto constexpr kHangBound = std::chrono::seconds(10);
// The turns of the knob per editor, and the knob's moves in each: enough for the autosave
// threads' calls to meet the editors' passes many times, light on the processor.
int constexpr kTurns = 3;
int constexpr kMovesPerTurn = 12;

bool IsNotification(VSTTestHost::CHostCall const& call)
{
    using namespace Platform::VST2;
    switch (call.opcode)
    {
    case audioMasterAutomate:
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
    case audioMasterSizeWindow:
    case audioMasterIOChanged:
    case audioMasterUpdateDisplay:
        return true;
    default:
        return false;
    }
}

// An effect of a library with its editor open on the test's thread, which is the editors'
// thread, and the centre of its knob.
struct CEdited
{
    CHostedPlugin* m_Plugin = nullptr;
    std::unique_ptr<CEditorWindow> m_Editor;
    int m_KnobX = -1;
    int m_KnobY = -1;
};

class ChorusHostCallThreadsX11Test : public CChorusEditorX11Fixture
{
protected:
    testing::AssertionResult OpenEdited(char const* copy, CEdited& edited)
    {
        edited.m_Plugin = Load(copy);
        if (edited.m_Plugin == nullptr)
            return testing::AssertionFailure() << "no effect of " << copy;
        edited.m_Editor = std::make_unique<CEditorWindow>(*edited.m_Plugin);
        testing::AssertionResult const shown = OpenShowingTheSkin(*edited.m_Editor);
        if (!shown)
            return shown;
        if (!FindColour(*edited.m_Editor, kKnobGrey, edited.m_KnobX, edited.m_KnobY))
            return testing::AssertionFailure() << "no knob";
        edited.m_KnobX += kKnobSize / 2;
        edited.m_KnobY += kKnobSize / 2;
        return testing::AssertionSuccess();
    }

    // One turn of the knob: press, moves, release, each followed by one idle call that the
    // host makes through idle (which may hold the host's lock of the instance).
    static void TurnKnob(CEdited& edited, std::function<void()> const& idle)
    {
        Platform::HostWindow::CHostWindow& window = *edited.m_Editor->GetWindow();
        window.MovePointer(edited.m_KnobX, edited.m_KnobY);
        idle();
        window.SetButton(1, true);
        idle();
        for (int move = 1; move <= kMovesPerTurn; ++move)
        {
            window.MovePointer(edited.m_KnobX, edited.m_KnobY - 2 * move);
            idle();
        }
        window.SetButton(1, false);
        idle();
    }
};

// A host with a lock per instance that it holds across each of its calls into the instance,
// the editors' idle calls included, and takes in the instance's callbacks; two editors whose
// knobs the user turns, a wheel notch on each editor's knob while only the other editor is
// idled, and two autosave threads that take and set the two states under their instance's lock.
// Every notification is heard on the editors' thread, none on an autosave thread, each inside a
// call of its own instance (so the host never takes one instance's lock under the other's: the
// recursive mutex of each instance, which ThreadSanitizer watches, and the instance idled), and
// no callback waits for its lock.
TEST_F(ChorusHostCallThreadsX11Test, AHostWithALockPerInstanceHearsEachEditOnTheEditorsThreadAndNeverHangs)
{
    for (std::string const& copy : CopyWithTestSkin())
    {
        SCOPED_TRACE(copy);
        CEdited edited[2];
        ASSERT_TRUE(OpenEdited(copy.c_str(), edited[0]));
        ASSERT_TRUE(OpenEdited(copy.c_str(), edited[1]));
        // Apart on the screen, so that the pointer over each knob reaches its own editor.
        edited[0].m_Editor->GetWindow()->Move(60, 560);
        edited[1].m_Editor->GetWindow()->Move(900, 60);
        for (CEdited& each : edited)
            each.m_Editor->Idle(50);
        CHostLock instanceLocks[2];
        // Taken only on the editors' thread, across each idle call and in each callback: the
        // order of two instances' locks that ThreadSanitizer's deadlock detector checks.
        std::recursive_mutex instanceOrder[2];
        std::atomic<int> idled{-1};
        std::atomic<bool> hung{false};
        std::atomic<int> heardInsideTheOther{0};
        std::thread::id const editorsThread = std::this_thread::get_id();
        for (int i = 0; i < 2; ++i)
        {
            CHostLock& lock = instanceLocks[i];
            std::recursive_mutex& order = instanceOrder[i];
            edited[i].m_Plugin->Host().ClearRecords();
            edited[i].m_Plugin->Host().SetReaction(
                [&, i](VSTTestHost::CHostCall const& call)
                {
                    if (!IsNotification(call))
                        return;
                    if (!lock.Pass(kHangBound))
                        hung.store(true);
                    if (std::this_thread::get_id() == editorsThread)
                    {
                        std::lock_guard<std::recursive_mutex> const ordered(order);
                    }
                    if (idled.load() != i)
                        ++heardInsideTheOther;
                });
        }
        std::vector<char> const states[2] = {edited[0].m_Plugin->GetChunk(false), edited[1].m_Plugin->GetChunk(false)};

        std::atomic<bool> turning{true};
        std::vector<std::thread> autosaves;
        for (int i = 0; i < 2; ++i)
        {
            autosaves.emplace_back(
                [&, i]
                {
                    // Bounded by rounds as well, and each round waits a little like a host's timer.
                    for (int round = 0; round < 2000 && turning.load(); ++round)
                    {
                        {
                            std::lock_guard<CHostLock> const lock(instanceLocks[i]);
                            EXPECT_FALSE(edited[i].m_Plugin->GetChunk(false).empty());
                            if (round % 4 == 3)
                            {
                                EXPECT_EQ(1, edited[i].m_Plugin->SetChunk(states[i], false));
                            }
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    }
                });
        }
        auto const idle = [&](int i)
        {
            std::lock_guard<CHostLock> const lock(instanceLocks[i]);
            std::lock_guard<std::recursive_mutex> const ordered(instanceOrder[i]);
            idled.store(i);
            edited[i].m_Editor->IdleOnce();
            idled.store(-1);
        };
        for (int turn = 0; turn < kTurns; ++turn)
        {
            for (int i = 0; i < 2; ++i)
            {
                TurnKnob(edited[i], [&, i] { idle(i); });
                // A notch of the wheel on the other editor's knob, whose event this editor's
                // idle runs.
                Platform::HostWindow::CHostWindow& other = *edited[1 - i].m_Editor->GetWindow();
                other.MovePointer(edited[1 - i].m_KnobX, edited[1 - i].m_KnobY);
                other.SetButton(4, true);
                other.SetButton(4, false);
                for (int pass = 0; pass < 3; ++pass)
                    idle(i);
            }
        }
        turning.store(false);
        for (std::thread& autosave : autosaves)
            autosave.join();
        for (int i = 0; i < 2; ++i)
        {
            for (int pass = 0; pass < 5; ++pass)
                idle(i);
        }

        EXPECT_FALSE(hung.load()) << "a callback waited for its instance's lock";
        EXPECT_EQ(0, heardInsideTheOther.load()) << "notifications heard inside the other instance's idle";
        for (int i = 0; i < 2; ++i)
        {
            SCOPED_TRACE(i == 0 ? "first editor" : "second editor");
            std::size_t notifications = 0;
            for (VSTTestHost::CHostCall const& call : edited[i].m_Plugin->Host().GetCalls())
            {
                if (!IsNotification(call))
                    continue;
                ++notifications;
                EXPECT_EQ(editorsThread, call.thread) << "opcode " << call.opcode << ", index " << call.index;
            }
            EXPECT_LT(0u, notifications);
            EXPECT_FALSE(EditCalls(*edited[i].m_Plugin, kWet).empty());
            edited[i].m_Editor->Close();
            edited[i].m_Plugin->Close();
        }
    }
}

// Two editors open; notches of the wheel on the second one's knob, whose events only the first
// editor's idle runs (the image's one run loop runs every editor's events): the second effect's
// host hears nothing inside the first one's idle, and each notch's begin and end, in order,
// inside the second effect's next idle, the first edit with the knob's value as it stands then
// (the others' carry the same value, which the host has already).
TEST_F(ChorusHostCallThreadsX11Test, AControlMovedInAnotherEditorsIdleIsHeardInsideItsOwnEffectsNextIdle)
{
    int constexpr kNotches = 5;
    for (std::string const& copy : CopyWithTestSkin())
    {
        SCOPED_TRACE(copy);
        CEdited first;
        CEdited second;
        ASSERT_TRUE(OpenEdited(copy.c_str(), first));
        ASSERT_TRUE(OpenEdited(copy.c_str(), second));
        first.m_Editor->GetWindow()->Move(60, 560);
        second.m_Editor->GetWindow()->Move(900, 60);
        Platform::HostWindow::CHostWindow& window = *second.m_Editor->GetWindow();
        window.MovePointer(second.m_KnobX, second.m_KnobY);
        for (CEdited* const each : {&first, &second})
            each->m_Editor->Idle(50);
        // The second effect's state as a host's other thread reads it: a call of that effect on
        // a thread that holds none of the editors' thread's calls.
        auto const stateElsewhere = [&]
        { return std::async(std::launch::async, [&] { return second.m_Plugin->GetChunk(false); }).get(); };
        std::vector<char> const before = stateElsewhere();
        bool insideSecondsIdle = false;
        int heardOutside = 0;
        second.m_Plugin->Host().ClearRecords();
        second.m_Plugin->Host().SetReaction(
            [&](VSTTestHost::CHostCall const& call)
            {
                if (IsNotification(call) && !insideSecondsIdle)
                    ++heardOutside;
            });

        for (int notch = 0; notch < kNotches; ++notch)
        {
            window.SetButton(4, true);
            window.SetButton(4, false);
        }
        // Until the second effect's state holds the new value: the events ran.
        EXPECT_TRUE(first.m_Editor->Idle(kWaitMilliseconds, [&] { return stateElsewhere() != before; }));
        first.m_Editor->Idle(50);
        EXPECT_TRUE(EditCalls(*second.m_Plugin, kWet).empty());
        EXPECT_EQ(0, heardOutside);

        insideSecondsIdle = true;
        second.m_Editor->Idle(100);
        insideSecondsIdle = false;
        std::vector<VstInt32> expected = {Platform::VST2::audioMasterBeginEdit, Platform::VST2::audioMasterAutomate,
                                          Platform::VST2::audioMasterEndEdit};
        for (int notch = 1; notch < kNotches; ++notch)
        {
            expected.push_back(Platform::VST2::audioMasterBeginEdit);
            expected.push_back(Platform::VST2::audioMasterEndEdit);
        }
        EXPECT_EQ(expected, EditCalls(*second.m_Plugin, kWet));
        std::vector<VSTTestHost::CHostCall> const automations =
            second.m_Plugin->Host().GetCalls(Platform::VST2::audioMasterAutomate);
        ASSERT_EQ(1u, automations.size());
        EXPECT_EQ(second.m_Plugin->GetParameter(kWet), automations[0].opt);
        EXPECT_EQ(0, heardOutside);
        first.m_Editor->Close();
        second.m_Editor->Close();
        first.m_Plugin->Close();
        second.m_Plugin->Close();
    }
}

// The host's callback of the user's begin of an edit blocks on the editors' thread (it waits
// for its own GUI thread, writes to disk) until a loader thread's calls of the same effect and
// of another, state loads included, all returned: none of them waits for it, and the loader
// hears nothing. The drag that the load ended ends for the host on the editors' thread.
TEST_F(ChorusHostCallThreadsX11Test, ASlowCallbackOnTheEditorsThreadHoldsNoOtherThreadsCall)
{
    for (std::string const& copy : CopyWithTestSkin())
    {
        SCOPED_TRACE(copy);
        CEdited edited;
        ASSERT_TRUE(OpenEdited(copy.c_str(), edited));
        CHostedPlugin* const other = Load(copy.c_str());
        ASSERT_NE(nullptr, other);
        std::vector<char> const state = edited.m_Plugin->GetChunk(false);
        edited.m_Plugin->Host().ClearRecords();

        std::promise<void> blocked;
        std::promise<void> loaderDone;
        std::future<void> loaderDoneFuture = loaderDone.get_future();
        std::atomic<bool> loaderFinishedInTime{false};
        std::atomic<bool> firstBegin{true};
        edited.m_Plugin->Host().SetReaction(
            [&](VSTTestHost::CHostCall const& call)
            {
                if (call.opcode != Platform::VST2::audioMasterBeginEdit || !firstBegin.exchange(false))
                    return;
                blocked.set_value();
                loaderFinishedInTime.store(loaderDoneFuture.wait_for(kHangBound) == std::future_status::ready);
            });
        std::thread::id loaderThread;
        std::thread loader(
            [&]
            {
                loaderThread = std::this_thread::get_id();
                if (blocked.get_future().wait_for(kHangBound) != std::future_status::ready)
                {
                    ADD_FAILURE() << "the user's edit never reached the host";
                    loaderDone.set_value();
                    return;
                }
                EXPECT_FALSE(edited.m_Plugin->GetChunk(false).empty());
                EXPECT_EQ(1, edited.m_Plugin->SetChunk(state, false));
                EXPECT_EQ(1, other->SetChunk(state, false));
                edited.m_Plugin->SetParameter(kWet, 0.25f);
                EXPECT_FALSE(other->GetChunk(false).empty());
                loaderDone.set_value();
            });
        TurnKnob(edited, [&] { edited.m_Editor->IdleOnce(); });
        loader.join();
        edited.m_Editor->Idle(50);

        EXPECT_TRUE(loaderFinishedInTime.load()) << "a loader's call waited for the editors' thread's callback";
        std::thread::id const editorsThread = std::this_thread::get_id();
        for (VSTTestHost::CHostCall const& call : edited.m_Plugin->Host().GetCalls())
        {
            if (IsNotification(call))
            {
                EXPECT_EQ(editorsThread, call.thread) << "opcode " << call.opcode << ", index " << call.index;
            }
        }
        for (VSTTestHost::CHostCall const& call : other->Host().GetCalls())
            EXPECT_NE(loaderThread, call.thread) << "opcode " << call.opcode << ", index " << call.index;
        std::vector<VstInt32> const edits = EditCalls(*edited.m_Plugin, kWet);
        ASSERT_FALSE(edits.empty());
        EXPECT_EQ(Platform::VST2::audioMasterBeginEdit, edits.front());
        EXPECT_EQ(Platform::VST2::audioMasterEndEdit, edits.back());
        edited.m_Editor->Close();
        edited.m_Plugin->Close();
        other->Close();
    }
}

// The host re-enters the plug-in from the callback of the user's edit, heard on the editors'
// thread: directly, or for the end of a drag that a state load on a loader thread (or on the
// editors' thread itself) ended, which that thread's next idle call sends. Each re-entry
// (a parameter, the chunk, a state load, idle, the editor's or an effect's close, the edited one
// included) leaves the plug-in working and never frees the effect under a running call.
TEST_F(ChorusHostCallThreadsX11Test, AHostMayReEnterOrCloseTheEffectFromACallbackOfTheEditorsThread)
{
    enum class ELoad
    {
        kNone,
        kOnALoader,
        kOnTheEditorsThread
    };
    struct Case
    {
        char const* m_Name;
        std::function<void(CEdited& edited, CHostedPlugin& other, std::vector<char> const& state)> m_Reenter;
        bool m_Closes = false;
    };
    Case const cases[] = {
        {"gets a parameter",
         [](CEdited& e, CHostedPlugin&, std::vector<char> const&) { e.m_Plugin->GetParameter(kWet); }},
        {"sets a parameter",
         [](CEdited& e, CHostedPlugin&, std::vector<char> const&) { e.m_Plugin->SetParameter(kWet, 0.5f); }},
        {"gets the chunk", [](CEdited& e, CHostedPlugin&, std::vector<char> const&)
         { EXPECT_FALSE(e.m_Plugin->GetChunk(false).empty()); }},
        {"sets the chunk",
         [](CEdited& e, CHostedPlugin&, std::vector<char> const& state) { e.m_Plugin->SetChunk(state, false); }},
        {"idles", [](CEdited& e, CHostedPlugin&, std::vector<char> const&) { e.m_Editor->IdleOnce(); }},
        {"closes the editor", [](CEdited& e, CHostedPlugin&, std::vector<char> const&) { e.m_Editor->Close(); }},
        {"closes another effect", [](CEdited&, CHostedPlugin& other, std::vector<char> const&) { other.Close(); },
         true},
        {"closes the effect", [](CEdited& e, CHostedPlugin&, std::vector<char> const&) { e.m_Plugin->Close(); }, true},
    };
    for (std::string const& copy : CopyWithTestSkin())
    {
        for (ELoad const load : {ELoad::kNone, ELoad::kOnALoader, ELoad::kOnTheEditorsThread})
        {
            for (Case const& current : cases)
            {
                // A load on the editors' thread differs from a loader's only in its thread: the
                // closes suffice there.
                if (load == ELoad::kOnTheEditorsThread && !current.m_Closes)
                    continue;
                SCOPED_TRACE(copy + ", the host " + current.m_Name +
                             (load == ELoad::kNone ? " in the edit's callback"
                              : load == ELoad::kOnALoader
                                  ? " in the end of a drag that a loader's load ended"
                                  : " in the end of a drag that the host's load on the editors' thread ended"));
                CEdited edited;
                ASSERT_TRUE(OpenEdited(copy.c_str(), edited));
                CHostedPlugin* const other = Load(copy.c_str());
                ASSERT_NE(nullptr, other);
                std::vector<char> const state = edited.m_Plugin->GetChunk(false);
                edited.m_Plugin->Host().ClearRecords();
                // Once, on the editors' thread: the begin of the drag, or the end that the load
                // ended.
                VstInt32 const reentering =
                    load == ELoad::kNone ? Platform::VST2::audioMasterBeginEdit : Platform::VST2::audioMasterEndEdit;
                std::atomic<bool> reentered{false};
                std::thread::id const editorsThread = std::this_thread::get_id();
                edited.m_Plugin->Host().SetReaction(
                    [&](VSTTestHost::CHostCall const& call)
                    {
                        if (call.opcode != reentering || call.index != kWet || reentered.exchange(true))
                            return;
                        EXPECT_EQ(editorsThread, call.thread);
                        current.m_Reenter(edited, *other, state);
                    });

                Platform::HostWindow::CHostWindow& window = *edited.m_Editor->GetWindow();
                window.MovePointer(edited.m_KnobX, edited.m_KnobY);
                edited.m_Editor->IdleOnce();
                window.SetButton(1, true);
                for (int move = 1; move <= kMovesPerTurn && edited.m_Editor->IsOpen(); ++move)
                {
                    window.MovePointer(edited.m_KnobX, edited.m_KnobY - 2 * move);
                    edited.m_Editor->IdleOnce();
                }
                if (load == ELoad::kOnALoader)
                {
                    std::thread loader([&] { edited.m_Plugin->SetChunk(state, false); });
                    loader.join();
                }
                else if (load == ELoad::kOnTheEditorsThread)
                {
                    edited.m_Plugin->SetChunk(state, false);
                }
                for (int pass = 0; pass < 5 && edited.m_Editor->IsOpen(); ++pass)
                    edited.m_Editor->IdleOnce();
                window.SetButton(1, false);
                if (edited.m_Editor->IsOpen())
                    edited.m_Editor->Idle(30);

                EXPECT_TRUE(reentered.load());
                // Still working, unless the host closed it.
                if (edited.m_Plugin->GetEffect() != nullptr)
                {
                    EXPECT_FALSE(edited.m_Plugin->GetChunk(false).empty());
                }
                edited.m_Editor->Close();
                edited.m_Plugin->Close();
                other->Close();
            }
        }
    }
}
}
}
