#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/Core/TNCDynamicVector.h"
#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/ISerialize.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <cstdint>

// What the vector serialisers need of the vectors they walk: the element at an index, how
// an element is stored, and the names under which a list and its elements are stored.
namespace Vela::Serialization
{
// The item key followed by "Count" ("item" gives "itemCount").
void MakeItemCountName(char const* itemKey, Vela::Core::CCharString& name);
// The item key followed by the index in decimal ("item" and 3 give "item3").
void MakeItemName(char const* itemKey, int index, Vela::Core::CCharString& name);

// A list as its count under the item key followed by "Count", then its count elements in
// order, each written by writeItem(name, index) under the item key followed by its index.
// Every write is attempted, also after a failed one; true only when all succeeded.
// WriteItem: callable as bool(char const* name, int index).
template <class WriteItem>
bool WriteNumberedItems(IWriteDataStream& stream, char const* itemKey, int count, WriteItem writeItem)
{
    Vela::Core::CCharString name;
    MakeItemCountName(itemKey, name);
    bool written = stream.WriteInt(name, static_cast<std::int32_t>(count));
    for (int index = 0; index < count; ++index)
    {
        MakeItemName(itemKey, index, name);
        written = writeItem(name.GetString(), index) && written;
    }
    return written;
}

// An element under its name: an object as a child object, a number as a plain double.
inline bool WriteItem(IWriteDataStream& stream, char const* name, ISerialize const& item)
{
    return stream.WriteObject(name, item);
}

inline bool WriteItem(IWriteDataStream& stream, char const* name, double const& item)
{
    return stream.WriteDouble(name, item);
}

inline bool ReadItem(IReadDataStream const& stream, char const* name, IDeSerialize& item)
{
    return stream.ReadObject(name, item);
}

inline bool ReadItem(IReadDataStream const& stream, char const* name, double& item)
{
    return stream.ReadDouble(name, item);
}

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
