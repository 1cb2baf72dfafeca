#include "Vela/GUI/MacOSX/COSXTimerProvider.h"

#include "Platform/Cocoa/GUILock.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Support/CThreadBreachRecorder.h"
#include "TestCommands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Vela::GUI::COSXTimerProvider;
using namespace Platform::Cocoa;

using COSXTimerProviderThreadsTest = CFakeClockTest;

// A host may open the editor again on another thread: its timers move there with their
// schedule, and run on that thread only.
TEST_F(COSXTimerProviderThreadsTest, RebindingToAnotherThreadsRunLoopMovesTimersWithTheirFireDates)
{
    COSXTimerProvider provider;
    std::vector<std::thread::id> runners;
    CRecordingCommand command;
    command.m_Hook = [&runners] { runners.push_back(std::this_thread::get_id()); };
    provider.AddTimer(50, &command);
    std::thread::id worker;
    std::thread(
        [&]
        {
            worker = std::this_thread::get_id();
            provider.SetRunLoop(GetCurrentRunLoop());
            StepFakeClock(50);
            RunOnce(kCFRunLoopDefaultMode);
            // 80 ms after registration: the next fire is due at 100.
            StepFakeClock(30);
            RunOnce(kCFRunLoopDefaultMode);
        })
        .join();
    ASSERT_EQ(1, command.m_Runs.load());

    provider.SetRunLoop(GetCurrentRunLoop());
    struct Step
    {
        int m_Advance;
        int m_Runs;
    };
    std::vector<Step> const steps = {{0, 1}, {19, 1}, {1, 2}, {50, 3}};
    for (std::size_t index = 0; index < steps.size(); ++index)
    {
        SCOPED_TRACE(index);
        StepFakeClock(steps[index].m_Advance);
        RunOnce(NSEventTrackingRunLoopMode);
        EXPECT_EQ(steps[index].m_Runs, command.m_Runs.load());
    }
    std::vector<std::thread::id> const expected = {worker, std::this_thread::get_id(), std::this_thread::get_id()};
    EXPECT_EQ(expected, runners);
}

// A host closes an effect on another thread than its editor's: the views go there with their
// timers, under the GUI lock, while the editor's thread runs no pass. Without the lock, a use on
// another thread is reported once per provider, where thread rules are checked.
TEST_F(COSXTimerProviderThreadsTest, AnotherThreadUsesTheTimersOnlyWhileItHoldsTheGUILock)
{
    for (bool const holdsTheLock : {true, false})
    {
        SCOPED_TRACE(holdsTheLock ? "with the GUI lock" : "without the GUI lock");
        Vela::Testing::CThreadBreachRecorder const breaches;
        COSXTimerProvider provider(GetCurrentRunLoop());
        CRecordingCommand first;
        CRecordingCommand second;
        provider.AddTimer(50, &first);
        std::thread(
            [&]
            {
                std::optional<CGUILock> lock;
                if (holdsTheLock)
                    lock.emplace();
                provider.AddTimer(50, &second);
                provider.RemoveTimer(&first, false);
                provider.RemoveTimer(&second, false);
            })
            .join();
        bool const reported = Vela::System::kThreadChecks && !holdsTheLock;
        EXPECT_EQ(reported ? 1 : 0, breaches.GetCount());
        if (reported)
        {
            EXPECT_NE(std::string::npos, breaches.GetLast().find("COSXTimerProvider"));
        }
    }
}
}
}
}
