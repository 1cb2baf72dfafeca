#pragma once

#include "Vela/AppEngine/ISkinCollectionItemFactory.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace Vela::AppEngine
{
// The places of an item factory, one per index, each empty or holding its item; the derived
// factory builds the items and decides when places come and go. Item: an ISkinCollectionItem
// the factory keeps by its own type.
// Thread: the derived factory's; no lock.
template <class Item>
class TSkinCollectionItemPlaces : public ISkinCollectionItemFactory
{
    static_assert(std::is_base_of_v<ISkinCollectionItem, Item>, "a place holds a collection item");

public:
    TSkinCollectionItemPlaces() = default;
    TSkinCollectionItemPlaces(TSkinCollectionItemPlaces const&) = delete;
    TSkinCollectionItemPlaces& operator=(TSkinCollectionItemPlaces const&) = delete;

    int GetCount() const override { return static_cast<int>(m_Items.size()); }
    ISkinCollectionItem* GetItem(int index) override
    {
        std::unique_ptr<Item>* const place = FindPlace(index);
        return place != nullptr ? place->get() : nullptr;
    }

protected:
    // Null for an index outside the places.
    std::unique_ptr<Item>* FindPlace(int index)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= m_Items.size())
            return nullptr;
        return &m_Items[static_cast<std::size_t>(index)];
    }
    // Adds empty places at the end up to the count; never removes one.
    void GrowPlaces(std::size_t count)
    {
        if (count > m_Items.size())
            m_Items.resize(count);
    }
    // Removes as many places from the end as a negative delta says, all of them at the most.
    void ShrinkPlaces(int delta)
    {
        if (delta >= 0)
            return;
        std::size_t const removed = std::min(m_Items.size(), static_cast<std::size_t>(-static_cast<long long>(delta)));
        m_Items.resize(m_Items.size() - removed);
    }
    std::size_t GetPlaceCount() const { return m_Items.size(); }

private:
    std::vector<std::unique_ptr<Item>> m_Items;
};
}
