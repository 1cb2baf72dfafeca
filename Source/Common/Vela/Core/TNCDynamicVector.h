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
        : m_data(initialCount > 0 ? new Item[initialCount]() : nullptr),
          m_count(initialCount > 0 ? initialCount : 0),
          m_capacity(m_count),
          m_growth(growth)
    {
    }

    virtual ~TNCDynamicVector()
    {
        delete[] m_data;
        m_data = nullptr;
        m_count = 0;
        m_capacity = 0;
    }

    // Owners copy the content themselves: a copied vector would share its array.
    TNCDynamicVector(TNCDynamicVector const&) = delete;
    TNCDynamicVector& operator=(TNCDynamicVector const&) = delete;

    // Sets the number of items in use. Reallocates when the growth policy asks
    // for more room, or for less room when freeMemory is true (never shrinks
    // otherwise). After a reallocation every item is a default-constructed one.
    virtual void SetCount(int count, bool freeMemory) { delete[] ExchangeArray(count, freeMemory); }

    Item* GetData() { return m_data; }
    Item const* GetData() const { return m_data; }
    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    Growth const& GetGrowth() const { return m_growth; }

protected:
    // Stores the count and, when the growth policy asks for another capacity, puts
    // a fresh array in place. Returns the array it replaced (null when none was
    // replaced) for the caller to copy from and then delete.
    Item* ExchangeArray(int count, bool freeMemory)
    {
        m_count = count;
        int const capacity = m_growth.GetNewCapacity(m_capacity, count);
        if (capacity == m_capacity || (capacity < m_capacity && !freeMemory))
            return nullptr;
        Item* const old = m_data;
        m_data = capacity > 0 ? new Item[capacity]() : nullptr;
        m_capacity = capacity;
        return old;
    }

    Item* m_data;
    int m_count;
    int m_capacity;
    Growth m_growth;
};
}
