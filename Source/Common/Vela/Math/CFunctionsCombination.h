#pragma once

#include "Vela/Math/TNFunctionsCombination.h"

namespace Vela::Math
{
// A function of x combining two functions of x: combine(func1(x), func2(x)).
// Thread: as TNFunctionsCombination.
class CFunctionsCombination : public TNFunctionsCombination<IFunction>
{
public:
    // The factory's: the shared Identity twice, combined by the shared Average, all borrowed.
    CFunctionsCombination();
    // All three non-null; owned when ownership is 1.
    CFunctionsCombination(IFunction* func1, IFunction* func2, IBinaryFunction* combineFunction, int ownership);

    char const* GetClassGUID() const override;
    double Evaluate(double x) const override;
    // Owns clones of the three members.
    IFunction* Clone() const override;
    // A new Identity.
    IFunction* CreateDefaultFunction() const override;
};
}
