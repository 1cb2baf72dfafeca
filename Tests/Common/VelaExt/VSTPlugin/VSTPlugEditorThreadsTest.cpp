// The VST 2 editor's close with another thread waiting on the editor's thread, and the
// effect's close inside an editor call while other threads make theirs, over a fake GUI in the
// in-memory window system.
#include "CFakeGUI.h"
#include "CHeldListener.h"
#include "CHostLock.h"
#include "Common/VelaExt/VSTPlugin/Fakes/CFakeExtrasFilter.h"
#include "Common/VelaExt/VSTPlugin/Fakes/FakeProductUnit.h"
#include "VST24Host.h"

#include "VelaExt/VSTPlugin/CVSTParamAdapter.h"
#include "VelaExt/VSTPlugin/CVSTPlug.h"
#include "VelaExt/VSTPlugin/Editor/CreateVSTPlug.h"
#include "VelaExt/VSTPlugin/Editor/VSTPlugEditor.h"

#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/GUILock.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Platform/VST2/ERect.h"
#include "Support/CEndingRunLoopThread.h"
#include "Support/CStartLine.h"
#include "Support/CTemporaryFolder.h"
#include "Support/CThreadBreachRecorder.h"
#include "Support/TestWindowSystem.h"
#include "Support/ThreadCount.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/COSXThreadInvoker.h"
#include "Vela/System/CFileJobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::VST2;
using VelaExt::VSTPlugin::Testing::VST24Host;

VstIntPtr Dispatch(Platform::VST2::AEffect* effect, VstInt32 opcode, void* pointer = nullptr)
{
    return effect->dispatcher(effect, opcode, 0, 0, pointer, 0.0f);
}

// Hosts stop idling an editor once they closed it, so the close itself turns the editor's run
// loop once more: a thread waiting in an invocation on the editor's thread returns after the
// close alone, whether its call outlives the GUI (an invoker of the thread, which runs it) or
// goes with it (the invoker of the GUI's view, which the close drops unrun).
TEST(VSTPlugEditorThreadsTest, AThreadWaitingInAnInvocationAtTheEditorsCloseReturnsWithoutAnotherIdle)
{
    struct Case
    {
        char const* m_Name;
        bool m_OnTheGUIsView;
        bool m_Runs;
    };
    std::vector<Case> const cases = {
        {"invoker of the editor's thread", false, true},
        {"invoker of the GUI's view", true, false},
    };
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    ASSERT_NE(nullptr, windowSystem);
    for (Case const& current : cases)
    {
        SCOPED_TRACE(current.m_Name);
        Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
        Platform::Cocoa::CMemoryHostWindow& hostWindow = windowSystem->CreateHostWindow({100, 100, 800, 600});
        VelaExt::VSTPlugin::Testing::CGUIRecord record;
        VelaExt::VSTPlugin::Testing::CFakeGUI* gui = nullptr;
        VelaExt::VSTPlugin::CVSTPlug* const plug =
            VelaExt::VSTPlugin::Testing::CreatePlugWithFakeGUI(record, Vela::Core::C2DSize(640, 480), &gui);
        ASSERT_NE(nullptr, plug);
        Platform::VST2::AEffect* const effect = plug->getAeffect();
        ASSERT_EQ(1, Dispatch(effect, Platform::VST2::effEditOpen, reinterpret_cast<void*>(hostWindow.GetHandle())));

        Vela::GUI::COSXThreadInvoker threadInvoker(Platform::Cocoa::GetCurrentThread());
        Vela::System::IThreadInvoker& invoker = current.m_OnTheGUIsView ? gui->GetViewInvoker() : threadInvoker;
        std::atomic<int> runs{0};
        Vela::Testing::CFunctionCommand command([&runs] { ++runs; });
        std::promise<bool> answer;
        std::future<bool> answered = answer.get_future();
        std::thread worker;
        int asks = 0;
        // The worker starts once the first pass has read the wakes so far; the third ask
        // follows the wake of its call, which stays queued: this mode runs no performs.
        Platform::Cocoa::RunUntil(Vela::Testing::CEndingRunLoopThread::kNoPerformMode,
                                  [&]
                                  {
                                      if (++asks == 2)
                                          worker =
                                              std::thread([&] { answer.set_value(invoker.Invoke(&command, false)); });
                                      return asks == 3;
                                  });
        EXPECT_EQ(0, runs.load());

        Dispatch(effect, Platform::VST2::effEditClose);
        bool const returned = answered.wait_for(Vela::Testing::kThreadWaitLimit) == std::future_status::ready;
        EXPECT_TRUE(returned);
        // Only the idle call that the close spares the host lets a stuck worker go.
        if (!returned)
            Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        worker.join();
        EXPECT_EQ(current.m_Runs, answered.get());
        EXPECT_EQ(current.m_Runs ? 1 : 0, runs.load());
        EXPECT_EQ(1, record.closeCount);
        EXPECT_TRUE(hostWindow.GetChildren().empty());

        Dispatch(effect, Platform::VST2::effClose);
        EXPECT_TRUE(record.destroyed);
    }
}

// An effect of a fake GUI of 640 x 480 in the in-memory window system, made by the host given,
// and a host window to open its editor in; the plug is null when none could be made.
struct CFakeGUIEffect
{
    explicit CFakeGUIEffect(audioMasterCallback host = &VST24Host)
        : plug(windowSystem != nullptr ? VelaExt::VSTPlugin::Testing::CreatePlugWithFakeGUI(
                                             record, Vela::Core::C2DSize(640, 480), &gui, host)
                                       : nullptr)
    {
    }

