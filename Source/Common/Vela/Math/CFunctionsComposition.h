#pragma once

#include "Vela/Math/TNFunctionsAggregate.h"

namespace Vela::Math
{
// The chain fn(... f2(f1(x))): its entries applied one after the other in list order, null
// entries skipped; an empty chain is the identity. What a formula makes of a function call
// on a function of x.
// Thread: as TNFunctionsAggregate; evaluating allocates nothing and takes no lock.
class CFunctionsComposition : public TNFunctionsAggregate<IFunction>
{
public:
    // The factory's: empty, not owning.
    CFunctionsComposition();
    CFunctionsComposition(int count, std::int32_t ownership);

    char const* GetClassGUID() const override;
    double Evaluate(double x) const override;
    IFunction* Clone() const override;
    TNFunctionsAggregate* CloneAggregate() const override;

private:
    CFunctionsComposition(CFunctionsComposition const& other) = default;
};
}
