#pragma once

#include <cstring>

// The owned C texts of descriptions that answer null for a text never given.
namespace Vela::DataModel::Objects::InfoText
{
// A new array-allocated copy, or null for null.
inline char* Copy(char const* text)
{
    if (text == nullptr)
        return nullptr;
    std::size_t const size = std::strlen(text) + 1;
    char* const copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

// Copies before freeing, so that a text taken from this very field survives.
inline void Replace(char*& field, char const* text)
{
    char* const copy = Copy(text);
    delete[] field;
    field = copy;
}
}
