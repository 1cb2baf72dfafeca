/*
 * Checks when a timer provider runs its commands, on a fake clock, so that each expected count
 * follows from exact milliseconds and not from real waiting. The clock makes a timer due, but its
 * command runs only in a pass of the bound run loop, so the tests step the clock and then run a
 * pass. Fire dates follow from the registration time and the period; a late pass or a change of
 * run loop does not shift them. Commands stay the caller's unless RemoveTimer is told to delete
 * them.
 */
#include "Vela/GUI/MacOSX/COSXTimerProvider.h"

#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/RunLoop.h"
#include "TestCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Vela::GUI::COSXTimerProvider;
using namespace Platform::Cocoa;

class COSXTimerProviderTest : public CFakeClockTest
{
protected:
    // Steps the clock and runs one pass after each step.
    static void Advance(int milliseconds, int steps = 1, RunLoopModes mode = kCFRunLoopDefaultMode)
    {
        for (int step = 0; step < steps; ++step)
        {
            // The clock moves first, so the pass sees the new time. Five steps of 20 ms give a 20
            // ms timer five runs, where one step of 100 ms would give it one.
            StepFakeClock(milliseconds);
            RunOnce(mode);
        }
    }
};

TEST_F(COSXTimerProviderTest, TimerFirstRunsOnePeriodAfterRegistrationThenOnItsSchedule)
{
    COSXTimerProvider provider(GetCurrentRunLoop());
    CRecordingCommand command;
    provider.AddTimer(50, &command);
    // The expected count is the total since registration, not the runs of that step.
    struct Step
    {
        int m_Advance;
        int m_Runs;
    };
    // +49, +50, +100, then a pass 230 ms late (+330) runs once, and +350 keeps the schedule.
    std::vector<Step> const steps = {{49, 0}, {1, 1}, {50, 2}, {230, 3}, {19, 3}, {1, 4}};
    // Missed dates are not made up for: at +330 the dates 150, 200, 250 and 300 have gone by, yet
    // the count only goes from 2 to 3.
    for (std::size_t index = 0; index < steps.size(); ++index)
    {
        SCOPED_TRACE(index);
        Advance(steps[index].m_Advance);
        EXPECT_EQ(steps[index].m_Runs, command.m_Runs.load());
    }
}

TEST_F(COSXTimerProviderTest, RegisteringAgainLeavesOneTimerAtTheNewRate)
{
    COSXTimerProvider provider(GetCurrentRunLoop());
    CRecordingCommand command;
    provider.AddTimer(50, &command);
    provider.AddTimer(20, &command);
    Advance(20, 5);
    // A 50 ms timer left over would also have run in the passes at 60 and 100 ms and made this 7.
    EXPECT_EQ(5, command.m_Runs.load());
    provider.RemoveTimer(&command, false);
    Advance(20, 5);
    EXPECT_EQ(5, command.m_Runs.load());
}

TEST_F(COSXTimerProviderTest, CommandThatRemovesItsOwnTimerIsNotCalledAgain)
{
    COSXTimerProvider provider(GetCurrentRunLoop());
    bool deleted = false;
    auto* const command = new CRecordingCommand;
    command->m_Deleted = &deleted;
    int runs = 0;
    command->m_Hook = [&provider, command, &runs]
    {
        ++runs;
        // Nothing may follow this call in the hook: the command that holds the hook may be gone
        // when it returns.
        provider.RemoveTimer(command, true);
    };
    provider.AddTimer(10, command);
    Advance(10, 4);
    EXPECT_EQ(1, runs);
    EXPECT_TRUE(deleted);
}

