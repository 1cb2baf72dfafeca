#pragma once

#include "Vela/Math/CStatelessSerializable.h"
#include "Vela/Math/FunctionsLibrary.h"
#include "Vela/Math/IFunction.h"

namespace Vela::Math
{
// One function of the library as a math object of x. Function is one of the 27
// functions of one variable in FunctionsLibrary; each has its own class identifier.
// Thread: any. Instances are immutable; evaluating allocates nothing.
template <double (*Function)(double)>
class TFunction : public virtual IFunction, public CStatelessSerializable
{
public:
    // The shared instance, built on first use (thread-safe) and destroyed when the
    // library unloads. Users borrow it, or Clone it when they must own a function.
    static IFunction* GetInstance();

    TFunction() = default;

    char const* GetClassGUID() const override;
    double Evaluate(double x) const override { return Function(x); }
    // A new instance, never the shared one.
    IFunction* Clone() const override { return new TFunction(); }
};

// The members, in the library's order; TFunction.cpp instantiates and registers them.
extern template class TFunction<&FunctionsLibrary::Identity>;
extern template class TFunction<&FunctionsLibrary::Negate>;
extern template class TFunction<&FunctionsLibrary::Square>;
extern template class TFunction<&FunctionsLibrary::SquareRoot>;
extern template class TFunction<&FunctionsLibrary::Exp>;
extern template class TFunction<&FunctionsLibrary::Log>;
extern template class TFunction<&FunctionsLibrary::NormExp>;
extern template class TFunction<&FunctionsLibrary::NormLog>;
extern template class TFunction<&FunctionsLibrary::NormExp1>;
extern template class TFunction<&FunctionsLibrary::NormLog1>;
extern template class TFunction<&FunctionsLibrary::NormExp2>;
extern template class TFunction<&FunctionsLibrary::NormLog2>;
extern template class TFunction<&FunctionsLibrary::NormExp3>;
extern template class TFunction<&FunctionsLibrary::NormLog3>;
extern template class TFunction<&FunctionsLibrary::TodB>;
extern template class TFunction<&FunctionsLibrary::FromdB>;
extern template class TFunction<&FunctionsLibrary::Not>;
extern template class TFunction<&FunctionsLibrary::Cos>;
extern template class TFunction<&FunctionsLibrary::Sin>;
extern template class TFunction<&FunctionsLibrary::Tan>;
extern template class TFunction<&FunctionsLibrary::Cosh>;
extern template class TFunction<&FunctionsLibrary::Sinh>;
extern template class TFunction<&FunctionsLibrary::Tanh>;
extern template class TFunction<&FunctionsLibrary::Floor>;
extern template class TFunction<&FunctionsLibrary::Ceil>;
extern template class TFunction<&FunctionsLibrary::Round>;
extern template class TFunction<&FunctionsLibrary::Abs>;
}
