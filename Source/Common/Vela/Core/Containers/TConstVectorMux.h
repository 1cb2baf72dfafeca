#pragma once

#include "Vela/Core/Containers/IVector.h"

namespace Vela::Containers
{
// Shows two vectors as one without copying: the first source's elements, then the
// second's. Nothing is cached, so growth of a source shows at once; both sources must be
// set and outlive the multiplexer, and indexes are not checked.
// Item:   the element type both sources hand out.
// Source: a vector interface of Item (IConstVector<Item> or IVector<Item>).
// Thread: audio-safe; one thread at a time, like its sources.
template <class Item, class Source>
class TConstVectorMux : public virtual IConstVector<Item>
{
public:
    TConstVectorMux(Source const* first, Source const* second)
        : m_ConstFirst(first)
        , m_ConstSecond(second)
    {
    }

    int GetCount() const override { return m_ConstFirst->GetCount() + m_ConstSecond->GetCount(); }

    Item const& GetAt(int index) const override
    {
        int const firstCount = m_ConstFirst->GetCount();
        return index < firstCount ? m_ConstFirst->GetAt(index) : m_ConstSecond->GetAt(index - firstCount);
    }

    // The former second source's elements come first.
    virtual void Swap()
    {
        Source const* const first = m_ConstFirst;
        m_ConstFirst = m_ConstSecond;
        m_ConstSecond = first;
    }

private:
    Source const* m_ConstFirst;
    Source const* m_ConstSecond;
};
}
