#include "Platform/Locks/LockOrder.h"
#include "Platform/Locks/LockTable.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Platform::Locks::ELock;

// One step of a thread with locks: a take that waits (checked, then held), a try (held without
// the check), a let-go, a query of the host, a lock that goes, or the scopes' marks (a set-up's
// names the lock it frees).
enum class EStep
{
    kTake,
    kTry,
    kRelease,
    kHostQuery,
    kGone,
    kAudioEntry,
    kSetUp,
};

struct CStep
{
    EStep m_Step;
    ELock m_Lock = ELock::GUI;
    // Tells locks of one row apart: each is a lock of its own.
    int m_Instance = 0;
};

CStep Take(ELock lock, int instance = 0)
{
    return {EStep::kTake, lock, instance};
}
CStep Try(ELock lock, int instance = 0)
{
    return {EStep::kTry, lock, instance};
}
CStep Release(ELock lock, int instance = 0)
{
    return {EStep::kRelease, lock, instance};
}
CStep Gone(ELock lock, int instance = 0)
{
    return {EStep::kGone, lock, instance};
}
// The set-up of the effect whose set-up lock this is.
CStep SetUpOf(ELock lock, int instance = 0)
{
    return {EStep::kSetUp, lock, instance};
}
CStep const kHostQuery = {EStep::kHostQuery};
CStep const kAudioEntry = {EStep::kAudioEntry};

struct CCase
{
    char const* m_Name;
    std::vector<CStep> m_Steps;
    // Empty: the steps never abort.
    char const* m_Message;
};

// Each case's locks are its own, so that the order that one case teaches the check meets no
// other case's.
constexpr int kMaxInstances = 3;
char s_Locks[64][kMaxInstances][std::size(Platform::Locks::kLockTable)];

void const* LockOf(int caseIndex, CStep const& step)
{
    return &s_Locks[caseIndex][step.m_Instance][static_cast<std::size_t>(step.m_Lock)];
}

void Run(int caseIndex, std::vector<CStep> const& steps)
{
    // Scopes live until the steps end.
    std::vector<std::unique_ptr<Platform::Locks::CAudioEntryScope>> audioEntries;
    std::vector<std::unique_ptr<Platform::Locks::CSetUpScope>> setUps;
    for (CStep const& step : steps)
    {
        void const* const lock = LockOf(caseIndex, step);
        switch (step.m_Step)
        {
        case EStep::kTake:
            Platform::Locks::CheckTake(step.m_Lock, lock);
            Platform::Locks::NoteHold(step.m_Lock, lock);
            break;
        case EStep::kTry:
            Platform::Locks::NoteHold(step.m_Lock, lock);
            break;
        case EStep::kRelease:
            Platform::Locks::NoteRelease(step.m_Lock, lock);
            break;
        case EStep::kHostQuery:
            // audioMasterCanDo.
            Platform::Locks::CheckHostQuery(37);
            break;
        case EStep::kGone:
            Platform::Locks::NoteGone(step.m_Lock, lock);
            break;
        case EStep::kAudioEntry:
            audioEntries.push_back(std::make_unique<Platform::Locks::CAudioEntryScope>());
            break;
        case EStep::kSetUp:
            setUps.push_back(std::make_unique<Platform::Locks::CSetUpScope>(lock));
            break;
        }
    }
}

// The steps let go of what they hold, the latest first, so that the thread's next case starts
// with no hold.
void LetGo(int caseIndex, std::vector<CStep> const& steps)
{
    std::vector<CStep> held;
    for (CStep const& step : steps)
    {
        if (step.m_Step == EStep::kTake || step.m_Step == EStep::kTry)
            held.push_back(step);
        else if (step.m_Step == EStep::kRelease)
        {
            for (auto it = held.rbegin(); it != held.rend(); ++it)
            {
                if (it->m_Lock == step.m_Lock && it->m_Instance == step.m_Instance)
                {
                    held.erase(std::next(it).base());
                    break;
                }
            }
        }
    }
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        Platform::Locks::NoteRelease(it->m_Lock, LockOf(caseIndex, *it));
}

void RunCase(int caseIndex, CCase const& c)
{
    Run(caseIndex, c.m_Steps);
    LetGo(caseIndex, c.m_Steps);
}

