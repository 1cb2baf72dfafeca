#pragma once

#include "Vela/Core/Containers/TConstVectorMux.h"

namespace Vela::Containers
{
// TConstVectorMux with writable access: both views hand out the same element objects.
// Source: IVector<Item>.
// Thread: audio-safe; one thread at a time, like its sources.
template <class Item, class Source>
class TVectorMux : public TConstVectorMux<Item, Source>, public virtual IVector<Item>
{
public:
    TVectorMux(Source* first, Source* second)
        : TConstVectorMux<Item, Source>(first, second)
        , m_First(first)
        , m_Second(second)
    {
    }

    using TConstVectorMux<Item, Source>::GetCount;
    using TConstVectorMux<Item, Source>::GetAt;

    Item& GetAt(int index) override
    {
        int const firstCount = m_First->GetCount();
        return index < firstCount ? m_First->GetAt(index) : m_Second->GetAt(index - firstCount);
    }

    // Swaps the read-only and the writable pair alike.
    void Swap() override
    {
        TConstVectorMux<Item, Source>::Swap();
        Source* const first = m_First;
        m_First = m_Second;
        m_Second = first;
    }

private:
    Source* m_First;
    Source* m_Second;
};
}
