#pragma once

#include "Vela/Core/IDestroy.h"

namespace Vela::Core
{
// A type-erased holder: hands out the object it holds to a reader that knows its type from
// elsewhere (a member registered under an interface identifier, for instance).
class IVoid : public IDestroy
{
public:
    // Null when the holder is empty, and also when it holds a read-only object, which has
    // no writable face.
    virtual void* Get() = 0;
    virtual void const* GetConst() const = 0;
};
}
