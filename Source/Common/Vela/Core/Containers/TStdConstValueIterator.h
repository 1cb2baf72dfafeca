#pragma once

#include "Vela/Core/Containers/IConstValueIterator.h"

namespace Vela::Containers
{
// An IConstValueIterator over a standard container that the walk does not own; the
// accessor picks what each entry yields. Past the end GetValue gives a value-initialised
// Value (null for pointers).
// Thread: as the container; the walk reads it live.
//
// Value:     what GetValue yields.
// Container: a standard container with forward iterators (std::unordered_map, std::vector).
// Accessor:  provides static Value Get(typename Container::value_type const&).
template <typename Value, class Container, class Accessor>
class TStdConstValueIterator final : public IConstValueIterator<Value>
{
public:
    // Starts before the first entry, as after Reset.
    explicit TStdConstValueIterator(Container const& container)
        : m_Container(container)
        , m_Current(container.end())
    {
    }

    bool IsEnd() const override { return m_Current == m_Container.end(); }

    void Reset() override { m_Current = m_Container.end(); }

    void First() override { m_Current = m_Container.begin(); }

    void Next() override
    {
        if (m_Current != m_Container.end())
            ++m_Current;
    }

    Value GetValue() const override
    {
        if (m_Current == m_Container.end())
            return Value();
        return Accessor::Get(*m_Current);
    }

private:
    Container const& m_Container;
    typename Container::const_iterator m_Current;
};

// The accessor that yields the text of each map entry's key, a std::string.
struct CMapKeyTextAccessor
{
    template <class Entry>
    static char const* Get(Entry const& entry)
    {
        return entry.first.c_str();
    }
};
}
