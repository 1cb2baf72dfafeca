#include "Vela/Audio/Plugin/CStateLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CStateLock;

// The threads that the release hook ran on, and whether each still held a state lock there.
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
    s_Releases.push_back({std::this_thread::get_id(), CStateLock::IsHeldByCurrentThread()});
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
    CReleaseHookScope() { CStateLock::SetReleaseHook(&RecordRelease); }
    ~CReleaseHookScope() { CStateLock::SetReleaseHook(nullptr); }
};

// A thread's holds of its engine's lock, taken again, count as one span: the hook runs once, on
// that thread, when the last of them went; another thread's holds, of another engine's lock, are
// its own.
TEST(CStateLockThreadsTest, TheReleaseHookRunsOnceTheThreadLetItsLastStateLockGo)
{
    CReleaseHookScope const hook;
    CStateLock first;
    CStateLock second;
    EXPECT_FALSE(CStateLock::IsHeldByCurrentThread());
    first.Lock();
    first.Lock();
    first.Unlock();
    EXPECT_TRUE(CStateLock::IsHeldByCurrentThread());
    EXPECT_TRUE(TakeReleases().empty());

    // Another thread holds the second lock meanwhile, and lets it go: its hook runs there.
    std::promise<void> held;
    std::promise<void> letGo;
    std::thread other(
        [&]
        {
            second.Lock();
            held.set_value();
            letGo.get_future().wait();
            second.Unlock();
        });
    held.get_future().wait();
    first.Unlock();
    EXPECT_FALSE(CStateLock::IsHeldByCurrentThread());
    letGo.set_value();
    other.join();

    std::vector<CRelease> const releases = TakeReleases();
    ASSERT_EQ(2u, releases.size());
    EXPECT_EQ(std::this_thread::get_id(), releases[0].m_Thread);
    EXPECT_NE(std::this_thread::get_id(), releases[1].m_Thread);
    for (CRelease const& release : releases)
        EXPECT_FALSE(release.m_StillHeld);
}
}
}
