#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/Core/TNCDynamicVector.h"

// What the vector serialisers need of the vectors they walk: the element at an index,
// and the names under which a list and its elements are stored.
namespace Vela::Serialization
{
// The item key followed by "Count" ("item" gives "itemCount").
void MakeItemCountName(char const* itemKey, Vela::Core::CCharString& name);
// The item key followed by the index in decimal ("item" and 3 give "item3").
void MakeItemName(char const* itemKey, int index, Vela::Core::CCharString& name);

// The element at index, unchecked: the callers walk [0, GetCount()).
template <typename Item, typename Growth>
Item const& ItemAt(Vela::Core::TNCDynamicVector<Item, Growth> const& vector, int index)
{
    return vector.GetData()[index];
}

template <typename Item, typename Growth>
Item& ItemAt(Vela::Core::TNCDynamicVector<Item, Growth>& vector, int index)
{
    return vector.GetData()[index];
}

template <typename Item, typename Interface, typename View, typename Storage>
Item const& ItemAt(Vela::CoreUtilities::TDynamicCollection<Item, Interface, View, Storage> const& collection, int index)
{
    return collection.GetItem(index);
}

template <typename Item, typename Interface, typename View, typename Storage>
Item& ItemAt(Vela::CoreUtilities::TDynamicCollection<Item, Interface, View, Storage>& collection, int index)
{
    return collection.GetItem(index);
}
}
