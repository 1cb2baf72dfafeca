#include "AppKitTestViews.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/RunLoop.h"
#include "TestObjects.h"

#include <gtest/gtest.h>

#include <thread>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// What the modal run saw: the modal window when the posted command ran, and the window's
// content view's deallocation count when the timer closed the window.
struct ModalRecord
{
    Object* m_WindowSeenByCommand = nullptr;
    int m_DeallocsAtClose = -1;
    ViewProbe* m_Content = nullptr;
    Object* m_Window = nullptr;
};

ModalRecord g_Record;

// The posted command: notes the modal window and moves the fake clock past the timer.
void Step(Object*, Selector)
{
    g_Record.m_WindowSeenByCommand = Send<Object*>(Platform::Cocoa::GetApplication(), Sel("modalWindow"));
    StepFakeClock(2000);
}

Object* CreateStepper()
{
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::Cocoa::EnsureAppKit();
        Platform::ObjC::Class* const built =
            Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "Platform::Cocoa::Testing.Stepper");
        Platform::ObjC::AddTypedMethods(built, {{"step", Step}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    return Platform::ObjC::CreateInstance(s_Class);
}

// The timer: closes the window, which the modal run still holds, and stops the run.
void CloseAndStop(Platform::Cocoa::RunLoopTimer*, void*)
{
    Send<void>(g_Record.m_Window, Sel("close"));
    g_Record.m_DeallocsAtClose = g_Record.m_Content->m_Deallocs;
    Send<void>(Platform::Cocoa::GetApplication(), Sel("stopModal"));
}

TEST(ApplicationThreadsTest, ModalRunEndsByATimerAndRunsCommandsPostedFromAnotherThread)
{
    GetTestWindowSystem();
    Platform::Cocoa::SetTickSource(&ReadFakeClock);
    ViewProbe content;
    content.m_Fills = true;
    Object* const window = CreateWindow(MakeRect(0, 0, 100, 50));
    Object* const view = CreateProbeView(content, MakeRect(0, 0, 1, 1));
    Send<void>(window, Sel("setContentView:"), view);
    ReleaseObject(view);
    g_Record = {nullptr, -1, &content, window};

    // Due in one second of the fake clock: only the posted command's step makes it due.
    Platform::Cocoa::RunLoopTimer* const timer =
        Platform::Cocoa::CreateTimer(Platform::Cocoa::GetAbsoluteTime() + 1.0, 0.0, CloseAndStop, nullptr);
    Platform::Cocoa::AddTimer(Platform::Cocoa::GetCurrentRunLoop(), timer, Platform::Cocoa::NSModalPanelRunLoopMode);
    Object* const stepper = CreateStepper();
    Object* const guiThread = Platform::Cocoa::GetCurrentThread();
    std::thread poster([stepper, guiThread]
                       { Platform::Cocoa::PerformSelectorOnThread(stepper, Sel("step"), guiThread, nullptr, false); });

    std::int64_t const response =
        Send<std::int64_t>(Platform::Cocoa::GetApplication(), Sel("runModalForWindow:"), window);
    poster.join();
    EXPECT_EQ(Platform::Cocoa::NSModalResponseStop, response);
    EXPECT_EQ(window, g_Record.m_WindowSeenByCommand);
    // Closed inside the run, the window lived on until the run gave it back.
    EXPECT_EQ(0, g_Record.m_DeallocsAtClose);
    EXPECT_EQ(1, content.m_Deallocs);
    // The display pass ran in the modal mode.
    EXPECT_FALSE(content.m_DirtyRects.empty());
    EXPECT_EQ(nullptr, Send<Object*>(Platform::Cocoa::GetApplication(), Sel("modalWindow")));
    Platform::Cocoa::ReleaseTimer(timer);
    Release(stepper);
    Platform::Cocoa::SetTickSource(nullptr);
}
}
}
}
