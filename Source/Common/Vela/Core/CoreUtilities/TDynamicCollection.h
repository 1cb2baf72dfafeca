#pragma once

#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/TDynamicVector.h"
#include "Vela/Core/TEqualOperatorCopier.h"

#include <type_traits>

namespace Vela::CoreUtilities
{
// A list that holds its Item objects by value in one growable array and shows
// them through the container interface View as Interface objects. Indexes are not
// checked. Not synchronised: one thread at a time.
//
// Item:      default-constructible and copy-assignable, seen as an Interface.
// Interface: what GetAt returns (a base of Item, or Item itself).
// View:      Vela::Containers::IConstVector<Interface> or IVector<Interface>.
// Storage:   a TNCDynamicVector or TDynamicVector of Item; a TDynamicVector keeps
//            the items across a resize.
template <typename Item, typename Interface, typename View,
          typename Storage =
              Vela::Core::TDynamicVector<Item, Vela::Core::CStepGrowthStrategy, Vela::Core::TEqualOperatorCopier>>
class TDynamicCollection : public View
{
    static_assert(std::is_convertible_v<Item*, Interface*>, "an Item must be seen as an Interface");
    static_assert(std::is_base_of_v<Vela::Containers::IConstVector<Interface>, View>,
                  "View must be a vector interface of Interface");

public:
    TDynamicCollection() = default;
    // count default-constructed items.
    explicit TDynamicCollection(int count)
        : m_Items(count)
    {
    }
    TDynamicCollection(TDynamicCollection const& other)
        : m_Items(other.GetCount())
    {
        CopyItems(other);
    }
    TDynamicCollection& operator=(TDynamicCollection const& other)
    {
        if (this != &other)
        {
            m_Items.SetCount(other.GetCount(), true);
            CopyItems(other);
        }
        return *this;
    }

    int GetCount() const override { return m_Items.GetCount(); }
    Interface const& GetAt(int index) const override { return m_Items.GetData()[index]; }
    // Overrides the writable GetAt when View is an IVector. It cannot say override, which an
    // IConstVector View would refuse; clang takes that for a forgotten override.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#endif
    Interface& GetAt(int index) { return m_Items.GetData()[index]; }
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

    Item const& GetItem(int index) const { return m_Items.GetData()[index]; }
    Item& GetItem(int index) { return m_Items.GetData()[index]; }

    // Resizes through the storage's growth rules; new items are default-constructed.
    void SetCount(int count, bool freeMemory) { m_Items.SetCount(count, freeMemory); }

private:
    void CopyItems(TDynamicCollection const& other)
    {
        for (int i = 0; i < other.GetCount(); ++i)
            m_Items.GetData()[i] = other.m_Items.GetData()[i];
    }

    Storage m_Items;
};
}