    Platform::Cocoa::CMemoryWindowSystem* windowSystem = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Platform::Cocoa::CMemoryHostWindow* hostWindow =
        windowSystem != nullptr ? &windowSystem->CreateHostWindow({100, 100, 800, 600}) : nullptr;
    VelaExt::VSTPlugin::Testing::CGUIRecord record;
    // Owned by the effect's engine.
    VelaExt::VSTPlugin::Testing::CFakeGUI* gui = nullptr;
    VelaExt::VSTPlugin::CVSTPlug* plug;
};

// A host closes the effect on another thread with the editor open while the editor's thread
// idles, one pass after another, or waits for the close without idling: the GUI closes once,
// on the closing thread, between two passes of the editor's thread, which never holds the close
// up, and its views leave the host's window.
TEST(VSTPlugEditorThreadsTest, AnEffectClosedOnAnotherThreadClosesTheGUIThereBetweenTheEditorsPasses)
{
    for (bool const idles : {true, false})
    {
        SCOPED_TRACE(idles ? "the editor's thread idles" : "the editor's thread waits");
        CFakeGUIEffect made;
        ASSERT_NE(nullptr, made.plug);
        Platform::VST2::AEffect* const effect = made.plug->getAeffect();
        ASSERT_EQ(1,
                  Dispatch(effect, Platform::VST2::effEditOpen, reinterpret_cast<void*>(made.hostWindow->GetHandle())));

        std::atomic<bool> closed{false};
        std::thread closer(
            [&]
            {
                Dispatch(effect, Platform::VST2::effClose);
                closed = true;
            });
        std::thread::id const closerThread = closer.get_id();
        // Passes without a pause: the closing thread still gets its turn.
        auto const limit = std::chrono::steady_clock::now() + Vela::Testing::kThreadWaitLimit;
        while (idles && !closed.load() && std::chrono::steady_clock::now() < limit)
            Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        EXPECT_TRUE(!idles || closed.load());
        closer.join();
        EXPECT_TRUE(made.record.destroyed);
        EXPECT_EQ(1, made.record.closeCount);
        EXPECT_EQ(closerThread, made.record.closedOn);
        EXPECT_TRUE(made.hostWindow->GetChildren().empty());
    }
}

