#pragma once

#include <cstring>
#include <type_traits>

namespace Vela::Core
{
// Copy policy of TDynamicVector for plain data (text, samples): one byte copy.
template <typename Item>
class TMemoryCopier
{
    static_assert(std::is_trivially_copyable_v<Item>, "a byte copy needs trivially copyable items");

public:
    // Copies count items; the ranges do not overlap.
    static void Copy(Item* target, Item const* source, int count)
    {
        if (count > 0)
            std::memcpy(target, source, static_cast<std::size_t>(count) * sizeof(Item));
    }
};
}
