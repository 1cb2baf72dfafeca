#pragma once

#include <cstring>

namespace Vela::CoreUtilities
{
// Key equality of the hash maps keyed by C texts: byte comparison. Two nulls are
// equal and a null never equals a text, so a null key cannot crash a lookup.
class CCharEquals
{
public:
    bool operator()(char const* a, char const* b) const
    {
        if (a == nullptr || b == nullptr)
            return a == b;
        return std::strcmp(a, b) == 0;
    }
};
}
