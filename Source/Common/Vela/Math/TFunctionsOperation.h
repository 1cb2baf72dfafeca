#pragma once

#include "Vela/Math/FunctionsLibrary.h"
#include "Vela/Math/TNFunctionsAggregate.h"

namespace Vela::Math
{
// A function of x that folds a library operation of x and y over its list from the left:
// Sum f1(x) + f2(x) + ..., Difference f1(x) - f2(x) - ..., and so on. 0 for an empty list; a
// null first entry counts as 0 and later null entries are skipped. The merged curve of the
// data model's curve-merging link is one of these.
// Thread: as TNFunctionsAggregate; evaluating allocates nothing and takes no lock.
//
// Operation: FunctionsLibrary::Sum, Difference, Product or Division (instantiated and
//            registered in TFunctionsOperation.cpp).
template <double (*Operation)(double, double)>
class TFunctionsOperation : public TNFunctionsAggregate<IFunction>
{
public:
    // The factory's: empty, not owning.
    TFunctionsOperation();
    TFunctionsOperation(int count, std::int32_t ownership);

    char const* GetClassGUID() const override;
    double Evaluate(double x) const override;
    IFunction* Clone() const override;
    TNFunctionsAggregate* CloneAggregate() const override;

private:
    TFunctionsOperation(TFunctionsOperation const& other) = default;
};

extern template class TFunctionsOperation<&FunctionsLibrary::Sum>;
extern template class TFunctionsOperation<&FunctionsLibrary::Difference>;
extern template class TFunctionsOperation<&FunctionsLibrary::Product>;
extern template class TFunctionsOperation<&FunctionsLibrary::Division>;
}
