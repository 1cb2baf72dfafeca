#pragma once

#include "Vela/Core/Containers/IConstIterator.h"

namespace Vela::Containers
{
// A forward walk that hands out the elements writable.
// Element: the interface of the elements handed out by reference.
template <typename Element>
class IIterator : public virtual IConstIterator<Element>
{
public:
    // Only while IsEnd is false.
    virtual Element& Get() = 0;
};
}