// A host measures the editor on a loader thread that goes on living without turning its run
// loop, then closes the effect on its own thread without ever opening the editor: the measured
// GUI goes on the closing thread at once, never waiting for the loader, which would answer only
// once it gave up waiting for the close.
TEST(VSTPlugEditorThreadsTest, AnEffectMeasuredOnALoaderAndClosedUnopenedClosesOnTheClosingThread)
{
    CFakeGUIEffect made;
    ASSERT_NE(nullptr, made.plug);
    auto* const editor = dynamic_cast<VelaExt::VSTPlugin::VSTPlugEditor*>(made.plug->getEditor());
    ASSERT_NE(nullptr, editor);
    Platform::VST2::AEffect* const effect = made.plug->getAeffect();

    std::atomic<bool> measured{false};
    std::atomic<bool> closed{false};
    bool sawTheClose = false;
    std::thread loader(
        [&]
        {
            Vela::GUI::OSXGUIUtils::CAutoreleasePool const loaderPool;
            Platform::VST2::ERect* rect = nullptr;
            Dispatch(effect, Platform::VST2::effEditGetRect, &rect);
            measured = true;
            auto const limit = std::chrono::steady_clock::now() + Vela::Testing::kThreadWaitLimit;
            while (!closed.load() && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawTheClose = closed.load();
            // A release posted here, which the close would be waiting for, runs now.
            Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        });
    auto const limit = std::chrono::steady_clock::now() + Vela::Testing::kThreadWaitLimit;
    while (!measured.load() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Dispatch(effect, Platform::VST2::effClose);
    closed = true;
    loader.join();
    EXPECT_TRUE(sawTheClose);
    EXPECT_TRUE(made.record.destroyed);
}

// A host calls the editor opcodes from any thread, one at a time: a rectangle asked on a loader
// thread before the first open is measured there and kept for an open there; the thread of the
// first open that gets a window owns the windows, building the GUI anew, and the other threads
// get the size known and refusals, reported once, never an end of the process.
TEST(VSTPlugEditorThreadsTest, EditorOpcodesFromAnotherThreadAreServedOrRefusedOneAtATime)
{
    CFakeGUIEffect made;
    ASSERT_NE(nullptr, made.plug);
    Platform::Cocoa::CMemoryHostWindow& hostWindow = *made.hostWindow;
    VelaExt::VSTPlugin::Testing::CGUIRecord& record = made.record;
    VelaExt::VSTPlugin::CVSTPlug* const plug = made.plug;
    Platform::VST2::AEffect* const effect = plug->getAeffect();
    Vela::Testing::CThreadBreachRecorder const breaches;

    // On another thread, before and after the first open.
    auto const onLoader = [&](bool& rectAnswered, int& width, VstIntPtr& opened)
    {
        std::thread loader(
            [&]
            {
                Vela::GUI::OSXGUIUtils::CAutoreleasePool const loaderPool;
                Platform::VST2::ERect* rect = nullptr;
                rectAnswered = Dispatch(effect, Platform::VST2::effEditGetRect, &rect) == 1 && rect != nullptr;
                width = rectAnswered ? rect->right : 0;
                opened = Dispatch(effect, Platform::VST2::effEditOpen, reinterpret_cast<void*>(hostWindow.GetHandle()));
                Dispatch(effect, Platform::VST2::effEditIdle);
                Dispatch(effect, Platform::VST2::effEditClose);
            });
        loader.join();
    };
    bool rectAnswered = false;
    int width = 0;
    VstIntPtr opened = 1;
    onLoader(rectAnswered, width, opened);
    EXPECT_TRUE(rectAnswered);
    EXPECT_EQ(640, width);
    // Measured in the private view and kept there; its open found no window on that thread.
    EXPECT_EQ(0, opened);
    EXPECT_EQ(0, record.closeCount);
    EXPECT_EQ(1, breaches.GetCount());

    // Built anew on the thread that opens it, once the loader's measure is closed.
    ASSERT_EQ(1, Dispatch(effect, Platform::VST2::effEditOpen, reinterpret_cast<void*>(hostWindow.GetHandle())));
    EXPECT_EQ(1u, hostWindow.GetChildren().size());
    EXPECT_EQ(1, record.closeCount);
    EXPECT_EQ(2u, record.openedIn.size());
    onLoader(rectAnswered, width, opened);
    EXPECT_TRUE(rectAnswered);
    EXPECT_EQ(640, width);
    EXPECT_EQ(0, opened);
    // The editor stays open on its thread; the refusals were reported once.
    EXPECT_EQ(1u, hostWindow.GetChildren().size());
    EXPECT_EQ(1, record.closeCount);
    EXPECT_EQ(1, breaches.GetCount());

    Dispatch(effect, Platform::VST2::effEditIdle);
    Dispatch(effect, Platform::VST2::effEditClose);
    EXPECT_EQ(2, record.closeCount);
    EXPECT_TRUE(hostWindow.GetChildren().empty());
    Dispatch(effect, Platform::VST2::effClose);
    EXPECT_TRUE(record.destroyed);
}

// Holds the GUI's first open (the first build) until Release, so that a test makes its other
// threads' calls meanwhile; bounded: an editor that waited for good would hold the building
// thread, not the test.
class CHeldFirstOpen
{
public:
    explicit CHeldFirstOpen(VelaExt::VSTPlugin::Testing::CGUIRecord& record)
    {
        record.onOpen = [this, released = m_Release.get_future().share(), first = true]() mutable
        {
            if (!std::exchange(first, false))
                return;
            m_Building.set_value();
            released.wait_for(std::chrono::seconds(10));
        };
    }
    void WaitUntilBuilding() { m_Building.get_future().wait(); }
    void Release() { m_Release.set_value(); }

private:
    std::promise<void> m_Building;
    std::promise<void> m_Release;
};

// effEditGetRect's width on the calling thread: 0 when refused, -1 when answered without a
// rectangle.
int AskWidth(Platform::VST2::AEffect* effect)
{
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const threadPool;
    Platform::VST2::ERect* rect = nullptr;
    bool const answered = Dispatch(effect, Platform::VST2::effEditGetRect, &rect) == 1;
    return answered && rect != nullptr ? int(rect->right) : answered ? -1 : 0;
}

// A thread whose getRect or open waits for another thread's first build of the GUI stops waiting
// at the limit: refused, with no size and nothing opened, while that build still runs; once it
// ended, the same thread gets the size it left.
TEST(VSTPlugEditorThreadsTest, ACallWaitingPastTheLimitForAnotherThreadsFirstBuildIsRefusedAndLaterGetsItsSize)
{
    CFakeGUIEffect made;
    ASSERT_NE(nullptr, made.plug);
    Platform::Cocoa::CMemoryHostWindow& hostWindow = *made.hostWindow;
    VelaExt::VSTPlugin::Testing::CGUIRecord& record = made.record;
    VelaExt::VSTPlugin::CVSTPlug* const plug = made.plug;
    auto* const editor = dynamic_cast<VelaExt::VSTPlugin::VSTPlugEditor*>(plug->getEditor());
    ASSERT_NE(nullptr, editor);
    editor->SetFirstBuildWait(std::chrono::milliseconds(50));
    Platform::VST2::AEffect* const effect = plug->getAeffect();
    Vela::Testing::CThreadBreachRecorder const breaches;

    // The first build holds inside the GUI's open until the other thread's calls returned.
    CHeldFirstOpen held(record);
    auto const askSize = [effect] { return AskWidth(effect); };
    std::future<int> builder = std::async(std::launch::async, askSize);
    held.WaitUntilBuilding();
    std::async(std::launch::async,
               [&]
               {
                   EXPECT_EQ(0, askSize());
                   Vela::GUI::OSXGUIUtils::CAutoreleasePool const threadPool;
                   EXPECT_EQ(0, Dispatch(effect, Platform::VST2::effEditOpen,
                                         reinterpret_cast<void*>(hostWindow.GetHandle())));
               })
        .wait();
    held.Release();
    EXPECT_EQ(640, builder.get());
    EXPECT_EQ(640, std::async(std::launch::async, askSize).get());
    EXPECT_EQ(1u, record.openedIn.size());
    Dispatch(effect, Platform::VST2::effClose);
}

// An effect closed on another thread while the file worker still has its preset save to write
// waits for the file before it takes the GUI lock: the editor of another effect, open on the
// test's thread, makes each of its idle passes meanwhile. The save reaches the disk.
TEST(VSTPlugEditorThreadsTest, AnEffectClosedWithASavePendingWaitsForItWhileOtherEditorsIdle)
{
    CFakeGUIEffect made;
    ASSERT_NE(nullptr, made.plug);
    VelaExt::VSTPlugin::Testing::CGUIRecord otherRecord;
    VelaExt::VSTPlugin::CVSTPlug* const other =
        VelaExt::VSTPlugin::Testing::CreatePlugWithFakeGUI(otherRecord, Vela::Core::C2DSize(320, 240));
    ASSERT_NE(nullptr, other);
    Platform::Cocoa::CMemoryHostWindow& otherWindow = made.windowSystem->CreateHostWindow({100, 100, 800, 600});
    Platform::VST2::AEffect* const closing = made.plug->getAeffect();
    Platform::VST2::AEffect* const idled = other->getAeffect();
    ASSERT_EQ(1, Dispatch(closing, Platform::VST2::effEditOpen, reinterpret_cast<void*>(made.hostWindow->GetHandle())));
    ASSERT_EQ(1, Dispatch(idled, Platform::VST2::effEditOpen, reinterpret_cast<void*>(otherWindow.GetHandle())));
    int passes = 0;
    Platform::Cocoa::RunLoopObserver* const observer = Platform::Cocoa::AddObserver(
        Platform::Cocoa::GetCurrentRunLoop(), [](void* count) { ++*static_cast<int*>(count); }, &passes,
        Platform::Cocoa::kCFRunLoopCommonModes);

    // The save waits behind the worker's current job until the test lets it go.
    Vela::Testing::CTemporaryFolder const folder;
    std::string const path = folder / "Pending.preset";
    Vela::System::IThreadInvoker& worker = Vela::System::CFileJobs::GetSharedWorker();
    std::optional<Vela::Testing::CInvokerGate> gate(std::in_place, worker);
    made.plug->GetEngine().SavePresetToFile(path.c_str(), worker, {});
    std::atomic<bool> closed{false};
    std::atomic<pid_t> closerId{0};
    std::thread closer(
        [&]
        {
            closerId = gettid();
            Dispatch(closing, Platform::VST2::effClose);
            closed = true;
        });
    // Once the close waits for the file, the other editor idles as often as it is called.
    while (closerId.load() == 0)
        std::this_thread::yield();
    EXPECT_TRUE(Vela::Testing::ThreadFallsAsleep(closerId.load()));
    constexpr int kIdleCalls = 20;
    for (int call = 0; call < kIdleCalls; ++call)
    {
        passes = 0;
        Dispatch(idled, Platform::VST2::effEditIdle);
        EXPECT_EQ(1, passes) << "idle call " << call;
    }
    EXPECT_FALSE(closed.load());
    gate.reset();
    closer.join();
    EXPECT_TRUE(std::filesystem::exists(path));

    Platform::Cocoa::RemoveObserver(Platform::Cocoa::GetCurrentRunLoop(), observer);
    Dispatch(idled, Platform::VST2::effEditClose);
    Dispatch(idled, Platform::VST2::effClose);
}

// The user saves a preset and the host closes the editor at once: the save's end, queued on the
// editor's thread, goes unrun with the editor's view, whose invoker lets the end go after its
// pending lock, and the end hands the engine's part back to the file worker, a message loop.
TEST(VSTPlugEditorThreadsTest, AnEditorClosedWithASavesEndQueuedLeavesTheEnginesPartToTheFileWorker)
{
    CFakeGUIEffect made;
    ASSERT_NE(nullptr, made.plug);
    Platform::VST2::AEffect* const effect = made.plug->getAeffect();
    ASSERT_EQ(1, Dispatch(effect, Platform::VST2::effEditOpen, reinterpret_cast<void*>(made.hostWindow->GetHandle())));
    std::atomic<int> presetChanges{0};
    Vela::Testing::CFunctionCommand countChange([&presetChanges] { ++presetChanges; });
    Vela::Core::CSubscription changes(&made.plug->GetEngine().GetPresetChangedEvents(), &countChange);

    Vela::Testing::CTemporaryFolder const folder;
    std::string const path = folder / "Saved.preset";
    Vela::System::IThreadInvoker& worker = Vela::System::CFileJobs::GetSharedWorker();
    bool told = false;
    made.plug->GetEngine().SavePresetToFile(path.c_str(), made.gui->GetViewInvoker(),
                                            [&told](Vela::Audio::Plugin::CPresetResult const&) { told = true; });
    // The worker writes the file and queues the end on the editor's thread.
    ASSERT_TRUE(Vela::Testing::DrainPosts(worker));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(0, presetChanges.load());
    Dispatch(effect, Platform::VST2::effEditClose);
    ASSERT_TRUE(Vela::Testing::DrainPosts(worker));
    EXPECT_EQ(1, presetChanges.load());
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    EXPECT_FALSE(told);
    changes.Reset();
    Dispatch(effect, Platform::VST2::effClose);
}

// A getRect on a loader thread waits once for another thread's first build, at most the limit in
// all: a build that ends late in the wait, followed at once by other GUI work that holds the GUI
// lock past the limit (a close on a third thread that asked for the lock meanwhile), gives no
// second wait after the first.
TEST(VSTPlugEditorThreadsTest, AGetRectWaitsForAnotherThreadsFirstBuildOnceAtMostTheLimitInAll)
{
    constexpr auto kWait = std::chrono::milliseconds(1000);
    // How long the first build holds: most of the wait.
    constexpr auto kBuild = kWait * 3 / 4;
    CFakeGUIEffect made;
    ASSERT_NE(nullptr, made.plug);
    VelaExt::VSTPlugin::Testing::CGUIRecord& record = made.record;
    auto* const editor = dynamic_cast<VelaExt::VSTPlugin::VSTPlugEditor*>(made.plug->getEditor());
    ASSERT_NE(nullptr, editor);
    editor->SetFirstBuildWait(kWait);
    Platform::VST2::AEffect* const effect = made.plug->getAeffect();

    CHeldFirstOpen held(record);
    auto const askSize = [effect] { return AskWidth(effect); };
    std::future<int> builder = std::async(std::launch::async, askSize);
    held.WaitUntilBuilding();

    using CClock = std::chrono::steady_clock;
    auto const timedAsk = [&askSize]
    {
        CClock::time_point const start = CClock::now();
        int const width = askSize();
        return std::make_pair(width, CClock::now() - start);
    };
    std::shared_future<std::pair<int, CClock::duration>> const asker = std::async(std::launch::async, timedAsk).share();
    // The other GUI work asks for the lock while the build holds it, and keeps it until the
    // loader answered (bounded).
    std::promise<void> holding;
    std::future<void> other = std::async(std::launch::async,
                                         [&holding, asker]
                                         {
                                             Platform::Cocoa::CGUILock const guiLock;
                                             holding.set_value();
                                             asker.wait_for(std::chrono::seconds(10));
                                         });
    std::this_thread::sleep_for(kBuild);
    held.Release();
    EXPECT_EQ(640, builder.get());
    holding.get_future().wait();
    auto const [width, waited] = asker.get();
    other.wait();

    // The size that the build left, after one wait: the build's, or the limit's when the other
    // work got the lock first. Two waits in a row would take the build's time and the limit
    // (1750 ms); the bound between leaves a loaded machine half the limit to schedule the threads.
    EXPECT_EQ(640, width);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count(), (kWait * 3 / 2).count());
    Dispatch(effect, Platform::VST2::effClose);
}

// A host that answers the editor's size request with what the running test does there (the
// user closed the project as the editor grew), and its version; nothing else.
struct CSizeRequestHost
{
    std::function<void(Platform::VST2::AEffect*)> m_OnSizeWindow;

    static inline std::atomic<CSizeRequestHost*> s_Current{nullptr};

    static VstIntPtr Callback(Platform::VST2::AEffect* effect, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
    {
        if (opcode == Platform::VST2::audioMasterVersion)
            return 2400;
        CSizeRequestHost* const host = s_Current.load();
        if (opcode != Platform::VST2::audioMasterSizeWindow || host == nullptr)
            return 0;
        host->m_OnSizeWindow(effect);
        return 1;
    }
};

// The effect's count of editor calls stays exact while other threads make editor calls beside
// the GUI thread's, served (getRect, with the size known) and refused (open, idle, close): a
// close that the host asks for inside one of the GUI thread's calls waits for the end of that
// call, however many calls the other threads began and ended meanwhile, and then happens.
TEST(VSTPlugEditorThreadsTest, AnEffectClosedInsideAnEditorCallGoesAtItsEndWhileOtherThreadsMakeEditorCalls)
{
    constexpr int kOtherThreads = 3;
    constexpr int kGUIThreadCalls = 200;
    // The calls each other thread makes, at least, while the close waits.
    constexpr int kCallsDuringTheClose = 200;
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    ASSERT_NE(nullptr, windowSystem);
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Platform::Cocoa::CMemoryHostWindow& hostWindow = windowSystem->CreateHostWindow({100, 100, 800, 600});
    auto* const parent = reinterpret_cast<void*>(hostWindow.GetHandle());
    VelaExt::VSTPlugin::Testing::CGUIRecord record;
    VelaExt::VSTPlugin::Testing::CFakeGUI* gui = nullptr;
    VelaExt::VSTPlugin::CVSTPlug* const plug = VelaExt::VSTPlugin::Testing::CreatePlugWithFakeGUI(
        record, Vela::Core::C2DSize(640, 480), &gui, &CSizeRequestHost::Callback);
    ASSERT_NE(nullptr, plug);
    Platform::VST2::AEffect* const effect = plug->getAeffect();
    Vela::Testing::CThreadBreachRecorder const breaches;
    ASSERT_EQ(1, Dispatch(effect, Platform::VST2::effEditOpen, parent));

    std::atomic<bool> stop{false};
    std::atomic<int> calls{0};
    std::atomic<int> wrongAnswers{0};
    Vela::Testing::CStartLine start(kOtherThreads + 1);
    std::vector<std::thread> others;
    for (int t = 0; t < kOtherThreads; ++t)
    {
        others.emplace_back(
            [&]
            {
                start.ArriveAndWait();
                for (int i = 0; !stop.load(); ++i)
                {
                    Platform::VST2::ERect* rect = nullptr;
                    switch (i % 4)
                    {
                    case 0:
                        // The size before the GUI grew, or after.
                        wrongAnswers += Dispatch(effect, Platform::VST2::effEditGetRect, &rect) != 1 ||
                                        rect == nullptr || (rect->right != 640 && rect->right != 700);
                        break;
                    case 1:
                        wrongAnswers += Dispatch(effect, Platform::VST2::effEditOpen, parent) != 0;
                        break;
                    case 2:
                        Dispatch(effect, Platform::VST2::effEditIdle);
                        break;
                    default:
                        Dispatch(effect, Platform::VST2::effEditClose);
                        break;
                    }
                    ++calls;
                }
            });
    }
    auto const stopOthers = [&]
    {
        stop.store(true);
        for (std::thread& other : others)
            other.join();
        others.clear();
    };
    start.ArriveAndWait();
    for (int i = 0; i < kGUIThreadCalls; ++i)
    {
        Platform::VST2::ERect* rect = nullptr;
        Dispatch(effect, Platform::VST2::effEditIdle);
        wrongAnswers +=
            Dispatch(effect, Platform::VST2::effEditGetRect, &rect) != 1 || rect == nullptr || rect->right != 640;
    }

    // The GUI grows inside the next idle; the host closes the effect in the size request, and
    // lets the other threads go on before it returns.
    VstIntPtr closeAnswer = 0;
    bool destroyedInside = true;
    CSizeRequestHost host;
    host.m_OnSizeWindow = [&](Platform::VST2::AEffect* closing)
    {
        closeAnswer = closing->dispatcher(closing, Platform::VST2::effClose, 0, 0, nullptr, 0.0f);
        int const target = calls.load() + kOtherThreads * kCallsDuringTheClose;
        auto const end = std::chrono::steady_clock::now() + Vela::Testing::kThreadWaitLimit;
        while (calls.load() < target && std::chrono::steady_clock::now() < end)
            std::this_thread::yield();
        stopOthers();
        destroyedInside = record.destroyed;
    };
    CSizeRequestHost::s_Current.store(&host);
    gui->GetViewInvoker().Post(new Vela::Testing::CFunctionCommand([gui] { gui->Resize({700, 500}); }), true);
    Dispatch(effect, Platform::VST2::effEditIdle);
    CSizeRequestHost::s_Current.store(nullptr);
    // Only a size request that never came leaves the others running and the effect alive.
    if (!others.empty())
    {
        ADD_FAILURE() << "the editor never asked for its new size";
        stopOthers();
        Dispatch(effect, Platform::VST2::effClose);
    }

    EXPECT_EQ(1, closeAnswer);
    EXPECT_FALSE(destroyedInside);
    EXPECT_TRUE(record.destroyed);
    EXPECT_EQ(0, wrongAnswers.load());
    EXPECT_EQ(1, breaches.GetCount());
}

// The host's calls of each effect, in order.
struct CEffectCall
{
    AEffect* effect;
    VstInt32 opcode;
    VstInt32 index;
};
std::mutex g_CallsMutex;
std::vector<CEffectCall> g_Calls;

VstIntPtr EditsHost(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float)
{
    if (effect != nullptr)
    {
        std::lock_guard<std::mutex> const lock(g_CallsMutex);
        g_Calls.push_back({effect, opcode, index});
    }
    return opcode == audioMasterVersion ? 2400 : 0;
}

// The begins and ends of the edits of the effect's parameter that the host heard.
std::vector<VstInt32> GetEdits(AEffect* effect, VstInt32 index)
{
    std::lock_guard<std::mutex> const lock(g_CallsMutex);
    std::vector<VstInt32> edits;
    for (CEffectCall const& call : g_Calls)
    {
        if (call.effect == effect && call.index == index &&
            (call.opcode == audioMasterBeginEdit || call.opcode == audioMasterEndEdit))
            edits.push_back(call.opcode);
    }
    return edits;
}

std::size_t CountCalls(AEffect* effect)
{
    std::lock_guard<std::mutex> const lock(g_CallsMutex);
    return static_cast<std::size_t>(std::count_if(g_Calls.begin(), g_Calls.end(),
                                                  [effect](CEffectCall const& call) { return call.effect == effect; }));
}

// A host's load on a loader thread ends a drag on an effect whose editor the host no longer
// idles (a folded track), while it idles another effect's editor: that idle calls the host for
// nothing of the folded effect, nor does the folded effect's next block on a processing thread
// (a processing call makes only its own work's calls), and the end that the load owes reaches
// the host, after the drag's begin, at the folded effect's own next editor call: its idle, or
// its close.
TEST(VSTPlugEditorThreadsTest, ADragsEndThatALoadOwesReachesTheHostAtItsOwnEffectsNextEditorCallNotInAnotherEffectsIdle)
{
    struct Case
    {
        char const* what;
        std::function<void(AEffect*)> nextCall;
    };
    Case const cases[] = {
        {"its editor's idle", [](AEffect* effect) { Dispatch(effect, effEditIdle); }},
        {"its editor's close", [](AEffect* effect) { Dispatch(effect, effEditClose); }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CFakeGUIEffect made;
        ASSERT_NE(nullptr, made.plug);
        VelaExt::VSTPlugin::Testing::CGUIRecord draggedRecord;
        VelaExt::VSTPlugin::CVSTPlug* const dragged = VelaExt::VSTPlugin::Testing::CreatePlugWithFakeGUI(
            draggedRecord, Vela::Core::C2DSize(320, 240), nullptr, &EditsHost);
        ASSERT_NE(nullptr, dragged);
        Platform::Cocoa::CMemoryHostWindow& draggedWindow = made.windowSystem->CreateHostWindow({100, 100, 800, 600});
        AEffect* const idled = made.plug->getAeffect();
        AEffect* const folded = dragged->getAeffect();
        ASSERT_EQ(1, Dispatch(idled, effEditOpen, reinterpret_cast<void*>(made.hostWindow->GetHandle())));
        ASSERT_EQ(1, Dispatch(folded, effEditOpen, reinterpret_cast<void*>(draggedWindow.GetHandle())));
        void* data = nullptr;
        auto const size = static_cast<std::size_t>(Dispatch(folded, effGetChunk, &data));
        ASSERT_NE(nullptr, data);
        std::vector<char> const chunk(static_cast<char*>(data), static_cast<char*>(data) + size);
        auto& adapter = dynamic_cast<VelaExt::VSTPlugin::CVSTParamAdapter&>(
            dragged->GetEngine().GetConnections().GetInputParams()->GetAt(1));
        {
            std::lock_guard<std::mutex> const lock(g_CallsMutex);
            g_Calls.clear();
        }

        adapter.BeginCapture();
        std::thread loader(
            [&]
            {
                std::vector<char> loaded = chunk;
                folded->dispatcher(folded, effSetChunk, 0, static_cast<VstIntPtr>(loaded.size()), loaded.data(), 0.0f);
            });
        loader.join();
        EXPECT_FALSE(adapter.IsCaptured());
        int const index = adapter.GetHostIndex();
        EXPECT_EQ(std::vector<VstInt32>{audioMasterBeginEdit}, GetEdits(folded, index));
        std::size_t const before = CountCalls(folded);
        Dispatch(idled, effEditIdle);
        EXPECT_EQ(before, CountCalls(folded));
        folded->dispatcher(folded, effMainsChanged, 0, 1, nullptr, 0.0f);
        std::thread audio(
            [folded]
            {
                std::vector<float> silence(64, 0.0f);
                float* channels[] = {silence.data(), silence.data()};
                folded->processReplacing(folded, channels, channels, 64);
            });
        audio.join();
        folded->dispatcher(folded, effMainsChanged, 0, 0, nullptr, 0.0f);
        EXPECT_EQ(std::vector<VstInt32>{audioMasterBeginEdit}, GetEdits(folded, index)) << "in the block";
        c.nextCall(folded);
        EXPECT_EQ((std::vector<VstInt32>{audioMasterBeginEdit, audioMasterEndEdit}), GetEdits(folded, index));

        Dispatch(folded, effEditClose);
        Dispatch(folded, effClose);
        Dispatch(idled, effEditClose);
        Dispatch(idled, effClose);
    }
}

// The automations of the effect's parameter that the host heard.
std::size_t CountAutomations(AEffect* effect, VstInt32 index)
{
    std::lock_guard<std::mutex> const lock(g_CallsMutex);
    return static_cast<std::size_t>(std::count_if(g_Calls.begin(), g_Calls.end(),
                                                  [effect, index](CEffectCall const& call) {
                                                      return call.effect == effect && call.index == index &&
                                                             call.opcode == audioMasterAutomate;
                                                  }));
}

// The user drags a knob in an editor's pass while a host's load on a loader thread holds at its
// write of the parameter, lets go while the load runs, and the host closes the editor before the
// load returns. The load is the host's own word for the value it writes, so the drag owes the
// host no value of its own and the end goes as any end does: once the load returned, the host
// has heard the end after the begin, and no automation, with no further call of the editor and
// no change of the parameter.
TEST(VSTPlugEditorThreadsTest, ADragLetGoDuringALoadWithItsEditorClosedBeforeTheLoadReturnedLeavesNoEditOpen)
{
    CFakeGUIEffect made(&EditsHost);
    ASSERT_NE(nullptr, made.plug);
    AEffect* const effect = made.plug->getAeffect();
    ASSERT_EQ(1, Dispatch(effect, effEditOpen, reinterpret_cast<void*>(made.hostWindow->GetHandle())));
    void* data = nullptr;
    auto const size = static_cast<std::size_t>(Dispatch(effect, effGetChunk, &data));
    ASSERT_NE(nullptr, data);
    std::vector<char> chunk(static_cast<char*>(data), static_cast<char*>(data) + size);
    auto& adapter = dynamic_cast<VelaExt::VSTPlugin::CVSTParamAdapter&>(
        made.plug->GetEngine().GetConnections().GetInputParams()->GetAt(1));
    int const index = adapter.GetHostIndex();
    double const min = adapter.GetInfo().GetMin();
    double const max = adapter.GetInfo().GetMax();
    VelaExt::VSTPlugin::Testing::CHeldListener listener(adapter.GetValueChangedEventProvider(),
                                                        adapter.GetBeginCaptureEventProvider(),
                                                        adapter.GetEndCaptureEventProvider());
    {
        std::lock_guard<std::mutex> const lock(g_CallsMutex);
        g_Calls.clear();
    }

    std::thread loader;
    {
        Platform::Cocoa::CGUILock const pass;
        adapter.BeginCapture();
        adapter.SetValue(min + 0.25 * (max - min));
        // The load holds at its write of the parameter, the loaded value stored.
        loader = std::thread(
            [&]
            {
                listener.HoldOnThisThread(VelaExt::VSTPlugin::Testing::CHeldListener::EEvent::ValueChanged);
                effect->dispatcher(effect, effSetChunk, 0, static_cast<VstIntPtr>(chunk.size()), chunk.data(), 0.0f);
            });
        EXPECT_TRUE(listener.WaitUntilHeld());
    }
    adapter.EndCapture();
    Dispatch(effect, effEditClose);
    listener.Release();
    loader.join();

    EXPECT_EQ((std::vector<VstInt32>{audioMasterBeginEdit, audioMasterEndEdit}), GetEdits(effect, index));
    EXPECT_EQ(0u, CountAutomations(effect, index));
    EXPECT_FALSE(adapter.IsCaptured());
    Dispatch(effect, effClose);
}

// A host that holds a lock of its own across processReplacing and takes it in each callback, as a
// host that reconfigures the effect from its callbacks does, and notes which callbacks come from
// inside a processing call.
struct CLockingHostCall
{
    VstInt32 opcode;
    VstInt32 index;
    bool insideProcessing;
};
VelaExt::VSTPlugin::Testing::CHostLock g_HostLock;
std::atomic<std::thread::id> g_Processing;
std::vector<CLockingHostCall> g_LockingCalls;
std::atomic<int> g_LockWaitsRunOut{0};

VstIntPtr LockingHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float)
{
    if (!g_HostLock.Pass(std::chrono::seconds(10)))
        ++g_LockWaitsRunOut;
    std::lock_guard<std::mutex> const lock(g_CallsMutex);
    g_LockingCalls.push_back({opcode, index, g_Processing.load() == std::this_thread::get_id()});
    return opcode == audioMasterVersion ? 2400 : 0;
}

// The begins, automations and ends of the parameter that the locking host heard, and those of
// them that came from inside a processing call.
std::vector<VstInt32> GetLockingEdits(VstInt32 index, bool insideProcessingOnly)
{
    std::lock_guard<std::mutex> const lock(g_CallsMutex);
    std::vector<VstInt32> edits;
    for (CLockingHostCall const& call : g_LockingCalls)
    {
        bool const edit = call.opcode == audioMasterBeginEdit || call.opcode == audioMasterEndEdit ||
                          call.opcode == audioMasterAutomate;
        if (edit && call.index == index && (call.insideProcessing || !insideProcessingOnly))
            edits.push_back(call.opcode);
    }
    return edits;
}

// The editor's drag owes the host an automation, which a state load kept back (its pause of the
// host's automation), while the edit's end and the next gesture's begin reach the host during
// the load, and the host holds its own lock across processReplacing and takes it in its
// callbacks: the processing call makes no call for the automation (only its own work's), and the
// editor's next idle makes it, inside the next gesture's edit.
TEST(VSTPlugEditorThreadsTest, AProcessingCallMakesNoCallAGestureOwesAndTheEditorsNextIdleMakesThem)
{
    CFakeGUIEffect made(&LockingHost);
    ASSERT_NE(nullptr, made.plug);
    VelaExt::VSTPlugin::CVSTPlug* const plug = made.plug;
    AEffect* const effect = plug->getAeffect();
    ASSERT_EQ(1, Dispatch(effect, effEditOpen, reinterpret_cast<void*>(made.hostWindow->GetHandle())));
    auto& adapter = dynamic_cast<VelaExt::VSTPlugin::CVSTParamAdapter&>(
        plug->GetEngine().GetConnections().GetInputParams()->GetAt(1));
    int const index = adapter.GetHostIndex();
    double const min = adapter.GetInfo().GetMin();
    double const max = adapter.GetInfo().GetMax();
    {
        std::lock_guard<std::mutex> const lock(g_CallsMutex);
        g_LockingCalls.clear();
    }

    adapter.BeginCapture();
    {
        std::optional<VelaExt::VSTPlugin::CVSTParamAdapter::CHostAutomationPause> load;
        {
            Platform::Cocoa::CGUILock const pass;
            adapter.SetValue(min + 0.25 * (max - min));
            load.emplace(adapter);
        }
        adapter.EndCapture();
        adapter.BeginCapture();
    }
    EXPECT_EQ((std::vector<VstInt32>{audioMasterBeginEdit, audioMasterEndEdit, audioMasterBeginEdit}),
              GetLockingEdits(index, false));

    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    std::thread audio(
        [effect]
        {
            std::lock_guard<VelaExt::VSTPlugin::Testing::CHostLock> const hostLock(g_HostLock);
            g_Processing = std::this_thread::get_id();
            std::vector<float> silence(64, 0.0f);
            float* channels[] = {silence.data(), silence.data()};
            effect->processReplacing(effect, channels, channels, 64);
            g_Processing = std::thread::id();
        });
    audio.join();
    EXPECT_TRUE(GetLockingEdits(index, true).empty()) << "a call from inside the processing call";
    EXPECT_EQ((std::vector<VstInt32>{audioMasterBeginEdit, audioMasterEndEdit, audioMasterBeginEdit}),
              GetLockingEdits(index, false));

    Dispatch(effect, effEditIdle);
    EXPECT_EQ(
        (std::vector<VstInt32>{audioMasterBeginEdit, audioMasterEndEdit, audioMasterBeginEdit, audioMasterAutomate}),
        GetLockingEdits(index, false));
    adapter.EndCapture();
    EXPECT_EQ(0, g_LockWaitsRunOut.load());

    effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
    Dispatch(effect, effEditClose);
    Dispatch(effect, effClose);
}
}
}
