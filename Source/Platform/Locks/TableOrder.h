#pragma once

#include "Platform/Locks/LockTable.h"

#include <cstdint>

// The order that the lock table sets, worked out as the code compiles: the takes that the ranks
// forbid, the pairs whose order the checks learn as they run, and the locks that the ranks put
// after each, which a walk for a circle of orders follows (LockOrder.cpp).
namespace Platform::Locks
{
constexpr int kRows = static_cast<int>(sizeof(kLockTable) / sizeof(kLockTable[0]));
static_assert(kRows <= 64, "a row order keeps each row's in one word");

constexpr bool IsUnranked(SLockRow const& row)
{
    return row.m_Rank < 0;
}

constexpr bool Names(SLockRow const& row, ELock inner)
{
    for (std::size_t i = 0; i < row.m_InnerCount; ++i)
    {
        if (row.m_Inner[i] == inner)
            return true;
    }
    return false;
}

// Whether the lock is a class of its own in the learned order, apart from its row.
constexpr bool IsOwnClass(SLockRow const& row)
{
    return IsUnranked(row) || Names(row, row.m_Lock);
}

// Whether the ranks let a thread that holds `held` take `taken`, another lock.
constexpr char const* Breach(SLockRow const& held, SLockRow const& taken)
{
    if (IsUnranked(held) || IsUnranked(taken) || Names(held, taken.m_Lock))
        return nullptr;
    if (held.m_Rank == 0)
        return "a leaf takes only the locks its row names";
    if (taken.m_Rank != 0 && taken.m_Rank <= held.m_Rank)
        return "a lock is taken only above every rank the thread holds";
    return nullptr;
}

// Bits of rows, one for each row, closed through every row between.
struct SRowOrder
{
    std::uint64_t m_After[kRows];
};

constexpr SRowOrder Closed(SRowOrder order)
{
    for (int k = 0; k < kRows; ++k)
    {
        for (int i = 0; i < kRows; ++i)
        {
            if ((order.m_After[i] >> k & 1) != 0)
                order.m_After[i] |= order.m_After[k];
        }
    }
    return order;
}

// Whether the table lets a thread that holds a lock of the first row take one of the second: both
// ranked (leaves included), and the ranks or the first row's names allow it.
constexpr bool Allows(int first, int second)
{
    SLockRow const& held = kLockTable[first];
    SLockRow const& taken = kLockTable[second];
    if (IsUnranked(held) || IsUnranked(taken))
        return false;
    return first == second ? Names(held, taken.m_Lock) : Breach(held, taken) == nullptr;
}

// The ranked locks that the table lets a thread take after each, through every lock between.
constexpr SRowOrder MakeAllowedOrder()
{
    SRowOrder order = {};
    for (int i = 0; i < kRows; ++i)
    {
        for (int j = 0; j < kRows; ++j)
        {
            if (Allows(i, j))
                order.m_After[i] |= std::uint64_t{1} << j;
        }
    }
    return Closed(order);
}

constexpr SRowOrder kAllowedOrder = MakeAllowedOrder();

// Whether the order of two locks that the table lets a thread take is learned as the checks run:
// a lock that is not ranked, or a pair that the table lets a thread go round from the one taken to
// the one held too, where the ranks alone do not order them (two locks of a row that names
// itself; a leaf that names ranked locks, against the ranked locks round that circle).
constexpr bool IsLearned(SLockRow const& held, SLockRow const& taken)
{
    if (IsUnranked(held) || IsUnranked(taken))
        return true;
    if (held.m_Rank > 0 && taken.m_Rank > 0 && held.m_Lock != taken.m_Lock)
        return false;
    return (kAllowedOrder.m_After[static_cast<int>(taken.m_Lock)] >> static_cast<int>(held.m_Lock) & 1) != 0;
}

// The ranked locks that the table orders after each one way only, through every lock between: the
// ranks' part of a walk.
constexpr SRowOrder MakeRankOrder()
{
    SRowOrder order = {};
    for (int i = 0; i < kRows; ++i)
    {
        for (int j = 0; j < kRows; ++j)
        {
            if (Allows(i, j) && !IsLearned(kLockTable[i], kLockTable[j]))
                order.m_After[i] |= std::uint64_t{1} << j;
        }
    }
    return Closed(order);
}

constexpr SRowOrder kRankOrder = MakeRankOrder();

constexpr bool IsRankedAfterAny(int row)
{
    for (std::uint64_t const after : kRankOrder.m_After)
    {
        if ((after >> row & 1) != 0)
            return true;
    }
    return false;
}

constexpr bool RanksMakeNoCircle()
{
    for (int i = 0; i < kRows; ++i)
    {
        if ((kRankOrder.m_After[i] >> i & 1) != 0)
            return false;
    }
    return true;
}
static_assert(RanksMakeNoCircle(), "the ranks' part of a walk orders no lock before itself");
}
