/*
 * Runs a number through a list of functions, each taking the result of the one before, with the
 * list itself kept by the base class.
 */
#include "Vela/Math/CFunctionsComposition.h"

#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"

namespace Vela::Math
{
CFunctionsComposition::CFunctionsComposition()
    : CFunctionsComposition(0, 0)
{
}

CFunctionsComposition::CFunctionsComposition(int count, std::int32_t ownership)
    : TNFunctionsAggregate(count, ownership)
{
}

char const* CFunctionsComposition::GetClassGUID() const
{
    return Runtime::ClassGuid::CFunctionsComposition;
}

double CFunctionsComposition::Evaluate(double x) const
{
    IFunction const* const* const entries = m_Functions.GetData();
    // Starting from x makes an empty or all-null chain answer x itself.
    double value = x;
    for (int i = 0; i < m_Functions.GetCount(); ++i)
    {
        // A null entry passes the value on: for x = 3, add 1, null, double gives 4, 4, 8. Doubling
        // first would give 7.
        if (entries[i] != nullptr)
            value = entries[i]->Evaluate(value);
    }
    return value;
}

IFunction* CFunctionsComposition::Clone() const
{
    // Both clone methods share one copy path and differ just in the type they return.
    return CloneAggregate();
}

TNFunctionsAggregate<IFunction>* CFunctionsComposition::CloneAggregate() const
{
    return new CFunctionsComposition(*this);
}

namespace
{
// Runs while the library loads; the library must be linked whole for this to stay.
[[maybe_unused]] bool const registered = Runtime::RegisterClass<CFunctionsComposition, IFunction>(
    Runtime::ClassGuid::CFunctionsComposition, Runtime::InterfaceGuid::IFunction);
}
}
