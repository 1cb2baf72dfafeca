#include "Platform/Cocoa/GUILock.h"

#include "Platform/Locks/LockOrder.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#if defined(__SANITIZE_THREAD__)
#define VELA_GUI_LOCK_TELLS_TSAN
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VELA_GUI_LOCK_TELLS_TSAN
#endif
#endif
#ifdef VELA_GUI_LOCK_TELLS_TSAN
#include <sanitizer/tsan_interface.h>
#endif

namespace Platform::Cocoa
{
namespace
{
// A ticket lock: each thread that waits draws the next ticket and takes the lock when its
// ticket is served, so the order of asking is the order of taking. A waiter that gives up
// leaves its ticket, which is skipped when its turn comes.
struct CGUILockState
{
    std::mutex m_Mutex;
    std::condition_variable m_Served;
    std::thread::id m_Owner;
    int m_Depth = 0;
    std::uint64_t m_NextTicket = 0;
    // The ticket of the owner while the lock is held, of the next thread to take it otherwise.
    std::uint64_t m_Serving = 0;
    std::set<std::uint64_t> m_Abandoned;
    // The address by which ThreadSanitizer knows the lock, apart from the mutex's.
    char m_SanitizerName = 0;
};

// The thread whose outermost hold is under way, read without the state's mutex by
// IsHeldByCurrentThread.
std::atomic<std::thread::id> s_Holder;
static_assert(std::atomic<std::thread::id>::is_always_lock_free);
// The threads that wait for the lock to release an effect's views.
std::atomic<int> s_ReleasesWaiting{0};

// Counts a wait to release views for its length.
class CReleaseWait
{
public:
    explicit CReleaseWait(bool counted)
        : m_Counted(counted)
    {
        if (m_Counted)
            s_ReleasesWaiting.fetch_add(1);
    }
    ~CReleaseWait()
    {
        if (m_Counted)
            s_ReleasesWaiting.fetch_sub(1);
    }
    CReleaseWait(CReleaseWait const&) = delete;
    CReleaseWait& operator=(CReleaseWait const&) = delete;

private:
    bool const m_Counted;
};

CGUILockState& GetState()
{
    static CGUILockState state;
    return state;
}

// With the state's mutex held, once the owner let the lock go: the next ticket that a thread
// still waits with.
void ServeNext(CGUILockState& state)
{
    state.m_Owner = std::thread::id();
    state.m_Depth = 0;
    ++state.m_Serving;
    while (state.m_Abandoned.erase(state.m_Serving) != 0)
        ++state.m_Serving;
}

// ThreadSanitizer sees no lock in a ticket lock: it is told of each take and give as of a
// recursive mutex's (as it sees a CCriticalSection), so that its deadlock detector checks the
// order of this lock and the others. A timed or tried take is a try for it, as a timed pthread
// lock is (the lock checks' own take check sees a bounded wait as a wait). The detector sees the state's mutex too, but never held while
// the lock is taken: the take is told done only once the mutex is let go, so it closes no cycle.
#ifdef VELA_GUI_LOCK_TELLS_TSAN
unsigned TakeFlags(bool tried)
{
    return __tsan_mutex_write_reentrant | (tried ? __tsan_mutex_try_lock : 0u);
}

void TellTakeStarts(CGUILockState& state, bool tried)
{
    __tsan_mutex_pre_lock(&state.m_SanitizerName, TakeFlags(tried));
}

void TellTakeEnded(CGUILockState& state, bool tried, bool taken)
{
    __tsan_mutex_post_lock(&state.m_SanitizerName, TakeFlags(tried) | (taken ? 0u : __tsan_mutex_try_lock_failed), 0);
}

void TellGiveStarts(CGUILockState& state)
{
    __tsan_mutex_pre_unlock(&state.m_SanitizerName, 0);
}

void TellGiveEnded(CGUILockState& state)
{
    __tsan_mutex_post_unlock(&state.m_SanitizerName, 0);
}
#else
void TellTakeStarts(CGUILockState&, bool) {}
void TellTakeEnded(CGUILockState&, bool, bool) {}
void TellGiveStarts(CGUILockState&) {}
void TellGiveEnded(CGUILockState&) {}
#endif

// False when the wait ran out first. No wait waits as long as it takes.
bool Wait(CGUILockState& state, std::optional<std::chrono::milliseconds> wait)
{
    std::unique_lock<std::mutex> lock(state.m_Mutex);
    if (state.m_Owner == std::this_thread::get_id())
    {
        ++state.m_Depth;
        return true;
    }
    bool const free = state.m_Depth == 0 && state.m_Serving == state.m_NextTicket;
    if (!free && wait && wait->count() == 0)
        return false;
    std::uint64_t const ticket = state.m_NextTicket++;
    auto const served = [&state, ticket] { return state.m_Serving == ticket; };
    if (!wait)
        state.m_Served.wait(lock, served);
    else if (!state.m_Served.wait_for(lock, *wait, served))
    {
        state.m_Abandoned.insert(ticket);
        return false;
    }
    state.m_Owner = std::this_thread::get_id();
    state.m_Depth = 1;
    return true;
}

// A bounded wait is checked for the order as a wait: it can keep a host's call waiting for its
// whole bound and then fail it. Only a try (a wait of 0) never aborts for the order.
bool Take(std::optional<std::chrono::milliseconds> wait)
{
    CGUILockState& state = GetState();
    bool const tried = wait.has_value();
    if (!wait || wait->count() > 0)
        Platform::Locks::CheckTake(Platform::Locks::ELock::GUI, &state);
    TellTakeStarts(state, tried);
    bool const taken = Wait(state, wait);
    TellTakeEnded(state, tried, taken);
    if (taken)
        Platform::Locks::NoteHold(Platform::Locks::ELock::GUI, &state);
    return taken;
}

bool TakeWithoutBound(CGUILock::EWait wait)
{
    CReleaseWait const counted(wait == CGUILock::EWait::kRelease);
    return Take(std::nullopt);
}

// The calling thread's hold one level less.
void Give()
{
    CGUILockState& state = GetState();
    TellGiveStarts(state);
    bool served = false;
    {
        std::lock_guard<std::mutex> const lock(state.m_Mutex);
        if (--state.m_Depth == 0)
        {
            ServeNext(state);
            served = true;
        }
    }
    if (served)
        state.m_Served.notify_all();
    TellGiveEnded(state);
    // After the lock is free: the host calls held meanwhile may reach the host here.
    Platform::Locks::NoteRelease(Platform::Locks::ELock::GUI, &state);
}
}

CGUILock::CGUILock(EWait wait)
    : m_Held(TakeWithoutBound(wait))
    , m_Outermost(m_Held && !IsHeldByCurrentThread())
{
    if (m_Outermost)
        s_Holder.store(std::this_thread::get_id());
}

CGUILock::CGUILock(std::chrono::milliseconds wait)
    : m_Held(Take(wait))
    , m_Outermost(m_Held && !IsHeldByCurrentThread())
{
    if (m_Outermost)
        s_Holder.store(std::this_thread::get_id());
}

CGUILock::~CGUILock()
{
    if (!m_Held)
        return;
    if (m_Outermost)
        s_Holder.store(std::thread::id());
    Give();
}

bool CGUILock::IsHeldByCurrentThread()
{
    return s_Holder.load() == std::this_thread::get_id();
}

bool CGUILock::IsReleaseWaiting()
{
    return s_ReleasesWaiting.load() > 0;
}
}
