#pragma once

#include "Vela/Core/Containers/IConstCount.h"
#include "Vela/Core/Containers/IConstValueIterator.h"

namespace Vela::Containers
{
// Read-only view of a table of texts keyed by unique, non-empty names: the attributes
// of one skin element, or the skin's variables.
class IConstNamedAttributes : public virtual IConstCount
{
public:
    // Null for a null or absent name; an existing value is never null ("" at least).
    virtual char const* GetValue(char const* name) const = 0;
    // New iterators that the caller deletes. Both walk the entries in the same order,
    // so that the n-th name belongs to the n-th value.
    virtual IConstValueIterator<char const*>* CreateNamesIterator() const = 0;
    virtual IConstValueIterator<char const*>* CreateValuesIterator() const = 0;
};

// The writable table.
class INamedAttributes : public virtual IConstNamedAttributes
{
public:
    // Replaces the value of an existing name or inserts the pair. A null or empty name
    // changes nothing; a null value is stored as "".
    virtual void SetValue(char const* name, char const* value) = 0;
    // A null or absent name changes nothing.
    virtual void RemoveValue(char const* name) = 0;
    virtual void Clear() = 0;
};
}
