/*
 * Does for functions of one variable what its binary counterpart does for two: it binds 27 library
 * functions to class identifiers, emits their wrapper classes and registers them with the object
 * factory under the IFunction interface. It also holds the shared instances, one for each
 * specialisation, which users such as HeldMembers::SetDefault borrow in place of allocating.
 * Registration at load and the first GetInstance call are independent, as neither uses the other.
 */
#include "Vela/Math/TFunction.h"

#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"

namespace Vela::Math
{
namespace
{
namespace FL = FunctionsLibrary;
namespace ClassGuid = Runtime::ClassGuid;

// The class identifier of each member.
template <double (*Function)(double)>
constexpr char const* kClassGUID = nullptr;
// The template parameter is a pointer to a function of one double, so a two-variable function
// cannot be entered here by mistake. As the primary template holds null, a function that is
// missing from these specialisations shows up only as a null identifier, not as a compile error.
template <>
constexpr char const* kClassGUID<&FL::Identity> = ClassGuid::TFunctionIdentity;
template <>
constexpr char const* kClassGUID<&FL::Negate> = ClassGuid::TFunctionNegate;
template <>
constexpr char const* kClassGUID<&FL::Square> = ClassGuid::TFunctionSquare;
template <>
constexpr char const* kClassGUID<&FL::SquareRoot> = ClassGuid::TFunctionSquareRoot;
template <>
constexpr char const* kClassGUID<&FL::Exp> = ClassGuid::TFunctionExp;
template <>
constexpr char const* kClassGUID<&FL::Log> = ClassGuid::TFunctionLog;
// The four strengths of each curve are separate functions and so separate classes. The strength is
// not stored as state: the identifier alone tells NormExp from NormExp1.
template <>
constexpr char const* kClassGUID<&FL::NormExp> = ClassGuid::TFunctionNormExp;
template <>
constexpr char const* kClassGUID<&FL::NormLog> = ClassGuid::TFunctionNormLog;
template <>
constexpr char const* kClassGUID<&FL::NormExp1> = ClassGuid::TFunctionNormExp1;
template <>
constexpr char const* kClassGUID<&FL::NormLog1> = ClassGuid::TFunctionNormLog1;
template <>
constexpr char const* kClassGUID<&FL::NormExp2> = ClassGuid::TFunctionNormExp2;
template <>
constexpr char const* kClassGUID<&FL::NormLog2> = ClassGuid::TFunctionNormLog2;
template <>
constexpr char const* kClassGUID<&FL::NormExp3> = ClassGuid::TFunctionNormExp3;
template <>
constexpr char const* kClassGUID<&FL::NormLog3> = ClassGuid::TFunctionNormLog3;
template <>
constexpr char const* kClassGUID<&FL::TodB> = ClassGuid::TFunctionTodB;
template <>
constexpr char const* kClassGUID<&FL::FromdB> = ClassGuid::TFunctionFromdB;
template <>
constexpr char const* kClassGUID<&FL::Not> = ClassGuid::TFunctionNot;
template <>
constexpr char const* kClassGUID<&FL::Cos> = ClassGuid::TFunctionCos;
template <>
constexpr char const* kClassGUID<&FL::Sin> = ClassGuid::TFunctionSin;
template <>
constexpr char const* kClassGUID<&FL::Tan> = ClassGuid::TFunctionTan;
template <>
constexpr char const* kClassGUID<&FL::Cosh> = ClassGuid::TFunctionCosh;
template <>
constexpr char const* kClassGUID<&FL::Sinh> = ClassGuid::TFunctionSinh;
template <>
constexpr char const* kClassGUID<&FL::Tanh> = ClassGuid::TFunctionTanh;
template <>
constexpr char const* kClassGUID<&FL::Floor> = ClassGuid::TFunctionFloor;
template <>
constexpr char const* kClassGUID<&FL::Ceil> = ClassGuid::TFunctionCeil;
template <>
constexpr char const* kClassGUID<&FL::Round> = ClassGuid::TFunctionRound;
template <>
constexpr char const* kClassGUID<&FL::Abs> = ClassGuid::TFunctionAbs;
}

// Defined out of line, with the instantiations declared extern in the header, so the static object
// below is emitted with this unit's code and callers elsewhere reach it by a call.
template <double (*Function)(double)>
IFunction* TFunction<Function>::GetInstance()
{
    // A function-local static is built at the first call, so another static initialiser can ask
    // for it during loading, whatever the order of the units. Concurrent first calls wait for one
    // construction. A specialisation that is never asked for builds none.
    static TFunction instance;
    // Static storage: the pointer must never be deleted, and a borrower must not use it after the
    // library unloads.
    return &instance;
}

// The answer depends on the class alone, so the shared instance and its clones report the same
// identifier.
template <double (*Function)(double)>
char const* TFunction<Function>::GetClassGUID() const
{
    return kClassGUID<Function>;
}

// These must come after the definitions of GetInstance and GetClassGUID, or those members would
// not be emitted and their callers would fail to link. The order of the lines has no effect at run
// time; the order of registration comes from the list at the end.
template class TFunction<&FL::Identity>;
template class TFunction<&FL::Negate>;
template class TFunction<&FL::Square>;
template class TFunction<&FL::SquareRoot>;
template class TFunction<&FL::Exp>;
template class TFunction<&FL::Log>;
template class TFunction<&FL::NormExp>;
template class TFunction<&FL::NormLog>;
template class TFunction<&FL::NormExp1>;
template class TFunction<&FL::NormLog1>;
template class TFunction<&FL::NormExp2>;
template class TFunction<&FL::NormLog2>;
template class TFunction<&FL::NormExp3>;
template class TFunction<&FL::NormLog3>;
template class TFunction<&FL::TodB>;
template class TFunction<&FL::FromdB>;
template class TFunction<&FL::Not>;
template class TFunction<&FL::Cos>;
template class TFunction<&FL::Sin>;
template class TFunction<&FL::Tan>;
template class TFunction<&FL::Cosh>;
template class TFunction<&FL::Sinh>;
template class TFunction<&FL::Tanh>;
template class TFunction<&FL::Floor>;
template class TFunction<&FL::Ceil>;
template class TFunction<&FL::Round>;
template class TFunction<&FL::Abs>;

namespace
{
// Registers the members in the order given: a braced list runs its elements in order.
template <double (*... Functions)(double)>
bool RegisterMembers()
{
    // The pack expands to one call for each function, with identifier and class taken from the
    // same pack element, so they cannot be paired wrongly. The interface identifier is the one
    // HeldMembers gives its IFunction reader.
    bool const results[] = {Runtime::RegisterClass<TFunction<Functions>, IFunction>(
        kClassGUID<Functions>, Runtime::InterfaceGuid::IFunction)...};
    // Only the combined answer is kept: false says that at least one registration failed, not
    // which. By now the remaining calls have been made too.
    for (bool const result : results)
    {
        if (!result)
            return false;
    }
    return true;
}

// Runs while the library loads; the library must be linked whole for this to stay.
[[maybe_unused]] bool const registered =
    RegisterMembers<&FL::Identity, &FL::Negate, &FL::Square, &FL::SquareRoot, &FL::Exp, &FL::Log, &FL::NormExp,
                    &FL::NormLog, &FL::NormExp1, &FL::NormLog1, &FL::NormExp2, &FL::NormLog2, &FL::NormExp3,
                    &FL::NormLog3, &FL::TodB, &FL::FromdB, &FL::Not, &FL::Cos, &FL::Sin, &FL::Tan, &FL::Cosh, &FL::Sinh,
                    &FL::Tanh, &FL::Floor, &FL::Ceil, &FL::Round, &FL::Abs>();
}
}
