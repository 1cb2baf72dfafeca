#pragma once

namespace Vela::Core
{
// Copy policy of TDynamicVector for objects: assignment, item by item, in
// ascending order. Item must be copy-assignable.
template <typename Item>
class TEqualOperatorCopier
{
public:
    // Copies count items; the ranges do not overlap.
    static void Copy(Item* target, Item const* source, int count)
    {
        for (int i = 0; i < count; ++i)
            target[i] = source[i];
    }
};
}
