// The VST 2 editor's close with another thread waiting on the editor's thread, over a fake GUI
// in the in-memory window system.
#include "CFakeExtrasFilter.h"
#include "CFakeGUI.h"
#include "FakeProductUnit.h"
#include "VST24Host.h"

#include "VelaExt/VSTPlugin/CVSTPlug.h"
#include "VelaExt/VSTPlugin/Editor/CreateVSTPlug.h"

#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/ERect.h"
#include "Support/CEndingRunLoopThread.h"
#include "Support/CThreadBreachRecorder.h"
#include "Support/TestWindowSystem.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/COSXThreadInvoker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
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

// A host calls the editor opcodes from any thread, one at a time: a rectangle asked on a loader
// thread before the first open is measured there and leaves nothing there; the thread of the
// first open owns the windows, and the other threads get the size known and refusals, reported
// once, never an end of the process.
TEST(VSTPlugEditorThreadsTest, EditorOpcodesFromAnotherThreadAreServedOrRefusedOneAtATime)
{
    Platform::Cocoa::CMemoryWindowSystem* const windowSystem = Vela::Testing::InstallTestWindowSystem();
    ASSERT_NE(nullptr, windowSystem);
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Platform::Cocoa::CMemoryHostWindow& hostWindow = windowSystem->CreateHostWindow({100, 100, 800, 600});
    VelaExt::VSTPlugin::Testing::CGUIRecord record;
    VelaExt::VSTPlugin::CVSTPlug* const plug =
        VelaExt::VSTPlugin::Testing::CreatePlugWithFakeGUI(record, Vela::Core::C2DSize(640, 480));
    ASSERT_NE(nullptr, plug);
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
    // Measured in the private view and closed there; its open found no window on that thread.
    EXPECT_EQ(0, opened);
    EXPECT_EQ(1, record.closeCount);
    EXPECT_EQ(1, breaches.GetCount());

    ASSERT_EQ(1, Dispatch(effect, Platform::VST2::effEditOpen, reinterpret_cast<void*>(hostWindow.GetHandle())));
    EXPECT_EQ(1u, hostWindow.GetChildren().size());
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
}
}
