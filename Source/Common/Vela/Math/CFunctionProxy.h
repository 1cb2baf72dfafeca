#pragma once

#include "Vela/Math/TNFunctionProxy.h"

namespace Vela::Math
{
// A function of x through the function it holds; unbound, the shared Identity.
// Thread: as TNFunctionProxy.
class CFunctionProxy : public TNFunctionProxy<IFunction>
{
public:
    // The factory makes it unbound.
    CFunctionProxy() = default;
    // A null function leaves it unbound; otherwise it holds the function, owned when
    // ownership is 1.
    CFunctionProxy(IFunction const* function, int ownership);

    char const* GetClassGUID() const override;
    double Evaluate(double x) const override;
    // Owns a clone of the held function, also of a borrowed shared one.
    IFunction* Clone() const override;

private:
    CFunctionProxy(CFunctionProxy const& other) = default;
};
}
