#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/TSerializableNamedPointer.h"
#include "Vela/Serialization/VectorItems.h"

#include <cstdint>
#include <memory>
#include <type_traits>

// The stored form of the parser's name-keyed tables (templates, definitions): the int
// "itemsCount", then one object "item<i>" per entry holding the string "name" and the
// object "value".
namespace Vela::AppEngine
{
// Table: a map from std::string to an owning pointer. SerializableOf: called with an
// entry, gives the ISerializable written as its "value" (the entry itself or a
// wrapper around it). Stops and fails at the first item refused; otherwise the result
// of the count.
template <class Table, class SerializableOf>
bool WriteNamedTable(Vela::Serialization::IWriteDataStream& stream, Table const& table, SerializableOf serializableOf)
{
    bool const countWritten = stream.WriteInt("itemsCount", static_cast<std::int32_t>(table.size()));
    Vela::Core::CCharString itemName;
    int index = 0;
    for (auto const& [name, entry] : table)
    {
        decltype(auto) value = serializableOf(*entry);
        Vela::Serialization::TSerializableNamedPointer<std::remove_reference_t<decltype(value)>> const item(
            name.c_str(), &value);
        Vela::Serialization::MakeItemName("item", index++, itemName);
        if (!stream.WriteObject(itemName.GetString(), item))
            return false;
    }
    return countWritten;
}

// Entry: default-constructed for each item and read through serializableOf (as
// above); each entry read goes to add (name, std::unique_ptr<Entry>). Stops and fails
// at the first item that fails, so a corrupt count costs one lookup; a missing or
// negative count reads nothing and fails.
template <class Entry, class SerializableOf, class Add>
bool ReadNamedTable(Vela::Serialization::IReadDataStream const& stream, SerializableOf serializableOf, Add add)
{
    std::int32_t count = 0;
    if (!stream.ReadInt("itemsCount", count) || count < 0)
        return false;
    Vela::Core::CCharString itemName;
    for (std::int32_t i = 0; i < count; ++i)
    {
        auto entry = std::make_unique<Entry>();
        decltype(auto) value = serializableOf(*entry);
        Vela::Serialization::TSerializableNamedPointer<std::remove_reference_t<decltype(value)>> item(nullptr, &value);
        Vela::Serialization::MakeItemName("item", i, itemName);
        if (!stream.ReadObject(itemName.GetString(), item))
            return false;
        add(item.GetName(), std::move(entry));
    }
    return true;
}
}
