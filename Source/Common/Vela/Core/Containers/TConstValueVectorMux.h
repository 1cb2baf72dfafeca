#pragma once

#include "Vela/Core/Containers/IValueVector.h"

namespace Vela::Containers
{
// Shows two value vectors as one without copying: the first source's values, then the
// second's. Nothing is cached; both sources must be set and outlive the multiplexer (or
// be re-pointed first), and indexes are not checked.
// Value:  what both sources' GetValue returns (a number, a text, an object reference).
// Source: IConstValueVector<Value> or an interface derived from it.
// Thread: audio-safe; one thread at a time, like its sources.
template <class Value, class Source>
class TConstValueVectorMux : public virtual IConstValueVector<Value>
{
public:
    TConstValueVectorMux(Source const* first, Source const* second)
        : m_First(first)
        , m_Second(second)
    {
    }

    // For owners whose sources are replaced while the multiplexer lives.
    void SetSources(Source const* first, Source const* second)
    {
        m_First = first;
        m_Second = second;
    }

    int GetCount() const override { return m_First->GetCount() + m_Second->GetCount(); }

    Value GetValue(int index) const override
    {
        int const firstCount = m_First->GetCount();
        return index < firstCount ? m_First->GetValue(index) : m_Second->GetValue(index - firstCount);
    }

private:
    Source const* m_First;
    Source const* m_Second;
};
}
