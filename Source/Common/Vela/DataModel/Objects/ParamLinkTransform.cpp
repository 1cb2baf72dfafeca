/*
 * Carries a value from one parameter's range into another's through a function, with or without
 * normalising.
 */
#include "Vela/DataModel/Objects/ParamLinkTransform.h"

#include "Vela/Math/FunctionsLibrary.h"

namespace Vela::DataModel::Objects
{
double TransformParamValue(double x, Math::IFunction const& function, IConstParamInfo const& from,
                           IConstParamInfo const& to, bool normalized, bool reversed)
{
    if (!normalized)
    {
        double const y = function.Evaluate(x);
        return reversed ? to.GetMin() + (to.GetMax() - y) : y;
    }
    double y = function.Evaluate(Math::FunctionsLibrary::Normalize(x, from.GetMin(), from.GetMax()));
    if (reversed)
        y = 1.0 - y;
    // The negated test also catches NaN, which fails every comparison; y < 0.0 would let it
    // through to Denormalize.
    if (!(y >= 0.0))
        y = 0.0;
    else if (y > 1.0)
        y = 1.0;
    return Math::FunctionsLibrary::Denormalize(y, to.GetMin(), to.GetMax());
}
}
