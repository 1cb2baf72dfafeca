#pragma once

#include "Vela/Core/IDestroy.h"

#include <utility>

namespace Vela::Core
{
// Contains one Held object by value, built from the holder's constructor arguments and
// destroyed with it: hands a whole object to an owner that only knows IDestroy, or, as a
// base, makes the object exist before the bases that follow it. Instance tells two holders
// of the same type apart when one class derives from both.
template <class Held, int Instance>
class THolder : public IDestroy
{
public:
    template <class... Arguments>
    explicit THolder(Arguments&&... arguments)
        : m_Held(std::forward<Arguments>(arguments)...)
    {
    }

    Held* Get() { return &m_Held; }

    Held const* Get() const { return &m_Held; }

private:
    Held m_Held;
};
}
