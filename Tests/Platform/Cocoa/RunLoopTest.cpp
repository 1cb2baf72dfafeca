/*
 * Runs the test thread's own run loop in single passes and through RunUntil, and counts callouts
 * to check due times, modes, nested passes, autoreleased objects and observers. Each test sets up
 * timers or sources, steps a fake clock by hand or writes to a pipe, then runs a pass and compares
 * the counts. Every callout gets a pointer to its test's own data, so timers, sources and
 * observers have to leave the loop before that data is destroyed.
 */
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/Cocoa/Foundation.h"
#include "TestObjects.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <list>
#include <vector>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using namespace Platform::ObjC;
using namespace Platform::Cocoa;

// Counts its callouts; a callout may also run a hook (remove the timer, nest a pass).
struct TimerProbe
{
    int m_Calls = 0;
    // The reference from CreateTimer, kept so that a hook or StopAll can remove the timer.
    RunLoopTimer* m_Timer = nullptr;
    // A plain function pointer, so a lambda used here cannot capture; what it needs travels in
    // m_Context.
    void (*m_Hook)(TimerProbe&) = nullptr;
    void* m_Context = nullptr;
};

void ProbeCallout(RunLoopTimer*, void* info)
{
    auto& probe = *static_cast<TimerProbe*>(info);
    ++probe.m_Calls;
    if (probe.m_Hook != nullptr)
        probe.m_Hook(probe);
}

class RunLoopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fake clock is set before a test creates its timers, because their due times are
        // reckoned from GetAbsoluteTime.
        SetTickSource(&ReadFakeClock);
        m_Loop = GetCurrentRunLoop();
        ASSERT_NE(nullptr, m_Loop);
    }

    void TearDown() override
    {
        // The loop belongs to the thread and outlives the test. A timer left in it would later
        // call out with a pointer to a destroyed probe.
        StopAll();
        SetTickSource(nullptr);
    }

    // A timer firing every interval milliseconds, first one interval from now.
    TimerProbe& Start(int milliseconds, RunLoopModes modes)
    {
        TimerProbe& probe = m_Probes.emplace_back();
        probe.m_Timer =
            CreateTimer(GetAbsoluteTime() + milliseconds * 0.001, milliseconds * 0.001, ProbeCallout, &probe);
        AddTimer(m_Loop, probe.m_Timer, modes);
        return probe;
    }

    void StopAll()
    {
        for (TimerProbe& probe : m_Probes)
        {
            RemoveTimer(m_Loop, probe.m_Timer, kCFRunLoopCommonModes);
            // Removal takes the timer off the loop; this gives back the test's own reference.
            ReleaseTimer(probe.m_Timer);
        }
        m_Probes.clear();
    }

    RunLoop* m_Loop = nullptr;
    // A list, because timers hold the addresses of their probes and a list does not move its
    // elements as it grows.
    std::list<TimerProbe> m_Probes;
};

// Due times stay on the grid of 50 ms from the start. The pass at +330 fires once for the missed
// 150, 200, 250 and 300, and the next fire comes at 350, not at 380.
TEST_F(RunLoopTest, RepeatingTimerKeepsItsScheduleAndSkipsMissedFires)
{
    TimerProbe& probe = Start(50, kCFRunLoopDefaultMode);
    struct Step
    {
        // Milliseconds since the step before, while m_Calls is the total expected so far.
        int m_Advance;
        int m_Calls;
    };
    // From the start: +49, +50, +99, +100, then a pass 230 ms late (+330), +349, +350.
    std::vector<Step> const steps = {{49, 0}, {1, 1}, {49, 1}, {1, 2}, {230, 3}, {19, 3}, {1, 4}};
    for (std::size_t index = 0; index < steps.size(); ++index)
    {
        SCOPED_TRACE(index);
        StepFakeClock(steps[index].m_Advance);
        RunOnce(kCFRunLoopDefaultMode);
        EXPECT_EQ(steps[index].m_Calls, probe.m_Calls);
    }
}

// The common modes take in the default and the event tracking mode, while a timer added to one
// mode stays silent in another. The second pass without a clock step shows that one due time gives
// one callout.
TEST_F(RunLoopTest, TimerFiresOnlyInItsModesAndOncePerDueTime)
{
    struct Case
    {
        RunLoopModes m_Added;
        RunLoopModes m_Run;
        int m_Calls;
    };
    std::vector<Case> const cases = {
        {kCFRunLoopCommonModes, kCFRunLoopDefaultMode, 1},
        {kCFRunLoopCommonModes, NSEventTrackingRunLoopMode, 1},
        {kCFRunLoopDefaultMode, NSModalPanelRunLoopMode, 0},
        {NSModalPanelRunLoopMode, NSEventTrackingRunLoopMode, 0},
        {NSEventTrackingRunLoopMode, NSEventTrackingRunLoopMode, 1},
    };
    for (std::size_t index = 0; index < cases.size(); ++index)
    {
        SCOPED_TRACE(index);
        TimerProbe& probe = Start(50, cases[index].m_Added);
        StepFakeClock(50);
        RunOnce(cases[index].m_Run);
        RunOnce(cases[index].m_Run);
        EXPECT_EQ(cases[index].m_Calls, probe.m_Calls);
        StopAll();
    }
}

