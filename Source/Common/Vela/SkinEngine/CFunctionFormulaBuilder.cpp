/*
 * Gives the names in a formula of one variable their meaning for the tree walk of the base class,
 * and offers a one-call build that keeps its builder only for that call.
 */
#include "Vela/SkinEngine/CFunctionFormulaBuilder.h"

#include "Vela/Math/TFunction.h"

namespace Vela::SkinEngine
{
CFunctionFormulaBuilder::CFunctionFormulaBuilder()
    : m_VariableName("x")
{
}

// A null name leaves the string unset, which no identifier equals.
CFunctionFormulaBuilder::CFunctionFormulaBuilder(char const* variableName)
    : m_VariableName(variableName)
{
}

std::unique_ptr<Math::IFunction> CFunctionFormulaBuilder::ResolveName(CFormulaNode const& node)
{
    Core::CCharString name;
    if (!ReadParameterName(node, name))
        return nullptr;
    // A constant hides a variable of the same name: with the variable called "pi", the formula pi
    // still yields 3.14159.
    if (std::unique_ptr<Math::IFunction> constant = ResolveConstantName(name))
        return constant;
    if (name == m_VariableName)
        return std::unique_ptr<Math::IFunction>(
            Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance()->Clone());
    return nullptr;
}

std::unique_ptr<Math::IFunction> BuildFunctionFromFormula(char const* text, char const* variableName)
{
    CFunctionFormulaBuilder builder(variableName);
    return builder.BuildFromText(text);
}
}
