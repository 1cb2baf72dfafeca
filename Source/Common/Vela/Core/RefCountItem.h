#pragma once

#include "Vela/Core/IRefCountItem.h"
#include "Vela/Core/RefCountItemStorage.h"

#include <utility>

namespace Vela::Core
{
// A shared item with a plain count, 1 when made, for items used on one thread at a time.
// Storage is OwnedPtr<I> (the item owns the object given at construction; Value is I const&
// or I*) or CCharString (the item keeps its own copy of the text; Value is char const*).
// Made with new; a reference value needs a non-null object.
// Thread: one thread at a time.
template <class Value, class Storage>
class RefCountItem : public virtual IRefCountItem<Value>
{
public:
    template <class Argument>
    explicit RefCountItem(Argument&& argument)
        : m_Storage(std::forward<Argument>(argument))
    {
    }

    void AddRef() override { ++m_Count; }

    void Release() override
    {
        if (--m_Count == 0)
            delete this;
    }

    int GetRefCount() const override { return m_Count; }

    Value GetValue() const override { return RefCountItemStorage::Read<Value>(m_Storage); }

    RefCountItem(RefCountItem const&) = delete;
    RefCountItem& operator=(RefCountItem const&) = delete;

protected:
    ~RefCountItem() override = default;

private:
    Storage m_Storage;
    int m_Count = 1;
};
}
