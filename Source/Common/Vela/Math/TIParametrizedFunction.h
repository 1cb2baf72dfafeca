#pragma once

#include "Vela/Core/Containers/IConstValueIterator.h"
#include "Vela/Math/IBinaryFunction.h"
#include "Vela/Math/IFunction.h"

#include <memory>

namespace Vela::Math
{
// A math object built from a formula whose names are parameters that the caller sets:
// names used as values are constant parameters, names called with one argument function
// parameters, names called with two arguments binary-function parameters. The skin model
// binds each name to the model object of that identifier.
// Thread: none of it takes a lock; setting parameters while another thread evaluates the
// function, or listing names while they change, needs the caller's synchronisation.
//
// Kind: IConstant, IFunction or IBinaryFunction.
template <class Kind>
class TIParametrizedFunction
{
public:
    // The built object, or null before it is built.
    virtual Kind const* GetFunction() const = 0;
    // Gives every place of name used as a value the value; false for a null or unknown name.
    virtual bool SetConstantParameter(char const* name, double value) = 0;
    // Binds every one-argument call of name to one clone of function, which the caller
    // keeps; false for a null or unknown name or a null function.
    virtual bool SetFunctionParameter(char const* name, IFunction const* function) = 0;
    // As SetFunctionParameter, for the two-argument calls of name.
    virtual bool SetBinaryFunctionParameter(char const* name, IBinaryFunction const* function) = 0;
    // New iterators over the names of each kind, in no set order, starting before the first
    // name; a name's text lives as long as this object.
    virtual std::unique_ptr<Containers::IConstValueIterator<char const*>> GetConstantParameterNames() const = 0;
    virtual std::unique_ptr<Containers::IConstValueIterator<char const*>> GetFunctionParameterNames() const = 0;
    virtual std::unique_ptr<Containers::IConstValueIterator<char const*>> GetBinaryFunctionParameterNames() const = 0;
    virtual ~TIParametrizedFunction() = default;
};
}
