#pragma once

#include "Vela/Core/IValueChangedEventProvider.h"

namespace Vela::Core
{
// An observable value, read-only. Value is a scalar, char const* or an object reference.
template <class Value>
class TIConstValue : public IValueChangedEventProvider
{
public:
    virtual Value GetValue() const = 0;
};

// The writable observable value.
template <class Value>
class TIValue : public TIConstValue<Value>
{
public:
    virtual void SetValue(Value value) = 0;
};
}
