#pragma once

#include "Vela/Core/IValueChangedEventProvider.h"

namespace Vela::Core
{
// An observable value, read-only. Value is a scalar, char const* or an object reference.
// The bases are virtual so that interfaces combining a value with other roles (the data
// model's capture objects) still present one value and one event.
template <class Value>
class TIConstValue : public virtual IValueChangedEventProvider
{
public:
    virtual Value GetValue() const = 0;
};

// The writable observable value.
template <class Value>
class TIValue : public virtual TIConstValue<Value>
{
public:
    virtual void SetValue(Value value) = 0;
};
}
