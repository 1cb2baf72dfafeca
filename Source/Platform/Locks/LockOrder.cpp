#include "Platform/Locks/LockOrder.h"

#include "Platform/Locks/LockTable.h"

#include <cstdio>
#include <cstdlib>

namespace Platform::Locks
{
namespace
{
// Plain flags: a thread-local object with a destructor would keep the plug-in's image loaded
// for as long as the thread runs.
thread_local bool t_InAudioEntry = false;
thread_local bool t_ProcessingThread = false;
}

bool IsInAudioEntry()
{
    return t_InAudioEntry;
}

bool IsProcessingThread()
{
    return t_ProcessingThread;
}

CAudioEntryScope::CAudioEntryScope()
    : m_Previous(t_InAudioEntry)
{
    t_InAudioEntry = true;
    t_ProcessingThread = true;
}

CAudioEntryScope::~CAudioEntryScope()
{
    t_InAudioEntry = m_Previous;
}

CNonAudioEntryScope::CNonAudioEntryScope()
    : m_Previous(t_InAudioEntry)
{
    t_InAudioEntry = false;
}

CNonAudioEntryScope::~CNonAudioEntryScope()
{
    t_InAudioEntry = m_Previous;
}

void AbortHostCallUnderLock(int opcode, char const* lockName)
{
    std::fprintf(stderr, "lock rule: a call to the host that needs its answer (opcode %d) under %s\n", opcode,
                 lockName);
    std::abort();
}

#ifdef VELA_LOCK_CHECKS
namespace
{
// The locks a thread holds at once; more means a runaway recursion of takes.
constexpr int kMaxHolds = 32;

struct SHold
{
    ELock m_Lock;
    void const* m_Instance;
    // The thread's takes of this lock not yet let go (a recursive lock's).
    int m_Count;
};

// Trivial, so that no destructor runs at the thread's end and nothing allocates.
struct SHolds
{
    SHold m_Holds[kMaxHolds];
    int m_Size;
};

thread_local SHolds t_Holds = {};

bool IsChecked(ELock lock)
{
    return RowOf(lock).m_Rank >= 0;
}

bool Names(SLockRow const& row, ELock inner)
{
    for (std::size_t i = 0; i < row.m_InnerCount; ++i)
    {
        if (row.m_Inner[i] == inner)
            return true;
    }
    return false;
}

void PrintRank(SLockRow const& row)
{
    if (row.m_Rank == 0)
        std::fprintf(stderr, "%s (a leaf)", row.m_Name);
    else
        std::fprintf(stderr, "%s (rank %d)", row.m_Name, row.m_Rank);
}

[[noreturn]] void AbortOrder(ELock taken, ELock held, char const* why)
{
    std::fprintf(stderr, "lock order: taking ");
    PrintRank(RowOf(taken));
    std::fprintf(stderr, " while holding ");
    PrintRank(RowOf(held));
    std::fprintf(stderr, ": %s (Source/LOCKS.md)\n", why);
    std::abort();
}

// Whether a thread that holds `held` may take `taken`, another lock.
char const* Breach(SLockRow const& held, SLockRow const& taken)
{
    if (Names(held, taken.m_Lock))
        return nullptr;
    if (held.m_Rank == 0)
        return "a leaf takes only the locks its row names";
    if (taken.m_Rank != 0 && taken.m_Rank <= held.m_Rank)
        return "a lock is taken only above every rank the thread holds";
    return nullptr;
}

SHold* Find(void const* instance)
{
    for (int i = 0; i < t_Holds.m_Size; ++i)
    {
        if (t_Holds.m_Holds[i].m_Instance == instance)
            return &t_Holds.m_Holds[i];
    }
    return nullptr;
}
}

void CheckTake(ELock lock, void const* instance)
{
    SLockRow const& row = RowOf(lock);
    if (t_InAudioEntry && !row.m_Audio)
    {
        std::fprintf(stderr, "lock order: the audio thread waits for %s inside the host's audio call (Source/LOCKS.md)\n",
                     row.m_Name);
        std::abort();
    }
    if (!IsChecked(lock))
        return;
    if (SHold const* const again = Find(instance))
    {
        if (row.m_Recursive)
            return;
        AbortOrder(lock, again->m_Lock, "taken again by the thread that holds it, which is not recursive");
    }
    for (int i = 0; i < t_Holds.m_Size; ++i)
    {
        if (char const* const why = Breach(RowOf(t_Holds.m_Holds[i].m_Lock), row))
            AbortOrder(lock, t_Holds.m_Holds[i].m_Lock, why);
    }
}

void NoteHold(ELock lock, void const* instance)
{
    if (!IsChecked(lock))
        return;
    if (SHold* const again = Find(instance))
    {
        ++again->m_Count;
        return;
    }
    if (t_Holds.m_Size == kMaxHolds)
    {
        std::fprintf(stderr, "lock order: a thread holds more than %d locks\n", kMaxHolds);
        std::abort();
    }
    t_Holds.m_Holds[t_Holds.m_Size++] = {lock, instance, 1};
}

void NoteRelease(ELock lock, void const* instance)
{
    if (!IsChecked(lock))
        return;
    SHold* const hold = Find(instance);
    if (hold == nullptr || --hold->m_Count > 0)
        return;
    // Holds may end in any order (a lock let go early): the last one fills the gap.
    *hold = t_Holds.m_Holds[--t_Holds.m_Size];
}

char const* HeldLockForbiddingHostCalls()
{
    for (int i = 0; i < t_Holds.m_Size; ++i)
    {
        SLockRow const& row = RowOf(t_Holds.m_Holds[i].m_Lock);
        if (row.m_ForbidsHostCalls)
            return row.m_Name;
    }
    return nullptr;
}
#endif
}
