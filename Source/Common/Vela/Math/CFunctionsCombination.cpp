/*
 * Evaluates two functions at the same x and combines their results through a function of two
 * arguments. The base class keeps the three members, and this class adds the evaluation, the
 * cloning and the default for a function member. The members need not be distinct objects as long
 * as they are borrowed, which the default constructor relies on.
 */
#include "Vela/Math/CFunctionsCombination.h"

#include "Vela/Math/TBinaryFunction.h"
#include "Vela/Math/TFunction.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"

namespace Vela::Math
{
// Passing 0 leaves the shared instances undeleted when this object goes, so building the default
// clones nothing.
CFunctionsCombination::CFunctionsCombination()
    : TNFunctionsCombination(TFunction<&FunctionsLibrary::Identity>::GetInstance(),
                             TFunction<&FunctionsLibrary::Identity>::GetInstance(),
                             TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(), 0)
{
}

CFunctionsCombination::CFunctionsCombination(IFunction* func1, IFunction* func2, IBinaryFunction* combineFunction,
                                             int ownership)
    : TNFunctionsCombination(func1, func2, combineFunction, ownership)
{
}

char const* CFunctionsCombination::GetClassGUID() const
{
    return Runtime::ClassGuid::CFunctionsCombination;
}

double CFunctionsCombination::Evaluate(double x) const
{
    // For x = 3, a doubling and a squaring function give 6 and 9, and a sum makes 15 of them.
    double const a = m_Func1->Evaluate(x);
    double const b = m_Func2->Evaluate(x);
    return m_CombineFunction->Evaluate(a, b);
}

IFunction* CFunctionsCombination::Clone() const
{
    // Each member clones itself, so nested combinations are copied through their own Clone.
    return new CFunctionsCombination(m_Func1->Clone(), m_Func2->Clone(), m_CombineFunction->Clone(), 1);
}

IFunction* CFunctionsCombination::CreateDefaultFunction() const
{
    return TFunction<&FunctionsLibrary::Identity>::GetInstance()->Clone();
}

namespace
{
// Runs while the library loads; the library must be linked whole for this to stay.
[[maybe_unused]] bool const registered = Runtime::RegisterClass<CFunctionsCombination, IFunction>(
    Runtime::ClassGuid::CFunctionsCombination, Runtime::InterfaceGuid::IFunction);
}
}