// Each breach aborts at the take that makes it, naming both locks (or the lock and the call),
// whether or not another thread ever takes them the other way; each take that the table allows
// goes on. (An order learned on another thread: LockOrderThreadsTest.)
TEST(LockOrderTest, EachBreachAbortsWithItsMessageAndEachAllowedTakeGoesOn)
{
#ifndef VELA_LOCK_CHECKS
    GTEST_SKIP() << "the Release build compiles the checks away";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CCase const cases[] = {
        {"a rank at or below one held",
         {Take(ELock::Editor), Take(ELock::State)},
         "lock order: taking the state lock \\(rank 4\\) while holding the editor lock \\(rank 5\\): a lock is "
         "taken only above every rank the thread holds"},
        {"a lock of the same rank",
         {Take(ELock::InputObjects), Take(ELock::OutputObjects)},
         "taking the output objects lock \\(rank 9\\) while holding the input objects lock \\(rank 9\\)"},
        {"a ranked lock under a leaf",
         {Take(ELock::InvokerLink), Take(ELock::Presets)},
         "taking the presets lock \\(rank 11\\) while holding the invokers' link lock \\(a leaf\\): a leaf takes "
         "only the locks its row names"},
        {"a leaf that the held leaf does not name",
         {Take(ELock::ChunkTexts), Take(ELock::EditorSize)},
         "taking the editor bridge's size lock \\(a leaf\\) while holding the chunk texts lock \\(a leaf\\)"},
        {"a lock that is not recursive, again",
         {Take(ELock::InvokerLink), Take(ELock::InvokerLink)},
         "taking the invokers' link lock \\(a leaf\\) while holding the invokers' link lock \\(a leaf\\): taken "
         "again by the thread that holds it"},
        {"the editor lock under the processing lock, outside a set-up",
         {Take(ELock::Processing), Take(ELock::Editor)},
         "taking the editor lock \\(rank 5\\) while holding the processing lock \\(rank 8\\)"},
        {"a wait for a lock not the audio thread's in its entry",
         {kAudioEntry, Take(ELock::State)},
         "lock order: the audio thread waits for the state lock inside the host's audio call"},
        {"a host query under the GUI lock",
         {Try(ELock::GUI), kHostQuery},
         "lock rule: a call to the host that needs its answer \\(opcode 37\\) under the GUI lock"},
        {"a host query under a state lock",
         {Take(ELock::State), Take(ELock::Presets), kHostQuery},
         "\\(opcode 37\\) under the state lock"},
        {"the order learned of an event's lock and the processing lock, opposed",
         {Take(ELock::Event), Take(ELock::Processing), Release(ELock::Processing), Release(ELock::Event),
          Take(ELock::Processing), Take(ELock::Event)},
         "taking an event's lock \\(not ranked\\) while holding the processing lock \\(rank 8\\): a thread took "
         "them the other way before"},
        {"the order learned of two of a row's locks, opposed",
         {Take(ELock::PlatformTables, 1), Take(ELock::PlatformTables, 2), Release(ELock::PlatformTables, 2),
          Release(ELock::PlatformTables, 1), Take(ELock::PlatformTables, 2), Take(ELock::PlatformTables, 1)},
         "taking the platform's table locks \\(a leaf\\) while holding the platform's table locks \\(a leaf\\): a "
         "thread took them the other way before"},
        // The ranks order the state lock before the processing lock in every thread: the event's
        // lock learned after the one and before the other closes the circle as it is taken.
        {"an event's lock learned after the processing lock and before the state lock, then both in their ranks' "
         "order",
         {Take(ELock::Processing), Take(ELock::Event), Release(ELock::Event), Release(ELock::Processing),
          Take(ELock::Event), Take(ELock::State), Release(ELock::State), Release(ELock::Event), Take(ELock::State),
          Take(ELock::Processing)},
         "taking the state lock \\(rank 4\\) while holding an event's lock \\(not ranked\\): it closes a circle of "
         "orders, learned or ranked: the state lock \\(rank 4\\), then by the ranks the processing lock \\(rank "
         "8\\), then as learned an event's lock at 0x[0-9a-f]+ \\(not ranked\\), which the thread holds"},
        {"three event locks in a circle",
         {Take(ELock::Event, 0), Take(ELock::Event, 1), Release(ELock::Event, 1), Release(ELock::Event, 0),
          Take(ELock::Event, 1), Take(ELock::Event, 2), Release(ELock::Event, 2), Release(ELock::Event, 1),
          Take(ELock::Event, 2), Take(ELock::Event, 0)},
         "taking an event's lock \\(not ranked\\) while holding an event's lock \\(not ranked\\): it closes a circle "
         "of orders, learned or ranked: an event's lock at 0x[0-9a-f]+ \\(not ranked\\), then as learned an "
         "event's lock at 0x[0-9a-f]+ \\(not ranked\\), then as learned an event's lock at 0x[0-9a-f]+ \\(not "
         "ranked\\), which the thread holds"},
        {"three run locks in a circle",
         {Take(ELock::Run, 0), Take(ELock::Run, 1), Release(ELock::Run, 1), Release(ELock::Run, 0), Take(ELock::Run, 1),
          Take(ELock::Run, 2), Release(ELock::Run, 2), Release(ELock::Run, 1), Take(ELock::Run, 2),
          Take(ELock::Run, 0)},
         "taking a run's lock \\(not ranked\\) while holding a run's lock \\(not ranked\\): it closes a circle of "
         "orders, learned or ranked: a run's lock at 0x[0-9a-f]+ \\(not ranked\\), then as learned a run's lock at "
         "0x[0-9a-f]+ \\(not ranked\\), then as learned a run's lock at 0x[0-9a-f]+ \\(not ranked\\), which the "
         "thread holds"},
        // A circle through an unranked lock and a leaf that names a ranked lock, which the table
        // lets a thread take either way.
        {"a capture proxy's lock and the input objects lock around an event's lock",
         {Take(ELock::CaptureProxies), Take(ELock::InputObjects), Release(ELock::InputObjects),
          Release(ELock::CaptureProxies), Take(ELock::InputObjects), Take(ELock::Event), Release(ELock::Event),
          Release(ELock::InputObjects), Take(ELock::Event), Take(ELock::CaptureProxies)},
         "taking the capture proxies' locks \\(a leaf\\) while holding an event's lock \\(not ranked\\): it closes a "
         "circle"},
        // The presets lock ranks after the input objects lock, and a leaf after the presets lock.
        {"a capture proxy's lock, the input objects lock under it, then the proxy's lock under the presets lock",
         {Take(ELock::CaptureProxies), Take(ELock::InputObjects), Release(ELock::InputObjects),
          Release(ELock::CaptureProxies), Take(ELock::Presets), Take(ELock::CaptureProxies)},
         "taking the capture proxies' locks \\(a leaf\\) while holding the presets lock \\(rank 11\\): it closes a "
         "circle of orders, learned or ranked: the capture proxies' locks at 0x[0-9a-f]+ \\(a leaf\\), then as "
         "learned the input objects lock \\(rank 9\\), then by the ranks the presets lock \\(rank 11\\), which the "
         "thread holds"},
        {"another effect's processing lock, then its state lock, in one effect's set-up",
         {Take(ELock::Processing, 0), SetUpOf(ELock::Processing, 0), Take(ELock::Processing, 1), Take(ELock::State, 1)},
         "taking the state lock \\(rank 4\\) while holding the processing lock \\(rank 8\\): a lock is taken only "
         "above every rank the thread holds"},
        {"the order learned of two unranked locks, opposed under a try",
         {Take(ELock::Run, 1), Take(ELock::DefaultSettingsValues, 2), Release(ELock::DefaultSettingsValues, 2),
          Release(ELock::Run, 1), Try(ELock::DefaultSettingsValues, 2), Take(ELock::Run, 1)},
         "taking a run's lock \\(not ranked\\) while holding the default settings' value locks \\(not ranked\\)"},
        {"the recursive lock again", {Take(ELock::Editor), Take(ELock::Editor), Take(ELock::Editor)}, ""},
        {"a lock above every rank held, then a leaf",
         {Take(ELock::GUI), Take(ELock::State), Take(ELock::Presets), Take(ELock::ChunkTexts)},
         ""},
        {"the locks that a leaf names",
         {Take(ELock::ThreadEndSubscriptions), Take(ELock::ChunkTexts), Release(ELock::ChunkTexts),
          Release(ELock::ThreadEndSubscriptions), Take(ELock::CaptureProxies), Take(ELock::InputObjects)},
         ""},
        {"a view's invoker lock inside another's, which its row names",
         {Take(ELock::ViewInvokerExecution, 1), Take(ELock::ViewInvokerExecution, 2)},
         ""},
        {"a try under a higher rank", {Take(ELock::Presets), Try(ELock::GUI), Try(ELock::OutputObjects)}, ""},
        {"the audio thread's own locks in its entry",
         {kAudioEntry, Take(ELock::Processing), Take(ELock::InputObjects), Take(ELock::Filter)},
         ""},
        {"the editor lock under the processing lock in a set-up",
         {Take(ELock::State), Take(ELock::Processing), SetUpOf(ELock::Processing), Take(ELock::State),
          Take(ELock::Editor)},
         ""},
        {"a pair in the ranks' order", {Take(ELock::State), Take(ELock::Processing)}, ""},
        {"an event's lock between the state and processing locks, as the ranks have them",
         {Take(ELock::State), Take(ELock::Event), Release(ELock::Event), Release(ELock::State), Take(ELock::Event),
          Take(ELock::Processing), Release(ELock::Processing), Release(ELock::Event), Take(ELock::State),
          Take(ELock::Processing)},
         ""},
        {"three event locks in a line, then the first and the last in its order",
         {Take(ELock::Event, 0), Take(ELock::Event, 1), Release(ELock::Event, 1), Release(ELock::Event, 0),
          Take(ELock::Event, 1), Take(ELock::Event, 2), Release(ELock::Event, 2), Release(ELock::Event, 1),
          Take(ELock::Event, 0), Take(ELock::Event, 2)},
         ""},
        {"one learned order, again",
         {Take(ELock::Editor), Take(ELock::Event), Take(ELock::Processing), Release(ELock::Processing),
          Release(ELock::Event), Take(ELock::Event), Take(ELock::Processing)},
         ""},
        {"a lock that went, and a new one at its place in the other order",
         {Take(ELock::Event), Take(ELock::Presets), Release(ELock::Presets), Release(ELock::Event), Gone(ELock::Event),
          Take(ELock::Presets), Take(ELock::Event)},
         ""},
        {"a host query once the state lock is let go", {Take(ELock::State), Release(ELock::State), kHostQuery}, ""},
    };
    ASSERT_LE(std::size(cases), std::size(s_Locks));
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
    {
        CCase const& c = cases[i];
        SCOPED_TRACE(c.m_Name);
        if (*c.m_Message == '\0')
            RunCase(i, c);
        else
            EXPECT_DEATH(RunCase(i, c), c.m_Message);
    }
}

