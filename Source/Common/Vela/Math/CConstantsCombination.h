#pragma once

#include "Vela/Math/TNFunctionsCombination.h"

namespace Vela::Math
{
// A constant combining two constants: combine(func1, func2).
// Thread: as TNFunctionsCombination.
class CConstantsCombination : public TNFunctionsCombination<IConstant>
{
public:
    // The factory's: two owned constants 0 combined by an owned Average.
    CConstantsCombination();
    // All three non-null; owned when ownership is 1.
    CConstantsCombination(IConstant* func1, IConstant* func2, IBinaryFunction* combineFunction, int ownership);

    char const* GetClassGUID() const override;
    double GetValue() const override;
    // Owns clones of the three members.
    IConstant* Clone() const override;
    // A new constant 0.
    IConstant* CreateDefaultFunction() const override;
};
}
