#pragma once

#include "Vela/Core/Containers/IVector.h"

#include <type_traits>

namespace Vela::CoreUtilities
{
// A fixed-size list of owned Item objects, each allocated on its own, shown
// through the container interface View as Interface objects. Indexes are not
// checked. Not synchronised: one thread at a time.
//
// Item:      copy-constructible (and constructible from an Interface for the
//            constructor from another vector and SetAt), seen as an Interface.
// Interface: what GetAt returns (a base of Item with a virtual destructor, or Item).
// View:      Vela::Containers::IConstVector<Interface> or IVector<Interface>.
template <typename Item, typename Interface, typename View>
class TCollection : public View
{
    static_assert(std::is_convertible_v<Item*, Interface*>, "an Item must be seen as an Interface");
    static_assert(std::is_base_of_v<Vela::Containers::IConstVector<Interface>, View>,
                  "View must be a vector interface of Interface");

public:
    // count entries, each a copy of items[i], or default-constructed without items.
    TCollection(int count, Item const* items)
        : m_Items(new Item*[count > 0 ? count : 0])
        , m_Count(count > 0 ? count : 0)
    {
        for (int i = 0; i < m_Count; ++i)
            m_Items[i] = items != nullptr ? new Item(items[i]) : new Item();
    }

    // A copy of every element of source, made through Item's constructor from Interface.
    explicit TCollection(Vela::Containers::IConstVector<Interface> const& source)
        : m_Items(new Item*[source.GetCount()])
        , m_Count(source.GetCount())
    {
        for (int i = 0; i < m_Count; ++i)
            m_Items[i] = new Item(source.GetAt(i));
    }

    TCollection(TCollection const& other)
        : m_Items(new Item*[other.m_Count])
        , m_Count(other.m_Count)
    {
        for (int i = 0; i < m_Count; ++i)
            m_Items[i] = other.m_Items[i] != nullptr ? new Item(*other.m_Items[i]) : nullptr;
    }

    TCollection& operator=(TCollection const&) = delete;

    ~TCollection() override
    {
        for (int i = 0; i < m_Count; ++i)
            delete m_Items[i];
        delete[] m_Items;
    }

    int GetCount() const override { return m_Count; }
    Interface const& GetAt(int index) const override { return *m_Items[index]; }
    // Overrides the writable GetAt when View is an IVector. It cannot say override, which an
    // IConstVector View would refuse; clang takes that for a forgotten override.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#endif
    Interface& GetAt(int index) { return *m_Items[index]; }
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

    // Replaces entry index by a new copy of item.
    void SetAt(int index, Interface const& item)
    {
        Item* const replacement = new Item(item);
        delete m_Items[index];
        m_Items[index] = replacement;
    }

private:
    Item** m_Items;
    int m_Count;
};
}
