#include "Platform/Locks/LockOrder.h"

#include "Platform/Locks/LockTable.h"
#include "Platform/Locks/TableOrder.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Platform::Locks
{
namespace
{
// What the calling thread does that the locks' rules ask, in one thread-local of plain values: a
// thread-local object with a destructor would keep the plug-in's image loaded for as long as the
// thread runs.
struct SThreadMarks
{
    bool m_InAudioEntry;
    bool m_ProcessingThread;
    // The thread's holds of locks that hold host calls, a recursive lock's retakes included.
    int m_HostCallHolds;
    // The thread's set-up scopes, the latest first.
    CSetUpScope const* m_SetUps;
};
thread_local SThreadMarks t_Marks = {};
std::atomic<void (*)()> s_HostCallsReleaseHook{nullptr};

void CountHold(ELock lock)
{
    if (RowOf(lock).Has(kHoldsHostCalls))
        ++t_Marks.m_HostCallHolds;
}

// After the lock was let go: the hook runs once the thread holds no lock that holds host calls.
void CountRelease(ELock lock)
{
    if (!RowOf(lock).Has(kHoldsHostCalls) || --t_Marks.m_HostCallHolds != 0)
        return;
    if (void (*const hook)() = s_HostCallsReleaseHook.load())
        hook();
}
}

bool IsInAudioEntry()
{
    return t_Marks.m_InAudioEntry;
}

bool IsProcessingThread()
{
    return t_Marks.m_ProcessingThread;
}

CAudioEntryScope::CAudioEntryScope()
    : m_Previous(t_Marks.m_InAudioEntry)
{
    t_Marks.m_InAudioEntry = true;
    t_Marks.m_ProcessingThread = true;
}

CAudioEntryScope::~CAudioEntryScope()
{
    t_Marks.m_InAudioEntry = m_Previous;
}

CNonAudioEntryScope::CNonAudioEntryScope()
    : m_Previous(t_Marks.m_InAudioEntry)
{
    t_Marks.m_InAudioEntry = false;
}

CNonAudioEntryScope::~CNonAudioEntryScope()
{
    t_Marks.m_InAudioEntry = m_Previous;
}

CSetUpScope::CSetUpScope(void const* lock)
    : m_Lock(lock)
    , m_Previous(t_Marks.m_SetUps)
{
    t_Marks.m_SetUps = this;
}

CSetUpScope::~CSetUpScope()
{
    t_Marks.m_SetUps = m_Previous;
}

bool CSetUpScope::Frees(void const* lock)
{
    for (CSetUpScope const* scope = t_Marks.m_SetUps; scope != nullptr; scope = scope->m_Previous)
    {
        if (scope->m_Lock == lock)
            return true;
    }
    return false;
}

bool HoldsHostCalls()
{
    return t_Marks.m_HostCallHolds > 0;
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
// The learned order: which lock classes a thread held while it waited for which. A class is a
// row, or for a lock whose order is learned among its row's (an unranked one, one of a row that
// names itself), the lock itself. The tables are fixed: no allocation, no lock, so the audio
// thread may take part.
constexpr int kInstanceClasses = 1 << 14;
constexpr int kOrders = 1 << 15;
constexpr int kClasses = kRows + kInstanceClasses;
static_assert(kClasses < (1 << 16) && kOrders < (1 << 16), "an order keeps each class in 16 bits");
// How far a search for a class or an order goes before it gives up.
constexpr int kProbes = 64;
// A class's slot that no lock holds, one whose lock went (a search goes past it), and one whose
// generation went round, which no lock takes again, so that no order of its past locks matches.
constexpr std::uintptr_t kEmpty = 0;
constexpr std::uintptr_t kGone = 1;
constexpr std::uintptr_t kRetired = 2;

// A lock's class. Its generation changes as its lock goes, so that the orders learned of it no
// longer match.
struct SClassSlot
{
    std::atomic<std::uintptr_t> m_Instance;
    std::atomic<std::uint16_t> m_Generation;
    // The lock's row + 1, for the walk's ranks (0: not known yet).
    std::atomic<std::uint8_t> m_Row;
    // EMarks of the orders learned of the lock.
    std::atomic<std::uint8_t> m_Marks;
};
SClassSlot s_Classes[kInstanceClasses];
// Whether a class was held while a thread took another, or taken while a thread held another: a
// new order closes no circle unless the lock taken leads on and the lock held is led to.
enum EMarks : std::uint8_t
{
    kLeadsOn = 1,
    kLedTo = 2,
};
std::atomic<std::uint8_t> s_RowMarks[kRows];
// Each a pair of classes, held then taken, with their generations (0: no order).
std::atomic<std::uint64_t> s_Orders[kOrders];
// The places of s_Orders that hold an order, each + 1 (0: being written), in the order they
// filled: a walk reads these, not the whole table. A place once filled stays filled.
std::atomic<std::uint16_t> s_Filled[kOrders];
std::atomic<int> s_FilledCount{0};

// What the check could not keep, each said once.
std::atomic<bool> s_SaidClassesFull{false};
std::atomic<bool> s_SaidOrdersFull{false};
std::atomic<bool> s_SaidWalkStopped{false};
std::atomic<bool> s_SaidRetired{false};

// For the summary at the process's exit.
std::atomic<int> s_OrdersLearned{0};
std::atomic<int> s_Walks{0};
std::atomic<int> s_ClassesMade{0};

void SayOnce(std::atomic<bool>& said, char const* what)
{
    if (!said.exchange(true))
        std::fprintf(stderr, "lock order: %s; the check goes on with what it has (Source/LOCKS.md)\n", what);
}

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

std::size_t Hash(std::uint64_t value)
{
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    return static_cast<std::size_t>(value);
}

// The lock's class, made when there is none yet.
SClass ClassOf(ELock lock, void const* instance)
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
        if (free < 0)
        {
            SayOnce(s_SaidClassesFull, "the learned order's table of locks is full (16384 locks, 64 probes): a lock "
                                       "that finds no place there is not learned");
            return {-1, 0};
        }
        std::uintptr_t expected = s_Classes[free].m_Instance.load();
        if ((expected == kEmpty || expected == kGone) &&
            s_Classes[free].m_Instance.compare_exchange_strong(expected, key))
        {
            s_Classes[free].m_Row.store(static_cast<std::uint8_t>(static_cast<int>(lock) + 1));
            s_ClassesMade.fetch_add(1);
            return {kRows + free, s_Classes[free].m_Generation.load()};
        }
    }
    return {-1, 0};
}

