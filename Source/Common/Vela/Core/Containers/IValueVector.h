#pragma once

#include "Vela/Core/Containers/IConstCount.h"

namespace Vela::Containers
{
// Read-only indexed list of values (numbers, texts, object references, item pointers).
// GetValue checks nothing: the caller keeps the index in [0, GetCount()).
template <class Value>
class IConstValueVector : public virtual IConstCount
{
public:
    virtual Value GetValue(int index) const = 0;
};

// Writable indexed list of values; the index is not checked either.
template <class Value>
class IValueVector : public virtual IConstValueVector<Value>
{
public:
    virtual void SetValue(int index, Value value) = 0;
};
}
