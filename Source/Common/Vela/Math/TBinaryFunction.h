#pragma once

#include "Vela/Math/CStatelessSerializable.h"
#include "Vela/Math/FunctionsLibrary.h"
#include "Vela/Math/IBinaryFunction.h"

namespace Vela::Math
{
// Module and Distance have no shared instance: their users make their own. Inline, so that
// every unit's copy of a specialisation is one symbol (clang gives each a definition).
template <double (*Function)(double, double)>
inline constexpr bool kHasSharedBinaryInstance = true;
template <>
inline constexpr bool kHasSharedBinaryInstance<&FunctionsLibrary::Module> = false;
template <>
inline constexpr bool kHasSharedBinaryInstance<&FunctionsLibrary::Distance> = false;

// One function of (x, y) of the library as a math object. Function is one of the 21
// functions of two variables in FunctionsLibrary; each has its own class identifier.
// Thread: any. Instances are immutable; evaluating allocates nothing.
template <double (*Function)(double, double)>
class TBinaryFunction : public IBinaryFunction, public CStatelessSerializable
{
public:
    static constexpr bool kHasSharedInstance = kHasSharedBinaryInstance<Function>;

    // The shared instance, built on first use (thread-safe) and destroyed when the
    // library unloads. Users never delete it; they borrow it or Clone it.
    // A member template, so that instantiating the whole class for Module or Distance
    // does not instantiate it.
    template <class Self = TBinaryFunction>
    static IBinaryFunction* GetInstance()
    {
        static_assert(Self::kHasSharedInstance, "this function has no shared instance");
        static Self instance;
        return &instance;
    }

    TBinaryFunction() = default;

    char const* GetClassGUID() const override;
    double Evaluate(double x, double y) const override { return Function(x, y); }
    // A new instance, never the shared one.
    IBinaryFunction* Clone() const override { return new TBinaryFunction(); }
};

// The members; TBinaryFunction.cpp instantiates and registers them.
extern template class TBinaryFunction<&FunctionsLibrary::Average>;
extern template class TBinaryFunction<&FunctionsLibrary::Max>;
extern template class TBinaryFunction<&FunctionsLibrary::Min>;
extern template class TBinaryFunction<&FunctionsLibrary::Sum>;
extern template class TBinaryFunction<&FunctionsLibrary::Difference>;
extern template class TBinaryFunction<&FunctionsLibrary::Product>;
extern template class TBinaryFunction<&FunctionsLibrary::Power>;
extern template class TBinaryFunction<&FunctionsLibrary::Division>;
extern template class TBinaryFunction<&FunctionsLibrary::Module>;
extern template class TBinaryFunction<&FunctionsLibrary::Distance>;
extern template class TBinaryFunction<&FunctionsLibrary::Equality>;
extern template class TBinaryFunction<&FunctionsLibrary::NotEqual>;
extern template class TBinaryFunction<&FunctionsLibrary::LowerThan>;
extern template class TBinaryFunction<&FunctionsLibrary::LowerThanEqual>;
extern template class TBinaryFunction<&FunctionsLibrary::GreaterThan>;
extern template class TBinaryFunction<&FunctionsLibrary::GreaterThanEqual>;
extern template class TBinaryFunction<&FunctionsLibrary::And>;
extern template class TBinaryFunction<&FunctionsLibrary::Or>;
extern template class TBinaryFunction<&FunctionsLibrary::Modulo>;
extern template class TBinaryFunction<&FunctionsLibrary::X>;
extern template class TBinaryFunction<&FunctionsLibrary::Y>;
}
