#pragma once

#include "Vela/Core/TOwnership.h"

namespace Vela::Core
{
// A TOwnership whose copies own a clone of the source's object, so held values can live in
// copyable descriptions. Object provides Clone() returning a new copy of itself.
template <class Object>
class TOwnershipWithClone : public TOwnership<Object>
{
public:
    explicit TOwnershipWithClone(Object* pointer = nullptr, bool owned = true)
        : TOwnership<Object>(pointer, owned)
    {
    }

    TOwnershipWithClone(TOwnershipWithClone const& other)
        : TOwnership<Object>(CloneOf(other), true)
    {
    }

    TOwnershipWithClone& operator=(TOwnershipWithClone const& other)
    {
        if (this != &other)
            this->Set(CloneOf(other), true);
        return *this;
    }

private:
    static Object* CloneOf(TOwnershipWithClone const& other)
    {
        Object* source = other.GetPointer();
        return source != nullptr ? source->Clone() : nullptr;
    }
};
}
