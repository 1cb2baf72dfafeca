#pragma once

namespace Vela::Containers
{
// A forward walk over the elements of a container, read live from it; the object-valued
// sibling of IConstValueIterator. The container must not gain or lose elements while a
// walk is under way.
// Element: the interface of the elements handed out by reference.
template <typename Element>
class IConstIterator
{
public:
    // True when there is no current element: before First, after Reset and past the last.
    virtual bool IsEnd() const = 0;
    // Back to the start state, with no current element.
    virtual void Reset() = 0;
    // To the first element, or to the end when there is none.
    virtual void First() = 0;
    // To the following element, or to the end; at the end it does nothing.
    virtual void Next() = 0;
    // Only while IsEnd is false.
    virtual Element const& GetCurrent() const = 0;
    virtual ~IConstIterator() = default;
};
}
