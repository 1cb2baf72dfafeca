/*
 * Evaluates two functions at the same point and feeds both results to a third, which makes the
 * final value. The base class holds the three pointers, and the constructors here decide whether
 * it owns them. Default members are shared instances and borrowed, while clones are fresh objects
 * and owned.
 */
#include "Vela/Math/CBinaryFunctionsCombination.h"

#include "Vela/Math/TBinaryFunction.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"

namespace Vela::Math
{
// The 0 matters: owning would have this object delete instances that others share, and the same
// one three times over.
CBinaryFunctionsCombination::CBinaryFunctionsCombination()
    : TNFunctionsCombination(TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(),
                             TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(),
                             TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(), 0)
{
}

CBinaryFunctionsCombination::CBinaryFunctionsCombination(IBinaryFunction* func1, IBinaryFunction* func2,
                                                         IBinaryFunction* combineFunction, int ownership)
    : TNFunctionsCombination(func1, func2, combineFunction, ownership)
{
}

char const* CBinaryFunctionsCombination::GetClassGUID() const
{
    return Runtime::ClassGuid::CBinaryFunctionsCombination;
}

double CBinaryFunctionsCombination::Evaluate(double x, double y) const
{
    // The order counts when the combining function is not symmetric: with a subtraction, 5 and 3
    // give 2, but swapped they give -2.
    double const a = m_Func1->Evaluate(x, y);
    double const b = m_Func2->Evaluate(x, y);
    return m_CombineFunction->Evaluate(a, b);
}

IBinaryFunction* CBinaryFunctionsCombination::Clone() const
{
    // The 1 hands the three fresh clones to the new object, since nobody else holds them.
    return new CBinaryFunctionsCombination(m_Func1->Clone(), m_Func2->Clone(), m_CombineFunction->Clone(), 1);
}

IBinaryFunction* CBinaryFunctionsCombination::CreateDefaultFunction() const
{
    // Cloned because the shared instance itself must not pass to an owner that would delete it.
    return TBinaryFunction<&FunctionsLibrary::Average>::GetInstance()->Clone();
}

namespace
{
// Runs while the library loads; the library must be linked whole for this to stay.
[[maybe_unused]] bool const registered = Runtime::RegisterClass<CBinaryFunctionsCombination, IBinaryFunction>(
    Runtime::ClassGuid::CBinaryFunctionsCombination, Runtime::InterfaceGuid::IBinaryFunction);
}
}
