#pragma once

#include "Vela/Core/Containers/IConstCount.h"

namespace Vela::Containers
{
// Read-only indexed view of Item objects. GetAt checks nothing: the caller keeps
// the index in [0, GetCount()).
template <typename Item>
class IConstVector : public virtual IConstCount
{
public:
    virtual Item const& GetAt(int index) const = 0;
};

// Writable indexed view of Item objects; the index is not checked either.
template <typename Item>
class IVector : public virtual IConstVector<Item>
{
public:
    using IConstVector<Item>::GetAt;
    virtual Item& GetAt(int index) = 0;
};
}
