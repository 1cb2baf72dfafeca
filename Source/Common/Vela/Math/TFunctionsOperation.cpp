/*
 * Evaluates a list of functions at one x and combines their values from left to right with a
 * library operation fixed at compile time. The list and its ownership live in the
 * TNFunctionsAggregate base; what is added here is the fold, the identity and the cloning. The
 * four classes are registered as plain IFunction objects.
 */
#include "Vela/Math/TFunctionsOperation.h"

#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"

namespace Vela::Math
{
namespace
{
namespace FL = FunctionsLibrary;
namespace ClassGuid = Runtime::ClassGuid;

// Keyed by the same function pointers as the TBinaryFunction classes, but with separate
// identifiers, as these objects are functions of x alone.
template <double (*Operation)(double, double)>
constexpr char const* kClassGUID = nullptr;
template <>
constexpr char const* kClassGUID<&FL::Sum> = ClassGuid::TFunctionsOperationSum;
template <>
constexpr char const* kClassGUID<&FL::Difference> = ClassGuid::TFunctionsOperationDifference;
template <>
constexpr char const* kClassGUID<&FL::Product> = ClassGuid::TFunctionsOperationProduct;
template <>
constexpr char const* kClassGUID<&FL::Division> = ClassGuid::TFunctionsOperationDivision;
}

template <double (*Operation)(double, double)>
TFunctionsOperation<Operation>::TFunctionsOperation()
    : TFunctionsOperation(0, 0)
{
}

template <double (*Operation)(double, double)>
TFunctionsOperation<Operation>::TFunctionsOperation(int count, std::int32_t ownership)
    : TNFunctionsAggregate(count, ownership)
{
}

template <double (*Operation)(double, double)>
char const* TFunctionsOperation<Operation>::GetClassGUID() const
{
    return kClassGUID<Operation>;
}

template <double (*Operation)(double, double)>
double TFunctionsOperation<Operation>::Evaluate(double x) const
{
    int const count = m_Functions.GetCount();
    // Has to come before the read of entries[0], which an empty list does not have.
    if (count == 0)
        return 0.0;
    IFunction const* const* const entries = m_Functions.GetData();
    // The first value seeds the fold instead of a neutral element, which Difference and Division
    // need: values 12, 3 and 2 give 12 / 3 / 2 = 2 under Division.
    double result = entries[0] != nullptr ? entries[0]->Evaluate(x) : 0.0;
    for (int i = 1; i < count; ++i)
    {
        // A skipped entry leaves the result as it is: under Difference, 5, null, 2 gives 3. A null
        // in first place is different, as the seed is then 0: null, 2 gives -2, and Product gives
        // 0 for finite values.
        if (entries[i] != nullptr)
            result = Operation(result, entries[i]->Evaluate(x));
    }
    return result;
}

template <double (*Operation)(double, double)>
IFunction* TFunctionsOperation<Operation>::Clone() const
{
    return CloneAggregate();
}

template <double (*Operation)(double, double)>
TNFunctionsAggregate<IFunction>* TFunctionsOperation<Operation>::CloneAggregate() const
{
    // The copy constructor is private, so copies from outside go through the clone methods. Clone
    // forwards here, which leaves one place that copies.
    return new TFunctionsOperation(*this);
}

template class TFunctionsOperation<&FL::Sum>;
template class TFunctionsOperation<&FL::Difference>;
template class TFunctionsOperation<&FL::Product>;
template class TFunctionsOperation<&FL::Division>;

namespace
{
// Registers the members in the order given: a braced list runs its elements in order.
template <double (*... Operations)(double, double)>
bool RegisterMembers()
{
    // An operation added to the list also needs its identifier and its instantiation above, and an
    // extern line in the header.
    bool const results[] = {Runtime::RegisterClass<TFunctionsOperation<Operations>, IFunction>(
        kClassGUID<Operations>, Runtime::InterfaceGuid::IFunction)...};
    for (bool const result : results)
    {
        if (!result)
            return false;
    }
    return true;
}

// Runs while the library loads; the library must be linked whole for this to stay.
[[maybe_unused]] bool const registered = RegisterMembers<&FL::Sum, &FL::Difference, &FL::Product, &FL::Division>();
}
}