TEST_F(RunLoopTest, TimerOfZeroOrNegativeIntervalFiresOnceAndIsInvalidated)
{
    for (int const milliseconds : {0, -20})
    {
        SCOPED_TRACE(milliseconds);
        // The probe is local because Start would set the first fire one interval ahead, and this
        // timer is to be due at once. The test therefore releases the timer itself.
        TimerProbe probe;
        probe.m_Timer = CreateTimer(GetAbsoluteTime(), milliseconds * 0.001, ProbeCallout, &probe);
        AddTimer(m_Loop, probe.m_Timer, kCFRunLoopCommonModes);
        for (int pass = 0; pass < 3; ++pass)
        {
            RunOnce(kCFRunLoopDefaultMode);
            StepFakeClock(100);
        }
        EXPECT_EQ(1, probe.m_Calls);
        EXPECT_FALSE(IsTimerValid(probe.m_Timer));
        // The timer became invalid by firing, so adding it again is refused.
        EXPECT_FALSE(AddTimer(m_Loop, probe.m_Timer, kCFRunLoopDefaultMode));
        ReleaseTimer(probe.m_Timer);
    }
}

TEST_F(RunLoopTest, CalloutThatRemovesItsOwnTimerIsNotCalledAgain)
{
    TimerProbe& probe = Start(50, kCFRunLoopCommonModes);
    probe.m_Context = m_Loop;
    probe.m_Hook = [](TimerProbe& self)
    { RemoveTimer(static_cast<RunLoop*>(self.m_Context), self.m_Timer, kCFRunLoopCommonModes); };
    // Four passes 50 ms apart would give four callouts if the removal inside the first had no
    // effect.
    for (int pass = 0; pass < 4; ++pass)
    {
        StepFakeClock(50);
        RunOnce(kCFRunLoopDefaultMode);
    }
    EXPECT_EQ(1, probe.m_Calls);
}

// A source that runs a nested pass before it reads its byte, so that it is still readable
// while it runs.
struct NestingSource
{
    int m_Descriptors[2] = {-1, -1};
    int m_Calls = 0;
};

void NestThenRead(void* info)
{
    auto& source = *static_cast<NestingSource*>(info);
    ++source.m_Calls;
    // The byte is still in the pipe here, so the descriptor counts as readable in the nested pass.
    // Unless the loop leaves out a source that is already running, this callout would call itself
    // without end.
    RunOnce(kCFRunLoopDefaultMode);
    char byte = 0;
    (void)!read(source.m_Descriptors[0], &byte, 1);
}

// One pass of RunUntil whose source and timer callouts each run a nested pass: everything ready
// runs once, and the outer pass goes on.
TEST_F(RunLoopTest, NestedPassRunsWhatIsReadyOnceAndTheOuterPassGoesOn)
{
    // Both timers come due at the same 50 ms. Whichever runs first, its nested pass can reach the
    // other, and the outer pass must not fire that one again.
    TimerProbe& outer = Start(50, kCFRunLoopCommonModes);
    TimerProbe& other = Start(50, kCFRunLoopCommonModes);
    outer.m_Hook = [](TimerProbe&) { RunOnce(kCFRunLoopDefaultMode); };
    other.m_Hook = outer.m_Hook;
    NestingSource source;
    ASSERT_EQ(0, pipe(source.m_Descriptors));
    ASSERT_EQ(1, write(source.m_Descriptors[1], "x", 1));
    RunLoopSource* const handle =
        AddDescriptorSource(m_Loop, source.m_Descriptors[0], NestThenRead, &source, kCFRunLoopCommonModes);
    Object* const counter = CreateCounter();
    g_Hits = 0;
    // The perform is queued for the calling thread without waiting, so it is one more thing ready
    // when the pass begins.
    PerformSelectorOnThread(counter, RegisterSelector("hit"), GetCurrentThread(), nullptr, false);
    StepFakeClock(50);
    int asks = 0;
    // Asked before the pass and after it.
    RunUntil(kCFRunLoopDefaultMode, [&asks] { return ++asks == 2; });
    EXPECT_EQ(1, source.m_Calls);
    EXPECT_EQ(1, outer.m_Calls);
    EXPECT_EQ(1, other.m_Calls);
    EXPECT_EQ(1, g_Hits.load());
    // The source leaves the loop before its descriptors are closed, so the loop does not watch a
    // closed descriptor or keep a pointer to the local source.
    RemoveSource(m_Loop, handle);
    close(source.m_Descriptors[0]);
    close(source.m_Descriptors[1]);
    Send<void>(counter, RegisterSelector("release"));
}

