/*
 * Turns formula text into a parametrized function by running the plain builder's walk with three
 * hooks overridden. BuildParametrizedFromText points m_Target at a new, empty function and starts
 * the walk. Whenever a hook meets a name or call that the plain meaning does not cover, it makes a
 * placeholder, registers it with m_Target and returns it as part of the tree. The finished tree is
 * then handed to the same target, whose lists already point into it.
 */
#include "Vela/SkinEngine/TParametrizedFunctionFormulaBuilder.h"

namespace Vela::SkinEngine
{
template <class Kind>
std::unique_ptr<Math::TIParametrizedFunction<Kind>> TParametrizedFunctionFormulaBuilder<
    Kind>::BuildParametrizedFromText(char const* text)
{
    auto target = std::make_unique<TParametrizedFunction<Kind>>();
    // Set before the walk, since the hooks run inside BuildFromText and refuse unknown names while
    // it is null.
    m_Target = target.get();
    std::unique_ptr<Kind> function = this->BuildFromText(text);
    // Cleared on success and failure alike, so the builder keeps no pointer to an object it no
    // longer controls and can take another text.
    m_Target = nullptr;
    // A failed walk may have deleted registered placeholders with their branches, so the
    // target goes with its lists unread.
    if (function == nullptr)
        return nullptr;
    target->SetFunction(std::move(function));
    return target;
}

template <class Kind>
std::unique_ptr<Kind> TParametrizedFunctionFormulaBuilder<Kind>::ResolveName(CFormulaNode const& node)
{
    // With variable x, "a*x" registers only a; x keeps its plain meaning and cannot be set as a
    // parameter.
    if (std::unique_ptr<Kind> plain = TPlainFormulaBuilder<Kind>::Type::ResolveName(node))
        return plain;
    Core::CCharString name;
    // Without a target, as when BuildFromText is called directly, an unknown name fails just as in
    // the plain builder.
    if (m_Target == nullptr || !this->ReadParameterName(node, name))
        return nullptr;
    // The parameter counts as 0 until SetConstantParameter is called. A repeated name gets a new
    // placeholder each time, added to the same list.
    auto placeholder = std::make_unique<typename TParametrizedFunction<Kind>::CConstantParameter>(0.0);
    if (!m_Target->RegisterConstantParameter(name, placeholder.get()))
        return nullptr;
    return placeholder;
}

// A library call is never retried as a parameter: its argument would fail the same way,
// and a retry at every level of a nested call would walk the tree exponentially often.
template <class Kind>
std::unique_ptr<Kind> TParametrizedFunctionFormulaBuilder<Kind>::CallFunction1(CFormulaNode const& node)
{
    if (this->IsLibraryCall(node))
        return TPlainFormulaBuilder<Kind>::Type::CallFunction1(node);
    Core::CCharString const name = node.GetText();
    if (m_Target == nullptr || node.GetChildCount() != 1)
        return nullptr;
    // Registered before the argument is walked; should the walk fail, the application
    // deletes the proxy with the failed branch.
    auto proxy = std::make_unique<Math::CFunctionProxy>();
    // The list gets the raw pointer while proxy still owns the object; moving the owner afterwards
    // does not change the address. In "f(f(x))" the outer proxy is registered first, so it is the
    // one that will own the bound clone.
    if (!m_Target->RegisterFunctionParameter(name, proxy.get()))
        return nullptr;
    return this->ApplyUnaryFunction(node, std::move(proxy));
}

template <class Kind>
std::unique_ptr<Kind> TParametrizedFunctionFormulaBuilder<Kind>::CallFunction2(CFormulaNode const& node)
{
    // A library name with another number of arguments fails this test: "sin" with two becomes a
    // binary-function parameter called sin.
    if (this->IsLibraryCall(node))
        return TPlainFormulaBuilder<Kind>::Type::CallFunction2(node);
    Core::CCharString const name = node.GetText();
    if (m_Target == nullptr || node.GetChildCount() != 2)
        return nullptr;
    auto proxy = std::make_unique<Math::CBinaryFunctionProxy>();
    if (!m_Target->RegisterBinaryFunctionParameter(name, proxy.get()))
        return nullptr;
    // For "g(a, x)" g is already registered when Combine walks a and then x. If either fails, the
    // result is null and so the whole build fails.
    return this->Combine(node, std::move(proxy));
}

template class TParametrizedFunctionFormulaBuilder<Math::IConstant>;
template class TParametrizedFunctionFormulaBuilder<Math::IFunction>;
template class TParametrizedFunctionFormulaBuilder<Math::IBinaryFunction>;

CParametrizedFunctionFormulaBuilder::CParametrizedFunctionFormulaBuilder(char const* variableName)
    : TParametrizedFunctionFormulaBuilder<Math::IFunction>(variableName)
{
}

CParametrizedBinaryFunctionFormulaBuilder::CParametrizedBinaryFunctionFormulaBuilder(char const* firstVariableName,
                                                                                     char const* secondVariableName)
    : TParametrizedFunctionFormulaBuilder<Math::IBinaryFunction>(firstVariableName, secondVariableName)
{
}

std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> BuildParametrizedConstantFromFormula(char const* text)
{
    // No variable names are passed, so a name without a plain meaning becomes a parameter.
    return TParametrizedFunctionFormulaBuilder<Math::IConstant>().BuildParametrizedFromText(text);
}

std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> BuildParametrizedFunctionFromFormula(
    char const* text, char const* variableName)
{
    // The temporary builder dies at the end of this statement; the result does not depend on it,
    // as only the builder pointed to the target.
    return CParametrizedFunctionFormulaBuilder(variableName).BuildParametrizedFromText(text);
}

std::unique_ptr<Math::TIParametrizedFunction<Math::IBinaryFunction>> BuildParametrizedBinaryFunctionFromFormula(
    char const* text, char const* firstVariableName, char const* secondVariableName)
{
    return CParametrizedBinaryFunctionFormulaBuilder(firstVariableName, secondVariableName)
        .BuildParametrizedFromText(text);
}
}
