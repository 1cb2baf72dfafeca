#pragma once

#include "Vela/Core/IRefCountItem.h"

namespace Vela::Core
{
// Holds one reference to a shared item, or nothing. Storing an item adds a reference to it
// before the old one is released, so storing the held item again never frees it.
template <class Value>
class RefCountItemPtr
{
public:
    using CItem = IRefCountItem<Value>;

    RefCountItemPtr() = default;

    // Adds a reference: the caller keeps its own.
    explicit RefCountItemPtr(CItem* item) { Set(item); }

    RefCountItemPtr(RefCountItemPtr const& other) { Set(other.m_Item); }

    RefCountItemPtr& operator=(RefCountItemPtr const& other)
    {
        Set(other.m_Item);
        return *this;
    }

    RefCountItemPtr& operator=(CItem* item)
    {
        Set(item);
        return *this;
    }

    ~RefCountItemPtr() { Set(nullptr); }

    CItem* Get() const { return m_Item; }

    // Lets a vector of these pointers hand out its items as plain item pointers.
    operator CItem*() const { return m_Item; }

    void Set(CItem* item)
    {
        if (item != nullptr)
            item->AddRef();
        CItem* const old = m_Item;
        m_Item = item;
        if (old != nullptr)
            old->Release();
    }

private:
    CItem* m_Item = nullptr;
};
}
