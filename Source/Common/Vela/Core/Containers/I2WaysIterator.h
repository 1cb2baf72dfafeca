#pragma once

#include "Vela/Core/Containers/IIterator.h"

namespace Vela::Containers
{
// A walk that also runs backwards: from the last element towards the first.
// Element: the interface of the elements handed out by reference.
template <typename Element>
class I2WaysIterator : public virtual IIterator<Element>
{
public:
    // To the last element, or to the end when there is none.
    virtual void Last() = 0;
    // To the element before, or to the end from the first; at the end it does nothing.
    virtual void Previous() = 0;
};
}
