/*
 * Gives the names in a formula of two variables their meaning; the base class walks the syntax
 * tree and asks ResolveName for each PARAM node, and a null answer makes the whole build yield
 * null.
 */
#include "Vela/SkinEngine/CBinaryFunctionFormulaBuilder.h"

#include "Vela/Math/TBinaryFunction.h"

namespace Vela::SkinEngine
{
CBinaryFunctionFormulaBuilder::CBinaryFunctionFormulaBuilder()
    : m_FirstVariableName("x")
    , m_SecondVariableName("y")
{
}

CBinaryFunctionFormulaBuilder::CBinaryFunctionFormulaBuilder(char const* firstVariableName,
                                                             char const* secondVariableName)
    : m_FirstVariableName(firstVariableName)
    , m_SecondVariableName(secondVariableName)
{
}

std::unique_ptr<Math::IBinaryFunction> CBinaryFunctionFormulaBuilder::ResolveName(CFormulaNode const& node)
{
    Core::CCharString name;
    if (!ReadParameterName(node, name))
        return nullptr;
    if (std::unique_ptr<Math::IBinaryFunction> constant = ResolveConstantName(name))
        return constant;
    // A clone, because the caller owns and deletes what it gets, while the library's instance is
    // shared.
    if (name == m_FirstVariableName)
        return std::unique_ptr<Math::IBinaryFunction>(
            Math::TBinaryFunction<&Math::FunctionsLibrary::X>::GetInstance()->Clone());
    if (name == m_SecondVariableName)
        return std::unique_ptr<Math::IBinaryFunction>(
            Math::TBinaryFunction<&Math::FunctionsLibrary::Y>::GetInstance()->Clone());
    return nullptr;
}
}
