#pragma once

#include "Vela/Core/Containers/IConstIterator.h"

namespace Vela::Containers
{
// An IConstIterator over a standard container that the walk does not own.
// Element: the interface handed out.
// List:    a standard container with forward iterators (std::list, std::vector).
// Adapter: provides static Element const& Get(typename List::value_type const&), the view
//          of a stored entry as an Element.
template <typename Element, class List, class Adapter>
class TStdConstIterator : public virtual IConstIterator<Element>
{
public:
    // Starts at the end, as after Reset.
    explicit TStdConstIterator(List const& list)
        : m_List(list)
        , m_Current(list.end())
    {
    }

    bool IsEnd() const override { return m_Current == m_List.end(); }

    void Reset() override { m_Current = m_List.end(); }

    void First() override { m_Current = m_List.begin(); }

    void Next() override
    {
        if (m_Current != m_List.end())
            ++m_Current;
    }

    Element const& GetCurrent() const override { return Adapter::Get(*m_Current); }

protected:
    // The current entry; only while IsEnd is false.
    typename List::value_type const& GetEntry() const { return *m_Current; }

private:
    List const& m_List;
    typename List::const_iterator m_Current;
};

// The adapter for containers that store the elements themselves.
template <typename Element>
struct TSameElementAdapter
{
    static Element const& Get(Element const& element) { return element; }
};
}