// A wait of `taken` while the thread holds `held`, let go at once.
void TakeUnder(ELock held, void const* heldLock, ELock taken, void const* takenLock)
{
    Platform::Locks::CheckTake(held, heldLock);
    Platform::Locks::NoteHold(held, heldLock);
    Platform::Locks::CheckTake(taken, takenLock);
    Platform::Locks::NoteHold(taken, takenLock);
    Platform::Locks::NoteRelease(taken, takenLock);
    Platform::Locks::NoteRelease(held, heldLock);
}

// More locks than the learned order has places for (16,384), each taken under one lock.
void FillTheLocks()
{
    static char s_Events[20000];
    static char s_Run;
    for (char const& event : s_Events)
        TakeUnder(ELock::Run, &s_Run, ELock::Event, &event);
}

// More orders than it has places for (32,768), of few locks.
void FillTheOrders()
{
    static char s_Runs[200];
    static char s_Events[200];
    for (char const& run : s_Runs)
    {
        for (char const& event : s_Events)
            TakeUnder(ELock::Run, &run, ELock::Event, &event);
    }
}

// One lock learned, gone and made again at the same address 65,536 times: its place's generation
// comes round to where it began.
void GoRoundAPlace()
{
    static char s_Run;
    static char s_Event;
    for (int i = 0; i <= 0xffff; ++i)
    {
        TakeUnder(ELock::Run, &s_Run, ELock::Event, &s_Event);
        Platform::Locks::NoteGone(ELock::Event, &s_Event);
    }
}

