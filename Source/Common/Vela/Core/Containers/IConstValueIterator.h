#pragma once

namespace Vela::Containers
{
// A forward walk over the values of a container, read live from it. Handed out by
// containers as a new object that the caller deletes. The container must not gain or
// lose entries while a walk is under way.
template <typename Value>
class IConstValueIterator
{
public:
    // True when there is no current value: before First, after Reset and past the last.
    virtual bool IsEnd() const = 0;
    // Back to the start state, with no current value.
    virtual void Reset() = 0;
    // To the first value, or to the end when there is none.
    virtual void First() = 0;
    // To the following value, or to the end; at the end it does nothing.
    virtual void Next() = 0;
    virtual Value GetValue() const = 0;
    virtual ~IConstValueIterator() = default;
};
}
