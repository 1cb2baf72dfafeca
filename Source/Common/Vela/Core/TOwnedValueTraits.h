#pragma once

#include "Vela/Core/COwnedText.h"

#include <cstring>

namespace Vela::Core
{
// How a value handed around as Value is kept, copied and released by those who hold their
// own copy of it: objects (Value = Object const&, Object with a Clone() that returns a new
// Object*) by pointer, cloned and deleted; texts (Value = char const*) as character arrays,
// copied with their NUL and deleted as arrays, where null stays null.
template <class Value>
struct TOwnedValueTraits;

template <class Object>
struct TOwnedValueTraits<Object const&>
{
    // What a holder keeps: null while it holds nothing.
    using Held = Object const*;
    // A copy that its receiver owns.
    using Copy = Object*;

    static Held ToHeld(Object const& value) { return &value; }

    static Copy MakeCopy(Object const& value) { return value.Clone(); }

    // Null for null, so that an empty holder copies to nothing instead of crashing.
    static Copy MakeCopy(Held held) { return held != nullptr ? held->Clone() : nullptr; }

    static void Release(Held held) { delete held; }
};

template <>
struct TOwnedValueTraits<char const*>
{
    using Held = char const*;
    using Copy = char*;

    static Held ToHeld(char const* value) { return value; }

    static Copy MakeCopy(char const* value) { return COwnedText(value).Release(); }

    static void Release(Held held) { delete[] held; }

    // By characters when both are texts; null equals only null, so null and "" differ.
    static bool AreSameText(char const* a, char const* b)
    {
        if (a == nullptr || b == nullptr)
            return a == b;
        return std::strcmp(a, b) == 0;
    }
};
}
