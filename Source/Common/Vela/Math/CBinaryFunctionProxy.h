#pragma once

#include "Vela/Math/TNFunctionProxy.h"

namespace Vela::Math
{
// A function of x and y through the function it holds; unbound, the shared Average.
// Thread: as TNFunctionProxy.
class CBinaryFunctionProxy : public TNFunctionProxy<IBinaryFunction>
{
public:
    // The factory makes it unbound.
    CBinaryFunctionProxy() = default;
    // A null function leaves it unbound; otherwise it holds the function, owned when
    // ownership is 1.
    CBinaryFunctionProxy(IBinaryFunction const* function, int ownership);

    char const* GetClassGUID() const override;
    double Evaluate(double x, double y) const override;
    // Owns a clone of the held function, also of a borrowed shared one.
    IBinaryFunction* Clone() const override;

private:
    CBinaryFunctionProxy(CBinaryFunctionProxy const& other) = default;
};
}