TEST_F(COSXTimerProviderTest, TimersAddedBeforeBindingStartThenAndRebindingKeepsFireDates)
{
    COSXTimerProvider provider;
    CRecordingCommand command;
    provider.AddTimer(50, &command);
    // The timer's dates 50 and 100 go by with no run loop to run it.
    Advance(100);
    EXPECT_EQ(0, command.m_Runs.load());
    // Bound 100 ms late, the first pass runs it once, then it keeps its schedule.
    provider.SetRunLoop(GetCurrentRunLoop());
    RunOnce(kCFRunLoopDefaultMode);
    EXPECT_EQ(1, command.m_Runs.load());
    // Now at 140 ms, short of the next date at 150, which then passes while the provider is
    // unbound.
    Advance(40);
    EXPECT_EQ(1, command.m_Runs.load());
    // Unbound, nothing fires; bound again, the schedule is the same.
    provider.SetRunLoop(nullptr);
    Advance(10);
    EXPECT_EQ(1, command.m_Runs.load());
    provider.SetRunLoop(GetCurrentRunLoop());
    RunOnce(kCFRunLoopDefaultMode);
    EXPECT_EQ(2, command.m_Runs.load());
    // Now at 199 ms: the late run for 150 did not move the next date from 200.
    Advance(49);
    EXPECT_EQ(2, command.m_Runs.load());
    Advance(1);
    EXPECT_EQ(3, command.m_Runs.load());
}

TEST_F(COSXTimerProviderTest, DestructionStopsTimersAndLeavesCommandsAlive)
{
    bool deleted = false;
    CRecordingCommand command;
    command.m_Deleted = &deleted;
    {
        COSXTimerProvider provider(GetCurrentRunLoop());
        provider.AddTimer(10, &command);
        Advance(10);
    }
    // Three more dates go by with passes that would have run the timer.
    Advance(10, 3);
    EXPECT_EQ(1, command.m_Runs.load());
    EXPECT_FALSE(deleted);
}

TEST_F(COSXTimerProviderTest, PeriodOfZeroOrBelowFiresOnce)
{
    for (int const period : {0, -5})
    {
        SCOPED_TRACE(period);
        COSXTimerProvider provider(GetCurrentRunLoop());
        CRecordingCommand command;
        provider.AddTimer(period, &command);
        // A repeat without a period would be due in every pass; three passes must still give one
        // run.
        Advance(10, 3);
        EXPECT_EQ(1, command.m_Runs.load());
    }
}

TEST_F(COSXTimerProviderTest, TimerFiresInRunUntilOfTheModalAndTrackingModesAndNotInAnotherMode)
{
    {
        // A mode of none of its timers.
        RunLoopModes const otherMode = 1U << 3U;
        COSXTimerProvider provider(GetCurrentRunLoop());
        CRecordingCommand command;
        provider.AddTimer(50, &command);
        Advance(50, 3, otherMode);
        EXPECT_EQ(0, command.m_Runs.load());
    }
    for (RunLoopModes const mode : {NSModalPanelRunLoopMode, NSEventTrackingRunLoopMode})
    {
        SCOPED_TRACE(mode);
        COSXTimerProvider provider(GetCurrentRunLoop());
        CRecordingCommand command;
        provider.AddTimer(50, &command);
        // Asked twice per pass: 25 ms each time keeps every wait's timer due.
        RunUntil(mode,
                 [&command]
                 {
                     // RunUntil holds the thread until the condition is true, so the clock has to
                     // move in here or no timer would come due.
                     StepFakeClock(25);
                     return command.m_Runs.load() == 2;
                 });
        EXPECT_EQ(2, command.m_Runs.load());
    }
}

TEST_F(COSXTimerProviderTest, RemovingAnUnknownCommandDeletesItOnlyWhenAsked)
{
    COSXTimerProvider provider(GetCurrentRunLoop());
    bool deleted = false;
    auto* const command = new CRecordingCommand;
    command->m_Deleted = &deleted;
    provider.RemoveTimer(command, false);
    EXPECT_FALSE(deleted);
    provider.RemoveTimer(command, true);
    EXPECT_TRUE(deleted);
    // Asking to delete a null command must do nothing.
    provider.RemoveTimer(nullptr, true);
}
}
}
}
