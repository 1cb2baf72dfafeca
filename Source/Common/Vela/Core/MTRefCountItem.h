#pragma once

#include "Vela/Core/IRefCountItem.h"
#include "Vela/Core/RefCountItemStorage.h"

#include <atomic>
#include <utility>

namespace Vela::Core
{
// A shared item whose count changes atomically with a full barrier, so threads may add and
// drop references concurrently and the value written before publication is seen by every
// holder; the thread that drops the last reference deletes it. Storage as in RefCountItem.
// Made with new; a reference value needs a non-null object.
// Thread: any. AddRef and GetValue never allocate or lock; the last Release frees.
template <class Value, class Storage>
class MTRefCountItem : public virtual IRefCountItem<Value>
{
public:
    template <class Argument>
    explicit MTRefCountItem(Argument&& argument)
        : m_Storage(std::forward<Argument>(argument))
    {
    }

    void AddRef() override { m_Count.fetch_add(1, std::memory_order_seq_cst); }

    void Release() override
    {
        if (m_Count.fetch_sub(1, std::memory_order_seq_cst) == 1)
            delete this;
    }

    // A snapshot: other threads may change the count right after.
    int GetRefCount() const override { return m_Count.load(std::memory_order_relaxed); }

    Value GetValue() const override { return RefCountItemStorage::Read<Value>(m_Storage); }

    MTRefCountItem(MTRefCountItem const&) = delete;
    MTRefCountItem& operator=(MTRefCountItem const&) = delete;

protected:
    ~MTRefCountItem() override = default;

private:
    Storage m_Storage;
    std::atomic<int> m_Count{1};
};
}
