#pragma once

#include "Vela/Math/CBinaryFunctionProxy.h"
#include "Vela/Math/CConstant.h"
#include "Vela/Math/CConstantBinaryFunction.h"
#include "Vela/Math/CConstantFunction.h"
#include "Vela/Math/CFunctionProxy.h"
#include "Vela/Math/IConstant.h"
#include "Vela/Math/TIParametrizedFunction.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Vela::SkinEngine
{
// The number object that stands for a name used as a value in a formula of one kind.
template <class Kind>
struct TConstantParameter;

template <>
struct TConstantParameter<Math::IConstant>
{
    using Type = Math::CConstant;
};

template <>
struct TConstantParameter<Math::IFunction>
{
    using Type = Math::CConstantFunction;
};

template <>
struct TConstantParameter<Math::IBinaryFunction>
{
    using Type = Math::CConstantBinaryFunction;
};

// A formula's built object with its placeholders listed by name; made by the parametrized
// builders. It owns the built object, and the object's tree owns the placeholders: the
// lists only point into it and are never walked to delete.
// Thread: as TIParametrizedFunction; it takes no lock.
//
// Kind: Math::IConstant, Math::IFunction or Math::IBinaryFunction; TParametrizedFunction.cpp
//       instantiates the three.
template <class Kind>
class TParametrizedFunction : public virtual Math::TIParametrizedFunction<Kind>
{
public:
    using CConstantParameter = typename TConstantParameter<Kind>::Type;

    TParametrizedFunction() = default;
    TParametrizedFunction(TParametrizedFunction const&) = delete;
    TParametrizedFunction& operator=(TParametrizedFunction const&) = delete;
    ~TParametrizedFunction() override = default;

    Kind const* GetFunction() const override;
    bool SetConstantParameter(char const* name, double value) override;
    bool SetFunctionParameter(char const* name, Math::IFunction const* function) override;
    bool SetBinaryFunctionParameter(char const* name, Math::IBinaryFunction const* function) override;
    std::unique_ptr<Containers::IConstValueIterator<char const*>> GetConstantParameterNames() const override;
    std::unique_ptr<Containers::IConstValueIterator<char const*>> GetFunctionParameterNames() const override;
    std::unique_ptr<Containers::IConstValueIterator<char const*>> GetBinaryFunctionParameterNames() const override;

    // Takes function over, deleting the one held so far.
    virtual void SetFunction(std::unique_ptr<Kind> function);

    // Appends a placeholder to name's list, which the first registration creates. The
    // placeholder stays owned by its tree. False, registering nothing, for an empty name or
    // a null placeholder.
    bool RegisterConstantParameter(char const* name, CConstantParameter* placeholder);
    bool RegisterFunctionParameter(char const* name, Math::CFunctionProxy* placeholder);
    bool RegisterBinaryFunctionParameter(char const* name, Math::CBinaryFunctionProxy* placeholder);

private:
    // Keyed by the exact, case-sensitive name; entries in the order of registration.
    template <class Placeholder>
    using TParameters = std::unordered_map<std::string, std::vector<Placeholder*>>;

    template <class Placeholder>
    static bool Register(TParameters<Placeholder>& parameters, char const* name, Placeholder* placeholder);
    // The name's list, or null for a null or unknown name or an empty list.
    template <class Placeholder>
    static std::vector<Placeholder*> const* FindList(TParameters<Placeholder> const& parameters, char const* name);
    template <class Placeholder>
    static std::unique_ptr<Containers::IConstValueIterator<char const*>> CreateNamesIterator(
        TParameters<Placeholder> const& parameters);
    template <class Proxy, class Function>
    static bool BindProxies(TParameters<Proxy> const& parameters, char const* name, Function const* function);

    TParameters<CConstantParameter> m_ConstantParameters;
    TParameters<Math::CFunctionProxy> m_FunctionParameters;
    TParameters<Math::CBinaryFunctionProxy> m_BinaryFunctionParameters;
    std::unique_ptr<Kind> m_Function;
};

extern template class TParametrizedFunction<Math::IConstant>;
extern template class TParametrizedFunction<Math::IFunction>;
extern template class TParametrizedFunction<Math::IBinaryFunction>;
}
