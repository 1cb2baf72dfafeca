#pragma once

#include "Vela/Core/IValueChangedEventProvider.h"
#include "Vela/Core/TOwnedValueTraits.h"

namespace Vela::Core
{
// A holder of one value that never lends it out: readers get a copy of their own. Value is
// char const* or Object const& (see TOwnedValueTraits). The bases are virtual so that the
// capture-object factories that combine this with other roles keep one value and one event.
template <class Value>
class TIConstValueFactory : public virtual IValueChangedEventProvider
{
public:
    using CCopy = typename TOwnedValueTraits<Value>::Copy;

    // A new copy of the current value; the caller releases it as TOwnedValueTraits says
    // (delete, or array delete for texts). What an empty holder gives depends on the holder.
    virtual CCopy CreateValue() const = 0;
};

// The writable holder: it stores a copy of what it is given.
template <class Value>
class TIValueFactory : public virtual TIConstValueFactory<Value>
{
public:
    virtual void SetValue(Value value) = 0;
};
}
