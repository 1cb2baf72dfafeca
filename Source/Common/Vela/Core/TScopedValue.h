#pragma once

#include <utility>

namespace Vela::Core
{
// Sets a variable for the length of the block it lives in and gives it back its previous value
// on every way out, early returns included: the re-entrancy flags ("already updating") of
// objects whose notifications can loop back into them. Value: copyable and assignable.
// Thread: the variable's owner.
template <class Value>
class TScopedValue
{
public:
    TScopedValue(Value& variable, Value value)
        : m_Variable(variable)
        , m_Previous(std::exchange(variable, std::move(value)))
    {
    }

    ~TScopedValue() { m_Variable = std::move(m_Previous); }

    TScopedValue(TScopedValue const&) = delete;
    TScopedValue& operator=(TScopedValue const&) = delete;

private:
    Value& m_Variable;
    Value m_Previous;
};
}
