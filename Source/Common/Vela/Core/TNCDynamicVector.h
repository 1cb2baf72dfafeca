#pragma once

namespace Vela::Core
{
// A growable array (data, count, capacity) whose content does NOT survive a
// reallocation: for owners that overwrite the whole content after resizing anyway.
// The array is always constructed and destroyed whole (array new and delete), so
// the items between count and capacity exist, default-constructed, unused.
// Not synchronised: one thread at a time.
//
// Item:   default-constructible.
// Growth: provides `int GetNewCapacity(int capacity, int count) const` and is
//         copyable (CExpGrowthStrategy, CStepGrowthStrategy).
template <typename Item, typename Growth>
class TNCDynamicVector
{
public:
    // Starts with count = capacity = initialCount.
    explicit TNCDynamicVector(int initialCount = 0, Growth growth = Growth())
        : m_Data(initialCount > 0 ? new Item[initialCount]() : nullptr)
        , m_Count(initialCount > 0 ? initialCount : 0)
        , m_Capacity(m_Count)
        , m_Growth(growth)
    {
    }

    virtual ~TNCDynamicVector()
    {
        delete[] m_Data;
        m_Data = nullptr;
        m_Count = 0;
        m_Capacity = 0;
    }

    // Owners copy the content themselves: a copied vector would share its array.
    TNCDynamicVector(TNCDynamicVector const&) = delete;
    TNCDynamicVector& operator=(TNCDynamicVector const&) = delete;

    // Sets the number of items in use. Reallocates when the growth policy asks
    // for more room, or for less room when freeMemory is true (never shrinks
    // otherwise). After a reallocation every item is a default-constructed one.
    virtual void SetCount(int count, bool freeMemory) { delete[] ExchangeArray(count, freeMemory); }

    Item* GetData() { return m_Data; }
    Item const* GetData() const { return m_Data; }
    int GetCount() const { return m_Count; }
    int GetCapacity() const { return m_Capacity; }
    Growth const& GetGrowth() const { return m_Growth; }

protected:
    // Stores the count and, when the growth policy asks for another capacity, puts
    // a fresh array in place. Returns the array it replaced (null when none was
    // replaced) for the caller to copy from and then delete.
    Item* ExchangeArray(int count, bool freeMemory)
    {
        m_Count = count;
        int const capacity = m_Growth.GetNewCapacity(m_Capacity, count);
        if (capacity == m_Capacity || (capacity < m_Capacity && !freeMemory))
            return nullptr;
        Item* const old = m_Data;
        m_Data = capacity > 0 ? new Item[capacity]() : nullptr;
        m_Capacity = capacity;
        return old;
    }

    Item* m_Data;
    int m_Count;
    int m_Capacity;
    Growth m_Growth;
};
}
