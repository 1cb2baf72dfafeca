/*
 * Ties 21 two-variable library functions to their class identifiers, emits the code of their
 * wrapper classes and registers them with the object factory. The function pointer is the key
 * throughout: it selects the identifier, the class and the registration. GetClassGUID reports the
 * same constant under which the class was registered, so an object's identifier and its factory
 * entry cannot drift apart. The order matters: identifiers first, then the member definition, then
 * the instantiations, and the registration last.
 */
#include "Vela/Math/TBinaryFunction.h"

#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"

namespace Vela::Math
{
namespace
{
namespace FL = FunctionsLibrary;
namespace ClassGuid = Runtime::ClassGuid;

// The class identifier of each member.
template <double (*Function)(double, double)>
constexpr char const* kClassGUID = nullptr;
// A specialisation has to be declared before the first use that would instantiate the primary
// template for the same function. A function without one would still compile, but with a null
// identifier.
template <>
constexpr char const* kClassGUID<&FL::Average> = ClassGuid::TBinaryFunctionAverage;
template <>
constexpr char const* kClassGUID<&FL::Max> = ClassGuid::TBinaryFunctionMax;
template <>
constexpr char const* kClassGUID<&FL::Min> = ClassGuid::TBinaryFunctionMin;
// Other wrappers of the same function need identifiers of their own: TFunctionsOperation also has
// a class for Sum. The unnamed namespace keeps the two tables of the same name apart.
template <>
constexpr char const* kClassGUID<&FL::Sum> = ClassGuid::TBinaryFunctionSum;
template <>
constexpr char const* kClassGUID<&FL::Difference> = ClassGuid::TBinaryFunctionDifference;
template <>
constexpr char const* kClassGUID<&FL::Product> = ClassGuid::TBinaryFunctionProduct;
template <>
constexpr char const* kClassGUID<&FL::Power> = ClassGuid::TBinaryFunctionPower;
template <>
constexpr char const* kClassGUID<&FL::Division> = ClassGuid::TBinaryFunctionDivision;
template <>
constexpr char const* kClassGUID<&FL::Module> = ClassGuid::TBinaryFunctionModule;
template <>
constexpr char const* kClassGUID<&FL::Distance> = ClassGuid::TBinaryFunctionDistance;
template <>
constexpr char const* kClassGUID<&FL::Equality> = ClassGuid::TBinaryFunctionEquality;
template <>
constexpr char const* kClassGUID<&FL::NotEqual> = ClassGuid::TBinaryFunctionNotEqual;
template <>
constexpr char const* kClassGUID<&FL::LowerThan> = ClassGuid::TBinaryFunctionLowerThan;
template <>
constexpr char const* kClassGUID<&FL::LowerThanEqual> = ClassGuid::TBinaryFunctionLowerThanEqual;
template <>
constexpr char const* kClassGUID<&FL::GreaterThan> = ClassGuid::TBinaryFunctionGreaterThan;
template <>
constexpr char const* kClassGUID<&FL::GreaterThanEqual> = ClassGuid::TBinaryFunctionGreaterThanEqual;
template <>
constexpr char const* kClassGUID<&FL::And> = ClassGuid::TBinaryFunctionAnd;
template <>
constexpr char const* kClassGUID<&FL::Or> = ClassGuid::TBinaryFunctionOr;
template <>
constexpr char const* kClassGUID<&FL::Modulo> = ClassGuid::TBinaryFunctionModulo;
template <>
constexpr char const* kClassGUID<&FL::X> = ClassGuid::TBinaryFunctionX;
template <>
constexpr char const* kClassGUID<&FL::Y> = ClassGuid::TBinaryFunctionY;
}

// Defined here and not in the header, because the identifier table is visible only in this
// translation unit.
template <double (*Function)(double, double)>
char const* TBinaryFunction<Function>::GetClassGUID() const
{
    return kClassGUID<Function>;
}

// The header declares these instantiations extern, so other units rely on the definitions emitted
// here. They must follow the definition of GetClassGUID, since an explicit instantiation covers
// only members already defined at that point. A new function needs its identifier, a line here, an
// extern line in the header and a place in the registration list.
template class TBinaryFunction<&FL::Average>;
template class TBinaryFunction<&FL::Max>;
template class TBinaryFunction<&FL::Min>;
template class TBinaryFunction<&FL::Sum>;
template class TBinaryFunction<&FL::Difference>;
template class TBinaryFunction<&FL::Product>;
template class TBinaryFunction<&FL::Power>;
template class TBinaryFunction<&FL::Division>;
template class TBinaryFunction<&FL::Module>;
template class TBinaryFunction<&FL::Distance>;
template class TBinaryFunction<&FL::Equality>;
template class TBinaryFunction<&FL::NotEqual>;
template class TBinaryFunction<&FL::LowerThan>;
template class TBinaryFunction<&FL::LowerThanEqual>;
template class TBinaryFunction<&FL::GreaterThan>;
template class TBinaryFunction<&FL::GreaterThanEqual>;
template class TBinaryFunction<&FL::And>;
template class TBinaryFunction<&FL::Or>;
template class TBinaryFunction<&FL::Modulo>;
template class TBinaryFunction<&FL::X>;
template class TBinaryFunction<&FL::Y>;

namespace
{
// Registers the members in the order given: a braced list runs its elements in order.
template <double (*... Functions)(double, double)>
bool RegisterMembers()
{
    // The array is filled completely before any result is looked at, so one failure does not keep
    // later classes from being registered. If the third call fails, the other 18 still run and the
    // answer is false. The identifiers are compile-time constants and therefore ready however
    // early in loading this runs.
    bool const results[] = {Runtime::RegisterClass<TBinaryFunction<Functions>, IBinaryFunction>(
        kClassGUID<Functions>, Runtime::InterfaceGuid::IBinaryFunction)...};
    for (bool const result : results)
    {
        if (!result)
            return false;
    }
    return true;
}

// Runs while the library loads; the library must be linked whole for this to stay.
[[maybe_unused]] bool const registered =
    RegisterMembers<&FL::Average, &FL::Max, &FL::Min, &FL::Sum, &FL::Difference, &FL::Product, &FL::Power,
                    &FL::Division, &FL::Module, &FL::Distance, &FL::Equality, &FL::NotEqual, &FL::LowerThan,
                    &FL::LowerThanEqual, &FL::GreaterThan, &FL::GreaterThanEqual, &FL::And, &FL::Or, &FL::Modulo,
                    &FL::X, &FL::Y>();
}
}
