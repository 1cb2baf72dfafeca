#pragma once

#include "Vela/Math/TNFunctionsCombination.h"

namespace Vela::Math
{
// A function of x and y combining two: combine(func1(x, y), func2(x, y)).
// Thread: as TNFunctionsCombination.
class CBinaryFunctionsCombination : public TNFunctionsCombination<IBinaryFunction>
{
public:
    // The factory's: the shared Average three times, borrowed.
    CBinaryFunctionsCombination();
    // All three non-null; owned when ownership is 1.
    CBinaryFunctionsCombination(IBinaryFunction* func1, IBinaryFunction* func2, IBinaryFunction* combineFunction,
                                int ownership);

    char const* GetClassGUID() const override;
    double Evaluate(double x, double y) const override;
    // Owns clones of the three members.
    IBinaryFunction* Clone() const override;
    // A new Average.
    IBinaryFunction* CreateDefaultFunction() const override;
};
}
