#pragma once

#include "Vela/Core/IDestroy.h"

#include <utility>

namespace Vela::Core
{
// Contains one Held object by value and hands it out by reference; native widgets list it as
// their first base so that the control or viewer it holds exists before the bases that are
// handed that object. Instance tells two holders of the same type apart in one class.
template <class Held, int Instance>
class TRefHolder : public IDestroy
{
public:
    template <class... Arguments>
    explicit TRefHolder(Arguments&&... arguments)
        : m_Held(std::forward<Arguments>(arguments)...)
    {
    }

    Held& GetHeld() { return m_Held; }

    Held const& GetHeld() const { return m_Held; }

private:
    Held m_Held;
};
}
