#include "Platform/Locks/LockOrder.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Platform::Locks::ELock;

// The threads that the release hook ran on, and whether each still held host calls there.
struct CRelease
{
    std::thread::id m_Thread;
    bool m_StillHeld = false;
};
std::mutex s_ReleasesMutex;
std::vector<CRelease> s_Releases;

void RecordRelease()
{
    std::lock_guard<std::mutex> const lock(s_ReleasesMutex);
    s_Releases.push_back({std::this_thread::get_id(), Platform::Locks::HoldsHostCalls()});
}

std::vector<CRelease> TakeReleases()
{
    std::lock_guard<std::mutex> const lock(s_ReleasesMutex);
    std::vector<CRelease> taken;
    taken.swap(s_Releases);
    return taken;
}

// The hook for the length of a test; the process has one.
struct CReleaseHookScope
{
    CReleaseHookScope() { Platform::Locks::SetHostCallsReleaseHook(&RecordRelease); }
    ~CReleaseHookScope() { Platform::Locks::SetHostCallsReleaseHook(nullptr); }
};

// Two engines' state locks, the GUI lock and the presets lock, as their takes note them.
char s_FirstState;
char s_SecondState;
char s_GUI;
char s_Presets;

// A thread's holds of the locks whose rows hold host calls (the GUI lock, any engine's state
// lock, a lock taken again) count as one span: the hook runs once, on that thread, when the last
// of them went; a lock that holds no host calls changes nothing; another thread's holds are its
// own.
TEST(LockOrderThreadsTest, TheHostCallsReleaseHookRunsOnceTheThreadLetGoItsLastLockThatHoldsThem)
{
    CReleaseHookScope const hook;
    EXPECT_FALSE(Platform::Locks::HoldsHostCalls());
    Platform::Locks::NoteHold(ELock::GUI, &s_GUI);
    Platform::Locks::NoteHold(ELock::State, &s_FirstState);
    Platform::Locks::NoteHold(ELock::State, &s_FirstState);
    Platform::Locks::NoteRelease(ELock::State, &s_FirstState);
    Platform::Locks::NoteRelease(ELock::GUI, &s_GUI);
    EXPECT_TRUE(Platform::Locks::HoldsHostCalls());
    EXPECT_TRUE(TakeReleases().empty());

    // Another thread holds the second engine's lock meanwhile, and lets it go: its hook runs
    // there.
    std::promise<void> held;
    std::promise<void> letGo;
    std::thread other(
        [&]
        {
            Platform::Locks::NoteHold(ELock::State, &s_SecondState);
            held.set_value();
            letGo.get_future().wait();
            Platform::Locks::NoteRelease(ELock::State, &s_SecondState);
        });
    held.get_future().wait();
    Platform::Locks::NoteHold(ELock::Presets, &s_Presets);
    Platform::Locks::NoteRelease(ELock::State, &s_FirstState);
    EXPECT_FALSE(Platform::Locks::HoldsHostCalls());
    Platform::Locks::NoteRelease(ELock::Presets, &s_Presets);
    letGo.set_value();
    other.join();

    std::vector<CRelease> const releases = TakeReleases();
    ASSERT_EQ(2u, releases.size());
    EXPECT_EQ(std::this_thread::get_id(), releases[0].m_Thread);
    EXPECT_NE(std::this_thread::get_id(), releases[1].m_Thread);
    for (CRelease const& release : releases)
        EXPECT_FALSE(release.m_StillHeld);
}

// Two of the platform's table locks, whose order among themselves the check learns, as their
// takes note them.
char s_FirstTable;
char s_SecondTable;

void TakeTable(char const& table)
{
    Platform::Locks::CheckTake(ELock::PlatformTables, &table);
    Platform::Locks::NoteHold(ELock::PlatformTables, &table);
}

void LetGoOfTable(char const& table)
{
    Platform::Locks::NoteRelease(ELock::PlatformTables, &table);
}

// Takes the first table lock, then the second, and lets both go, on a thread of its own.
void TakeInOrderElsewhere()
{
    std::thread(
        []
        {
            TakeTable(s_FirstTable);
            TakeTable(s_SecondTable);
            LetGoOfTable(s_SecondTable);
            LetGoOfTable(s_FirstTable);
        })
        .join();
}

// The order that one thread's takes teach the check binds every thread, though the first let go
// of both locks long before: the opposite take aborts at once, naming both; the same order goes
// on.
TEST(LockOrderThreadsTest, AnOrderLearnedOnOneThreadAbortsTheOppositeTakeOnAnother)
{
#ifndef VELA_LOCK_CHECKS
    GTEST_SKIP() << "the Release build compiles the checks away";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TakeInOrderElsewhere();
            TakeTable(s_SecondTable);
            TakeTable(s_FirstTable);
        },
        "lock order: taking the platform's table locks \\(a leaf\\) while holding the platform's table locks "
        "\\(a leaf\\): a thread took them the other way before");
    TakeInOrderElsewhere();
    TakeTable(s_FirstTable);
    TakeTable(s_SecondTable);
    LetGoOfTable(s_SecondTable);
    LetGoOfTable(s_FirstTable);
}
}
}
