#pragma once

#include "Vela/Core/TNCDynamicVector.h"

#include <algorithm>

namespace Vela::Core
{
// A growable array whose first items survive a reallocation: the first
// min(new capacity, old count) items are copied across by the copy policy.
// Not synchronised: one thread at a time.
//
// Copier: a template over the item type with
//         `static void Copy(Item* target, Item const* source, int count)`
//         (TMemoryCopier, TEqualOperatorCopier).
template <typename Item, typename Growth, template <typename> class Copier>
class TDynamicVector : public TNCDynamicVector<Item, Growth>
{
public:
    using TNCDynamicVector<Item, Growth>::TNCDynamicVector;

    void SetCount(int count, bool freeMemory) override
    {
        int const oldCount = this->m_Count;
        Item* const old = this->ExchangeArray(count, freeMemory);
        if (old == nullptr)
            return;
        Copier<Item>::Copy(this->m_Data, old, std::min(this->m_Capacity, oldCount));
        delete[] old;
    }
};
}
