#include "Platform/Locks/LockOrder.h"

#include "Platform/Locks/LockTable.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Platform::Locks
{
namespace
{
// Plain values: a thread-local object with a destructor would keep the plug-in's image loaded
// for as long as the thread runs.
thread_local bool t_InAudioEntry = false;
thread_local bool t_ProcessingThread = false;
thread_local int t_SetUpScopes = 0;
// The thread's holds of locks that hold host calls, a recursive lock's retakes included.
thread_local int t_HostCallHolds = 0;
std::atomic<void (*)()> s_HostCallsReleaseHook{nullptr};

void CountHold(ELock lock)
{
    if (RowOf(lock).Has(kHoldsHostCalls))
        ++t_HostCallHolds;
}

// After the lock was let go: the hook runs once the thread holds no lock that holds host calls.
void CountRelease(ELock lock)
{
    if (!RowOf(lock).Has(kHoldsHostCalls) || --t_HostCallHolds != 0)
        return;
    if (void (*const hook)() = s_HostCallsReleaseHook.load())
        hook();
}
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

CSetUpScope::CSetUpScope()
{
    ++t_SetUpScopes;
}

CSetUpScope::~CSetUpScope()
{
    --t_SetUpScopes;
}

bool HoldsHostCalls()
{
    return t_HostCallHolds > 0;
}

void SetHostCallsReleaseHook(void (*hook)())
{
    s_HostCallsReleaseHook.store(hook);
}

#ifndef VELA_LOCK_CHECKS
void NoteHold(ELock lock, void const*)
{
    CountHold(lock);
}

void NoteRelease(ELock lock, void const*)
{
    CountRelease(lock);
}
#else
namespace
{
// The locks a thread holds at once; more means a runaway recursion of takes.
constexpr int kMaxHolds = 32;
constexpr int kRows = static_cast<int>(sizeof(kLockTable) / sizeof(kLockTable[0]));

// The learned order: which lock classes a thread held while it waited for which. A class is a
// row, or for a lock whose order is learned among its row's (an unranked one, one of a row that
// names itself), the lock itself. Both tables are fixed: no allocation, no lock, so the audio
// thread may take part; a class or an order that finds no room is not learned.
constexpr int kInstanceClasses = 1 << 14;
constexpr int kOrders = 1 << 15;
// How far a search for a class or an order goes before it gives up.
constexpr int kProbes = 64;
// A class's slot that no lock holds, and one whose lock went (a search goes past it).
constexpr std::uintptr_t kEmpty = 0;
constexpr std::uintptr_t kGone = 1;

// A lock's class. Its generation changes as its lock goes, so that the orders learned of it no
// longer match.
struct SClassSlot
{
    std::atomic<std::uintptr_t> m_Instance;
    std::atomic<std::uint16_t> m_Generation;
};
SClassSlot s_Classes[kInstanceClasses];
// Each a pair of classes, held then taken, with their generations (0: no order).
std::atomic<std::uint64_t> s_Orders[kOrders];

struct SClass
{
    // -1: none.
    int m_Index;
    std::uint16_t m_Generation;
};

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

bool IsUnranked(SLockRow const& row)
{
    return row.m_Rank < 0;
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

// Whether the lock is a class of its own in the learned order, apart from its row.
bool IsOwnClass(SLockRow const& row)
{
    return IsUnranked(row) || Names(row, row.m_Lock);
}

// Whether the order of two locks is learned: the ranks do not order them.
bool IsLearned(SLockRow const& held, SLockRow const& taken)
{
    return IsUnranked(held) || IsUnranked(taken) || (held.m_Lock == taken.m_Lock && IsOwnClass(held));
}

std::size_t Hash(std::uint64_t value)
{
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    return static_cast<std::size_t>(value);
}

// The lock's class, made when `make` and there is none yet.
SClass ClassOf(ELock lock, void const* instance, bool make)
{
    if (!IsOwnClass(RowOf(lock)))
        return {static_cast<int>(lock), 0};
    auto const key = reinterpret_cast<std::uintptr_t>(instance);
    std::size_t const start = Hash(key);
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        int free = -1;
        for (std::size_t i = 0; i < kProbes; ++i)
        {
            int const index = static_cast<int>((start + i) % kInstanceClasses);
            std::uintptr_t const found = s_Classes[index].m_Instance.load();
            if (found == key)
                return {kRows + index, s_Classes[index].m_Generation.load()};
            if (found == kGone && free < 0)
                free = index;
            if (found == kEmpty)
            {
                if (free < 0)
                    free = index;
                break;
            }
        }
        if (!make || free < 0)
            return {-1, 0};
        std::uintptr_t expected = s_Classes[free].m_Instance.load();
        if ((expected == kEmpty || expected == kGone) &&
            s_Classes[free].m_Instance.compare_exchange_strong(expected, key))
            return {kRows + free, s_Classes[free].m_Generation.load()};
    }
    return {-1, 0};
}

std::uint16_t GenerationOf(int index)
{
    return index < kRows ? 0 : s_Classes[index - kRows].m_Generation.load();
}

std::uint64_t OrderKey(SClass held, SClass taken)
{
    return (static_cast<std::uint64_t>(held.m_Index) << 48) | (static_cast<std::uint64_t>(held.m_Generation) << 32) |
           (static_cast<std::uint64_t>(taken.m_Index) << 16) | taken.m_Generation;
}

// Whether an order's classes went since it was learned.
bool IsStale(std::uint64_t order)
{
    auto const heldIndex = static_cast<int>(order >> 48);
    auto const takenIndex = static_cast<int>((order >> 16) & 0xffff);
    return GenerationOf(heldIndex) != static_cast<std::uint16_t>(order >> 32) ||
           GenerationOf(takenIndex) != static_cast<std::uint16_t>(order);
}

bool IsKnown(std::uint64_t key)
{
    std::size_t const start = Hash(key);
    for (int i = 0; i < kProbes; ++i)
    {
        std::uint64_t const found = s_Orders[(start + i) % kOrders].load();
        if (found == key)
            return true;
        if (found == 0)
            return false;
    }
    return false;
}

// Learns the order, in an empty place or one whose classes went.
void Learn(std::uint64_t key)
{
    std::size_t const start = Hash(key);
    for (int i = 0; i < kProbes; ++i)
    {
        std::atomic<std::uint64_t>& place = s_Orders[(start + i) % kOrders];
        std::uint64_t found = place.load();
        if (found == key)
            return;
        if ((found == 0 || IsStale(found)) && place.compare_exchange_strong(found, key))
            return;
    }
}

void PrintRank(SLockRow const& row)
{
    if (row.m_Rank < 0)
        std::fprintf(stderr, "%s (not ranked)", row.m_Name);
    else if (row.m_Rank == 0)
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

// Whether the ranks let a thread that holds `held` take `taken`, another lock.
char const* Breach(SLockRow const& held, SLockRow const& taken)
{
    if (IsUnranked(held) || IsUnranked(taken) || Names(held, taken.m_Lock))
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

// Whether a hold orders nothing: one of an object that no other thread knows yet.
bool OrdersNothing(SLockRow const& held)
{
    return t_SetUpScopes > 0 && held.Has(kSetUp);
}
}

void CheckTake(ELock lock, void const* instance)
{
    SLockRow const& row = RowOf(lock);
    if (t_InAudioEntry && !row.Has(kAudio))
    {
        std::fprintf(stderr,
                     "lock order: the audio thread waits for %s inside the host's audio call (Source/LOCKS.md)\n",
                     row.m_Name);
        std::abort();
    }
    if (SHold const* const again = Find(instance))
    {
        if (row.Has(kRecursive))
            return;
        AbortOrder(lock, again->m_Lock, "taken again by the thread that holds it, which is not recursive");
    }
    SClass taken = {-1, 0};
    for (int i = 0; i < t_Holds.m_Size; ++i)
    {
        SHold const& hold = t_Holds.m_Holds[i];
        SLockRow const& held = RowOf(hold.m_Lock);
        if (OrdersNothing(held))
            continue;
        if (char const* const why = Breach(held, row))
            AbortOrder(lock, hold.m_Lock, why);
        if (!IsLearned(held, row))
            continue;
        // Made only for locks taken inside one another, so that the table keeps room.
        SClass const heldClass = ClassOf(hold.m_Lock, hold.m_Instance, true);
        if (taken.m_Index < 0)
            taken = ClassOf(lock, instance, true);
        if (heldClass.m_Index < 0 || taken.m_Index < 0)
            continue;
        if (IsKnown(OrderKey(taken, heldClass)))
            AbortOrder(lock, hold.m_Lock,
                       "a thread took them the other way before (an order learned as the checks run)");
        Learn(OrderKey(heldClass, taken));
    }
}

void NoteHold(ELock lock, void const* instance)
{
    CountHold(lock);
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
    if (SHold* const hold = Find(instance); hold != nullptr && --hold->m_Count == 0)
    {
        // Holds may end in any order (a lock let go early): the last one fills the gap.
        *hold = t_Holds.m_Holds[--t_Holds.m_Size];
    }
    CountRelease(lock);
}

void NoteGone(ELock lock, void const* instance)
{
    if (!IsOwnClass(RowOf(lock)))
        return;
    auto const key = reinterpret_cast<std::uintptr_t>(instance);
    std::size_t const start = Hash(key);
    for (std::size_t i = 0; i < kProbes; ++i)
    {
        SClassSlot& slot = s_Classes[(start + i) % kInstanceClasses];
        std::uintptr_t found = slot.m_Instance.load();
        if (found == kEmpty)
            return;
        if (found != key)
            continue;
        slot.m_Generation.fetch_add(1);
        slot.m_Instance.compare_exchange_strong(found, kGone);
    }
}

void CheckHostQuery(int opcode)
{
    for (int i = 0; i < t_Holds.m_Size; ++i)
    {
        SLockRow const& row = RowOf(t_Holds.m_Holds[i].m_Lock);
        if (row.Has(kHoldsHostCalls))
        {
            std::fprintf(stderr, "lock rule: a call to the host that needs its answer (opcode %d) under %s\n", opcode,
                         row.m_Name);
            std::abort();
        }
    }
}
#endif
}