TEST_F(RunLoopTest, RunUntilFiresTimersOfTheModeWhileTheStopConditionStepsTime)
{
    struct Case
    {
        RunLoopModes m_Run;
        int m_Calls;
    };
    std::vector<Case> const cases = {{NSModalPanelRunLoopMode, 3}, {NSEventTrackingRunLoopMode, 3}};
    for (Case const& current : cases)
    {
        SCOPED_TRACE(current.m_Run);
        TimerProbe& probe = Start(50, kCFRunLoopCommonModes);
        // It comes due as often as the other timer, but neither of the two modes run here is the
        // default mode, so it must stay at 0.
        TimerProbe& absent = Start(50, kCFRunLoopDefaultMode);
        // Asked twice per pass: 25 ms each time keeps every wait's timer due.
        RunUntil(current.m_Run,
                 [&probe]
                 {
                     // The condition itself moves the clock, as nothing else here does while
                     // RunUntil runs. Six asks make 150 ms, the third due time.
                     StepFakeClock(25);
                     return probe.m_Calls == 3;
                 });
        EXPECT_EQ(current.m_Calls, probe.m_Calls);
        EXPECT_EQ(0, absent.m_Calls);
        StopAll();
    }
}

TEST_F(RunLoopTest, ObjectAutoreleasedInAPassIsReleasedAtItsEnd)
{
    TimerProbe& probe = Start(10, kCFRunLoopDefaultMode);
    // The counter's one reference goes to the autorelease pool, so the dealloc counted below shows
    // that the pool was drained by the end of the pass.
    probe.m_Hook = [](TimerProbe&) { Send<Object*>(CreateCounter(), RegisterSelector("autorelease")); };
    g_Deallocs = 0;
    StepFakeClock(10);
    RunOnce(kCFRunLoopDefaultMode);
    EXPECT_EQ(1, probe.m_Calls);
    EXPECT_EQ(1, g_Deallocs.load());
}

struct PipeSource
{
    int m_Descriptors[2] = {-1, -1};
    int m_Reads = 0;
    // The observer writes to the same list, which makes the order of source and observer visible.
    std::vector<char const*>* m_Events = nullptr;
};

void ReadPipe(void* info)
{
    auto& source = *static_cast<PipeSource*>(info);
    char byte = 0;
    // Reading the byte empties the pipe, so the source is not ready again in a later pass.
    if (read(source.m_Descriptors[0], &byte, 1) == 1)
        ++source.m_Reads;
    source.m_Events->push_back("source");
}

void Observe(void* info)
{
    static_cast<std::vector<char const*>*>(info)->push_back("observer");
}

TEST_F(RunLoopTest, ReadableSourceRunsInItsModesAndObserversEndEachPass)
{
    std::vector<char const*> events;
    PipeSource source;
    source.m_Events = &events;
    ASSERT_EQ(0, pipe(source.m_Descriptors));
    RunLoopSource* const handle =
        AddDescriptorSource(m_Loop, source.m_Descriptors[0], ReadPipe, &source, kCFRunLoopDefaultMode);
    RunLoopObserver* const observer = AddObserver(m_Loop, Observe, &events, kCFRunLoopCommonModes);
    // Nothing is readable yet, so this pass adds just "observer".
    RunOnce(kCFRunLoopDefaultMode);
    ASSERT_EQ(1, write(source.m_Descriptors[1], "x", 1));
    // The byte is there, but the source was added for the default mode. This pass adds "observer"
    // alone and leaves the byte for the next, which adds "source" and then "observer".
    RunOnce(NSModalPanelRunLoopMode);
    RunOnce(kCFRunLoopDefaultMode);
    std::vector<char const*> const expected = {"observer", "observer", "source", "observer"};
    ASSERT_EQ(expected.size(), events.size());
    for (std::size_t index = 0; index < expected.size(); ++index)
        EXPECT_STREQ(expected[index], events[index]);
    EXPECT_EQ(1, source.m_Reads);
    RemoveSource(m_Loop, handle);
    RemoveObserver(m_Loop, observer);
    close(source.m_Descriptors[0]);
    close(source.m_Descriptors[1]);
}
}
}
}
