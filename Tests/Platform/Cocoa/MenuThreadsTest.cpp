/*
 * Runs one pop-up menu whose choice is scripted to come after a wait, and checks that the run loop
 * keeps working meanwhile. Time is a fake clock that an observer advances only after a command
 * posted from a second thread has run, so the result does not depend on how the threads are
 * scheduled. The timer, the observer and the wait all depend on the event-tracking mode.
 */
#include "MenuTestObjects.h"
#include "Platform/Cocoa/RunLoop.h"
#include "TestObjects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
std::atomic<bool> g_CommandRan{false};
int g_Fires = 0;

void RunCommand(Object*, Selector)
{
    g_CommandRan = true;
}

Object* CreateCommand()
{
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::Cocoa::EnsureAppKit();
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"),
                                                                           "Platform::Cocoa::Testing.MenuCommand");
        Platform::ObjC::AddTypedMethods(built, {{"run", RunCommand}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    return Platform::ObjC::CreateInstance(s_Class);
}

void CountFire(Platform::Cocoa::RunLoopTimer*, void*)
{
    ++g_Fires;
}

// The fake clock moves 25 ms at the end of each pass of the event-tracking mode, once the
// posted command ran: the scripted wait cannot end before it.
void StepClock(void*)
{
    if (g_CommandRan)
        StepFakeClock(25);
}

TEST(MenuThreadsTest, ScriptedWaitRunsEventTrackingTimersAndCommandsPostedFromAnotherThread)
{
    Platform::Cocoa::CMemoryWindowSystem& system = GetTestWindowSystem();
    system.GetMenus().Reset();
    Platform::Cocoa::SetTickSource(&ReadFakeClock);
    Object* const window = CreateWindow(MakeRect(100, 100, 200, 100));
    // Its menu stays null, since the test calls PopUpMenu itself instead of pressing the view.
    PopperProbe popper;
    Object* const view = CreatePopperView(popper, MakeRect(0, 0, 200, 100));
    Send<void>(window, Sel("setContentView:"), view);
    ReleaseObject(view);
    TargetProbe chosen;
    Object* const target = CreateMenuTarget(chosen);
    Object* const menu = CreateMenu();
    Object* const item = AddItem(menu, "Settings...", target);

    Platform::Cocoa::RunLoop* const loop = Platform::Cocoa::GetCurrentRunLoop();
    // First due 50 ms from now and then every 50 ms, which is two steps of the fake clock.
    Platform::Cocoa::RunLoopTimer* const timer =
        Platform::Cocoa::CreateTimer(Platform::Cocoa::GetAbsoluteTime() + 0.05, 0.05, CountFire, nullptr);
    Platform::Cocoa::AddTimer(loop, timer, Platform::Cocoa::NSEventTrackingRunLoopMode);
    Platform::Cocoa::RunLoopObserver* const observer =
        Platform::Cocoa::AddObserver(loop, StepClock, nullptr, Platform::Cocoa::NSEventTrackingRunLoopMode);
    Object* const command = CreateCommand();
    Object* const guiThread = Platform::Cocoa::GetCurrentThread();
    system.GetMenus().Choose({0}, 0.2);
    // Started before PopUpMenu, which blocks this thread until the choice is made.
    std::thread poster([command, guiThread]
                       { Platform::Cocoa::PerformSelectorOnThread(command, Sel("run"), guiThread, nullptr, false); });
    PopUpMenu(menu, view, MakeRect(10, 10, 10, 10));
    // The thread must have ended before the command it uses is released below.
    poster.join();

    EXPECT_TRUE(g_CommandRan);
    // The wait of 0.2 s takes eight steps of 25 ms, and the timer falls due at 50, 100, 150 and
    // 200 ms.
    EXPECT_EQ(4, g_Fires);
    EXPECT_EQ(std::vector<Object*>{item}, chosen.m_Senders);
    Platform::Cocoa::RemoveObserver(loop, observer);
    Platform::Cocoa::RemoveTimer(loop, timer, Platform::Cocoa::NSEventTrackingRunLoopMode);
    Platform::Cocoa::ReleaseTimer(timer);
    Release(command);
    ReleaseObject(menu);
    ReleaseObject(target);
    Send<void>(window, Sel("close"));
    system.GetMenus().Reset();
    // The tick source outlasts the test, so the fake clock is taken out again for those that
    // follow.
    Platform::Cocoa::SetTickSource(nullptr);
}
}
}
}
