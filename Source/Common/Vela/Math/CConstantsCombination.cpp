/*
 * Reads two constants and passes their values to a function of two arguments, whose result is the
 * value of the whole. The value is computed afresh on each call, so setting a new number in a held
 * constant takes effect at once.
 */
#include "Vela/Math/CConstantsCombination.h"

#include "Vela/Math/CConstant.h"
#include "Vela/Math/TBinaryFunction.h"
#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"

namespace Vela::Math
{
// The constants are newly made and must be owned, and one flag covers all three members, so the
// Average is a clone and not the shared instance.
CConstantsCombination::CConstantsCombination()
    : TNFunctionsCombination(new CConstant(0.0), new CConstant(0.0),
                             TBinaryFunction<&FunctionsLibrary::Average>::GetInstance()->Clone(), 1)
{
}

CConstantsCombination::CConstantsCombination(IConstant* func1, IConstant* func2, IBinaryFunction* combineFunction,
                                             int ownership)
    : TNFunctionsCombination(func1, func2, combineFunction, ownership)
{
}

char const* CConstantsCombination::GetClassGUID() const
{
    return Runtime::ClassGuid::CConstantsCombination;
}

double CConstantsCombination::GetValue() const
{
    // With constants 6 and 2 and a division as the combining function, the value is 3; func1 is
    // the first argument.
    double const a = m_Func1->GetValue();
    double const b = m_Func2->GetValue();
    return m_CombineFunction->Evaluate(a, b);
}

IConstant* CConstantsCombination::Clone() const
{
    return new CConstantsCombination(m_Func1->Clone(), m_Func2->Clone(), m_CombineFunction->Clone(), 1);
}

IConstant* CConstantsCombination::CreateDefaultFunction() const
{
    // The caller receives a fresh object and is responsible for it.
    return new CConstant(0.0);
}

namespace
{
// Runs while the library loads; the library must be linked whole for this to stay.
[[maybe_unused]] bool const registered = Runtime::RegisterClass<CConstantsCombination, IConstant>(
    Runtime::ClassGuid::CConstantsCombination, Runtime::InterfaceGuid::IConstant);
}
}