std::atomic<std::uint8_t>& MarksOf(int index)
{
    return index < kRows ? s_RowMarks[index] : s_Classes[index - kRows].m_Marks;
}

std::uint16_t GenerationOf(int index)
{
    return index < kRows ? 0 : s_Classes[index - kRows].m_Generation.load();
}

// The class's row, -1 while its maker has not written it yet.
int RowOfClass(int index)
{
    return index < kRows ? index : s_Classes[index - kRows].m_Row.load() - 1;
}

std::uint64_t OrderKey(SClass held, SClass taken)
{
    return (static_cast<std::uint64_t>(held.m_Index) << 48) | (static_cast<std::uint64_t>(held.m_Generation) << 32) |
           (static_cast<std::uint64_t>(taken.m_Index) << 16) | taken.m_Generation;
}

int HeldOf(std::uint64_t order)
{
    return static_cast<int>(order >> 48);
}

int TakenOf(std::uint64_t order)
{
    return static_cast<int>((order >> 16) & 0xffff);
}

// Whether an order's classes went since it was learned.
bool IsStale(std::uint64_t order)
{
    return GenerationOf(HeldOf(order)) != static_cast<std::uint16_t>(order >> 32) ||
           GenerationOf(TakenOf(order)) != static_cast<std::uint16_t>(order);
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

enum class ELearned
{
    kKnown,
    kNew,
    kNoRoom,
};

// Learns the order, in an empty place or one whose classes went.
ELearned Learn(std::uint64_t key)
{
    std::size_t const start = Hash(key);
    for (int i = 0; i < kProbes; ++i)
    {
        int const index = static_cast<int>((start + i) % kOrders);
        std::atomic<std::uint64_t>& place = s_Orders[index];
        std::uint64_t found = place.load();
        if (found == key)
            return ELearned::kKnown;
        bool const empty = found == 0;
        if ((empty || IsStale(found)) && place.compare_exchange_strong(found, key))
        {
            if (empty)
                s_Filled[s_FilledCount.fetch_add(1)].store(static_cast<std::uint16_t>(index + 1));
            s_OrdersLearned.fetch_add(1);
            return ELearned::kNew;
        }
        if (found == key)
            return ELearned::kKnown;
    }
    SayOnce(s_SaidOrdersFull, "the learned order's table is full (32768 orders, 64 probes): an order that finds no "
                              "place there is not learned");
    return ELearned::kNoRoom;
}

void PrintLock(SLockRow const& row, void const* instance)
{
    std::fprintf(stderr, "%s", row.m_Name);
    if (instance != nullptr)
        std::fprintf(stderr, " at %p", instance);
    if (row.m_Rank < 0)
        std::fprintf(stderr, " (not ranked)");
    else if (row.m_Rank == 0)
        std::fprintf(stderr, " (a leaf)");
    else
        std::fprintf(stderr, " (rank %d)", row.m_Rank);
}

void PrintTake(ELock taken, ELock held)
{
    std::fprintf(stderr, "lock order: taking ");
    PrintLock(RowOf(taken), nullptr);
    std::fprintf(stderr, " while holding ");
    PrintLock(RowOf(held), nullptr);
}

[[noreturn]] void AbortOrder(ELock taken, ELock held, char const* why)
{
    PrintTake(taken, held);
    std::fprintf(stderr, ": %s (Source/LOCKS.md)\n", why);
    std::abort();
}

// A walk through the learned orders and the ranks from the lock a thread takes, looking for a
// lock it holds: found, the take closes a circle. Bounded, like the kernel's lock validator's
// search at each new dependency; it runs for a new order only, and only where a circle may close
// (CheckCircle).
constexpr int kMaxReached = 512;
constexpr int kMaxRounds = 16;

struct SReached
{
    int m_Class;
    // The entry it was reached from (-1: where the walk began), by the ranks or as learned.
    int m_From;
    bool m_ByRanks;
};

struct SWalk
{
    std::uint64_t m_Seen[(kClasses + 63) / 64];
    SReached m_Reached[kMaxReached];
    int m_Size;
    // The rows that the ranks order after a lock reached, each with the entry that reached it.
    std::uint64_t m_Rows;
    int m_RowFrom[kRows];
};

bool IsSeen(SWalk const& walk, int index)
{
    return (walk.m_Seen[index / 64] >> (index % 64) & 1) != 0;
}

int EntryOf(SWalk const& walk, int index)
{
    for (int i = 0; i < walk.m_Size; ++i)
    {
        if (walk.m_Reached[i].m_Class == index)
            return i;
    }
    return -1;
}

// False when the walk has no room left.
bool Reach(SWalk& walk, int index, int from, bool byRanks)
{
    if (walk.m_Size == kMaxReached)
        return false;
    int const entry = walk.m_Size++;
    walk.m_Reached[entry] = {index, from, byRanks};
    walk.m_Seen[index / 64] |= std::uint64_t{1} << (index % 64);
    if (int const row = RowOfClass(index); row >= 0)
    {
        for (std::uint64_t fresh = kRankOrder.m_After[row] & ~walk.m_Rows; fresh != 0; fresh &= fresh - 1)
        {
            int const after = __builtin_ctzll(fresh);
            walk.m_Rows |= std::uint64_t{1} << after;
            walk.m_RowFrom[after] = entry;
        }
    }
    return true;
}

bool Reaches(SWalk const& walk, SClass held, int heldRow)
{
    return IsSeen(walk, held.m_Index) || (walk.m_Rows >> heldRow & 1) != 0;
}

enum class EWalk
{
    kNoCircle,
    kCircle,
    kStopped,
};

EWalk FindCircle(SWalk& walk, SClass taken, SClass held, int heldRow)
{
    s_Walks.fetch_add(1);
    Reach(walk, taken.m_Index, -1, false);
    if (Reaches(walk, held, heldRow))
        return EWalk::kCircle;
    for (int round = 0; round < kMaxRounds; ++round)
    {
        bool grew = false;
        int const filled = s_FilledCount.load();
        for (int i = 0; i < filled; ++i)
        {
            int const place = s_Filled[i].load() - 1;
            if (place < 0)
                continue;
            // The cheapest tests first: most orders lead from a lock the walk has not reached.
            std::uint64_t const order = s_Orders[place].load();
            int const from = HeldOf(order);
            bool const fromSeen = IsSeen(walk, from);
            int row = -1;
            if (!fromSeen)
            {
                if (walk.m_Rows == 0)
                    continue;
                row = RowOfClass(from);
                if (row < 0 || (walk.m_Rows >> row & 1) == 0)
                    continue;
            }
            int const to = TakenOf(order);
            if (IsSeen(walk, to) || IsStale(order))
                continue;
            int fromEntry = -1;
            if (fromSeen)
                fromEntry = EntryOf(walk, from);
            else
            {
                if (!Reach(walk, from, walk.m_RowFrom[row], true))
                    return EWalk::kStopped;
                fromEntry = walk.m_Size - 1;
            }
            if (!Reach(walk, to, fromEntry, false))
                return EWalk::kStopped;
            grew = true;
            if (Reaches(walk, held, heldRow))
                return EWalk::kCircle;
        }
        if (!grew)
            return EWalk::kNoCircle;
    }
    return EWalk::kStopped;
}

void PrintClass(int index)
{
    if (index < kRows)
    {
        PrintLock(kLockTable[index], nullptr);
        return;
    }
    SClassSlot const& slot = s_Classes[index - kRows];
    auto const* const instance = reinterpret_cast<void const*>(slot.m_Instance.load());
    int const row = slot.m_Row.load() - 1;
    if (row < 0)
        std::fprintf(stderr, "a lock at %p", instance);
    else
        PrintLock(kLockTable[row], instance);
}

// The circle, from the lock taken to the one held, each step by the ranks or as learned.
[[noreturn]] void AbortCircle(ELock taken, SHold const& hold, SClass heldClass, SWalk const& walk)
{
    int const heldRow = static_cast<int>(hold.m_Lock);
    int const heldEntry = EntryOf(walk, heldClass.m_Index);
    int const last = heldEntry >= 0 ? walk.m_Reached[heldEntry].m_From : walk.m_RowFrom[heldRow];
    bool const lastByRanks = heldEntry < 0 || walk.m_Reached[heldEntry].m_ByRanks;
    int chain[kMaxReached];
    int size = 0;
    for (int entry = last; entry >= 0; entry = walk.m_Reached[entry].m_From)
        chain[size++] = entry;
    PrintTake(taken, hold.m_Lock);
    std::fprintf(stderr, ": it closes a circle of orders, learned or ranked: ");
    for (int i = size - 1; i >= 0; --i)
    {
        SReached const& reached = walk.m_Reached[chain[i]];
        if (i != size - 1)
            std::fprintf(stderr, ", then %s ", reached.m_ByRanks ? "by the ranks" : "as learned");
        PrintClass(reached.m_Class);
    }
    std::fprintf(stderr, ", then %s ", lastByRanks ? "by the ranks" : "as learned");
    PrintLock(kLockTable[heldRow], IsOwnClass(kLockTable[heldRow]) ? hold.m_Instance : nullptr);
    std::fprintf(stderr, ", which the thread holds (Source/LOCKS.md)\n");
    std::abort();
}

// After a new order of `hold` then `taken`: aborts when it closes a circle. Apart from CheckTake,
// so that only a walk sets its table up on the stack.
[[gnu::noinline]] void CheckCircle(ELock lock, SClass taken, SHold const& hold, SClass heldClass)
{
    int const heldRow = static_cast<int>(hold.m_Lock);
    bool const takenLeadsOn =
        (MarksOf(taken.m_Index).load() & kLeadsOn) != 0 || kRankOrder.m_After[static_cast<int>(lock)] != 0;
    bool const heldLedTo = (MarksOf(heldClass.m_Index).load() & kLedTo) != 0 || IsRankedAfterAny(heldRow);
    if (!takenLeadsOn || !heldLedTo)
        return;
    SWalk walk = {};
    switch (FindCircle(walk, taken, heldClass, heldRow))
    {
    case EWalk::kCircle:
        AbortCircle(lock, hold, heldClass, walk);
    case EWalk::kStopped:
        SayOnce(s_SaidWalkStopped, "a walk for a circle of orders stopped at 512 locks or 16 rounds: a circle past it "
                                   "is not seen");
        break;
    case EWalk::kNoCircle:
        break;
    }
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

// Whether a hold orders nothing: the set-up lock of an effect that no other thread knows yet.
bool OrdersNothing(SHold const& hold)
{
    return RowOf(hold.m_Lock).Has(kSetUp) && CSetUpScope::Frees(hold.m_Instance);
}

// With VELA_LOCK_ORDER_SUMMARY naming a file, a line of what the learned order took in, appended
// to it as the process ends (a test run's measure of the tables).
struct SSummary
{
    SSummary() = default;
    SSummary(SSummary const&) = delete;
    SSummary& operator=(SSummary const&) = delete;
    ~SSummary()
    {
        char const* const path = std::getenv("VELA_LOCK_ORDER_SUMMARY");
        std::FILE* const file = path != nullptr ? std::fopen(path, "a") : nullptr;
        if (file == nullptr)
            return;
        std::fprintf(file,
                     "%s: %d orders learned, %d of %d places filled, %d lock classes made, %d walks; full: classes %s, "
                     "orders %s; walk stopped %s; a generation went round %s\n",
                     program_invocation_short_name, s_OrdersLearned.load(), s_FilledCount.load(), kOrders,
                     s_ClassesMade.load(), s_Walks.load(), s_SaidClassesFull.load() ? "yes" : "no",
                     s_SaidOrdersFull.load() ? "yes" : "no", s_SaidWalkStopped.load() ? "yes" : "no",
                     s_SaidRetired.load() ? "yes" : "no");
        std::fclose(file);
    }
};
SSummary const s_Summary;
}

void CheckTake(ELock lock, void const* instance)
{
    SLockRow const& row = RowOf(lock);
    if (t_Marks.m_InAudioEntry && !row.Has(kAudio))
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
        if (OrdersNothing(hold))
            continue;
        if (char const* const why = Breach(held, row))
            AbortOrder(lock, hold.m_Lock, why);
        if (!IsLearned(held, row))
            continue;
        // Made only for locks taken inside one another, so that the table keeps room.
        SClass const heldClass = ClassOf(hold.m_Lock, hold.m_Instance);
        if (taken.m_Index < 0)
            taken = ClassOf(lock, instance);
        if (heldClass.m_Index < 0 || taken.m_Index < 0)
            continue;
        // An order known was looked at as it was learned; a new one may close a circle. With no
        // room to learn it, the walk still looks for one through the orders known.
        if (Learn(OrderKey(heldClass, taken)) == ELearned::kKnown)
            continue;
        MarksOf(heldClass.m_Index).fetch_or(kLeadsOn);
        MarksOf(taken.m_Index).fetch_or(kLedTo);
        if (IsKnown(OrderKey(taken, heldClass)))
            AbortOrder(lock, hold.m_Lock,
                       "a thread took them the other way before (an order learned as the checks run)");
        CheckCircle(lock, taken, hold, heldClass);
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
        slot.m_Row.store(0);
        slot.m_Marks.store(0);
        // A generation that went round could match an order of a lock that went 65536 locks ago.
        bool const round = slot.m_Generation.fetch_add(1) == 0xffff;
        slot.m_Instance.compare_exchange_strong(found, round ? kRetired : kGone);
        if (round)
            SayOnce(s_SaidRetired, "a place of the learned order's table of locks saw 65536 locks go: it takes no "
                                   "lock again, so that no order of its past locks matches a new one");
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
