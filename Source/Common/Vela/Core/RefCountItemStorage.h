#pragma once

#include <type_traits>

namespace Vela::Core::RefCountItemStorage
{
// Reads an item's storage as the item's value: an OwnedPtr as the object (Value a reference)
// or as the pointer (Value a pointer), a CCharString as its text, which is never null.
template <class Value, class Storage>
Value Read(Storage const& storage)
{
    if constexpr (std::is_reference_v<Value>)
        return *storage.Get();
    else if constexpr (std::is_same_v<Value, char const*>)
        return storage.GetString();
    else
        return storage.Get();
}
}