// A table that fills, or a place whose generation went round, says so once, and the check goes
// on: a breach of the ranks still aborts, with the notice the only line before it.
TEST(LockOrderTest, AFullTableOrAGenerationThatWentRoundSaysSoOnceAndTheCheckGoesOn)
{
#ifndef VELA_LOCK_CHECKS
    GTEST_SKIP() << "the Release build compiles the checks away";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct CFill
    {
        char const* m_Name;
        void (*m_Fill)();
        char const* m_Notice;
    };
    CFill const fills[] = {
        {"the locks", &FillTheLocks, "the learned order's table of locks is full \\(16384 locks, 64 probes\\)"},
        {"the orders", &FillTheOrders, "the learned order's table is full \\(32768 orders, 64 probes\\)"},
        {"a generation", &GoRoundAPlace,
         "a place of the learned order's table of locks saw 65536 locks go: it takes no lock again"},
    };
    static char s_Editor;
    static char s_State;
    for (CFill const& fill : fills)
    {
        SCOPED_TRACE(fill.m_Name);
        EXPECT_DEATH(
            {
                fill.m_Fill();
                TakeUnder(ELock::Editor, &s_Editor, ELock::State, &s_State);
            },
            std::string("^lock order: ") + fill.m_Notice +
                "[^\n]*; the check goes on with what it has \\(Source/LOCKS.md\\)\n"
                "lock order: taking the state lock \\(rank 4\\) while holding the editor lock \\(rank 5\\)[^\n]*\n$");
    }
}
}
}
