/*
 * Keeps the placeholders of a built formula under their names, in one map for each kind of
 * parameter, so that values can be filled in after the build. While the formula is built, Register
 * appends raw pointers to a name's list. Later the setters find that list with FindList and write
 * a number into each placeholder, or BindProxies hands the listed proxies a clone of the given
 * function. The placeholders sit inside the tree that GetFunction returns, so a new value takes
 * effect there without a rebuild.
 */
#include "Vela/SkinEngine/TParametrizedFunction.h"

#include "Vela/Core/Containers/TStdConstValueIterator.h"

namespace Vela::SkinEngine
{
namespace
{
int const kOwning = 1;
int const kBorrowing = 0;
}

// Null until SetFunction has run. The caller must not delete the result, nor use it after this
// object is gone.
template <class Kind>
Kind const* TParametrizedFunction<Kind>::GetFunction() const
{
    return m_Function.get();
}

template <class Kind>
bool TParametrizedFunction<Kind>::SetConstantParameter(char const* name, double value)
{
    // Each use of a name has its own placeholder. For "a*a+b", setting a to 3 writes two
    // placeholders and leaves b as it was.
    std::vector<CConstantParameter*> const* const list = FindList(m_ConstantParameters, name);
    if (list == nullptr)
        return false;
    for (CConstantParameter* placeholder : *list)
        placeholder->SetValue(value);
    return true;
}

template <class Kind>
bool TParametrizedFunction<Kind>::SetFunctionParameter(char const* name, Math::IFunction const* function)
{
    // The three maps are separate: a name used only as in "f(x)" is found here but not by
    // SetConstantParameter.
    return BindProxies(m_FunctionParameters, name, function);
}

template <class Kind>
bool TParametrizedFunction<Kind>::SetBinaryFunctionParameter(char const* name, Math::IBinaryFunction const* function)
{
    return BindProxies(m_BinaryFunctionParameters, name, function);
}

template <class Kind>
std::unique_ptr<Containers::IConstValueIterator<char const*>> TParametrizedFunction<Kind>::GetConstantParameterNames()
    const
{
    // A name comes up once however often the formula uses it, in the unspecified order of a hash
    // map.
    return CreateNamesIterator(m_ConstantParameters);
}

template <class Kind>
std::unique_ptr<Containers::IConstValueIterator<char const*>> TParametrizedFunction<Kind>::GetFunctionParameterNames()
    const
{
    return CreateNamesIterator(m_FunctionParameters);
}

template <class Kind>
std::unique_ptr<Containers::IConstValueIterator<char const*>> TParametrizedFunction<
    Kind>::GetBinaryFunctionParameterNames() const
{
    return CreateNamesIterator(m_BinaryFunctionParameters);
}

template <class Kind>
void TParametrizedFunction<Kind>::SetFunction(std::unique_ptr<Kind> function)
{
    // The maps stay untouched, so function must be the tree that owns the registered placeholders.
    m_Function = std::move(function);
}

template <class Kind>
bool TParametrizedFunction<Kind>::RegisterConstantParameter(char const* name, CConstantParameter* placeholder)
{
    return Register(m_ConstantParameters, name, placeholder);
}

template <class Kind>
bool TParametrizedFunction<Kind>::RegisterFunctionParameter(char const* name, Math::CFunctionProxy* placeholder)
{
    return Register(m_FunctionParameters, name, placeholder);
}

template <class Kind>
bool TParametrizedFunction<Kind>::RegisterBinaryFunctionParameter(char const* name,
                                                                  Math::CBinaryFunctionProxy* placeholder)
{
    return Register(m_BinaryFunctionParameters, name, placeholder);
}

template <class Kind>
template <class Placeholder>
bool TParametrizedFunction<Kind>::Register(TParameters<Placeholder>& parameters, char const* name,
                                           Placeholder* placeholder)
{
    // Null is tested first because the next test reads the name's first character.
    if (name == nullptr || name[0] == '\0' || placeholder == nullptr)
        return false;
    parameters[name].push_back(placeholder);
    return true;
}

template <class Kind>
template <class Placeholder>
std::vector<Placeholder*> const* TParametrizedFunction<Kind>::FindList(TParameters<Placeholder> const& parameters,
                                                                       char const* name)
{
    // The lookup builds a std::string from name, which is undefined for null.
    if (name == nullptr)
        return nullptr;
    // Unlike operator[], find adds no entry for an unknown name, which would otherwise appear
    // among the parameter names.
    auto const entry = parameters.find(name);
    if (entry == parameters.end() || entry->second.empty())
        return nullptr;
    return &entry->second;
}

template <class Kind>
template <class Placeholder>
std::unique_ptr<Containers::IConstValueIterator<char const*>> TParametrizedFunction<Kind>::CreateNamesIterator(
    TParameters<Placeholder> const& parameters)
{
    return std::make_unique<
        Containers::TStdConstValueIterator<char const*, TParameters<Placeholder>, Containers::CMapKeyTextAccessor>>(
        parameters);
}

// One clone serves every place of the name: the first proxy owns it, deleting the clone it
// owned before, and the others borrow it.
template <class Kind>
template <class Proxy, class Function>
bool TParametrizedFunction<Kind>::BindProxies(TParameters<Proxy> const& parameters, char const* name,
                                              Function const* function)
{
    std::vector<Proxy*> const* const list = FindList(parameters, name);
    if (list == nullptr || function == nullptr)
        return false;
    // Cloned only after both checks, so a refused call leaves the earlier binding in place. The
    // caller keeps its own function.
    Function const* const clone = function->Clone();
    if (clone == nullptr)
        return false;
    bool first = true;
    for (Proxy* proxy : *list)
    {
        // With three uses of f the flags are 1, 0, 0, so the clone is deleted once. Until the loop
        // ends, later proxies may still point to the previous clone, so the formula must not be
        // evaluated meanwhile.
        proxy->SetFunction(clone, first ? kOwning : kBorrowing);
        first = false;
    }
    return true;
}

template class TParametrizedFunction<Math::IConstant>;
template class TParametrizedFunction<Math::IFunction>;
template class TParametrizedFunction<Math::IBinaryFunction>;
}
