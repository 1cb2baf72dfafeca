#include "Vela/SkinEngine/CBinaryFunctionFormulaBuilder.h"

#include "Vela/Math/TBinaryFunction.h"

namespace Vela::SkinEngine
{
CBinaryFunctionFormulaBuilder::CBinaryFunctionFormulaBuilder()
    : m_firstVariableName("x")
    , m_secondVariableName("y")
{
}

CBinaryFunctionFormulaBuilder::CBinaryFunctionFormulaBuilder(char const* firstVariableName,
                                                             char const* secondVariableName)
    : m_firstVariableName(firstVariableName)
    , m_secondVariableName(secondVariableName)
{
}

std::unique_ptr<Math::IBinaryFunction> CBinaryFunctionFormulaBuilder::ResolveName(CFormulaNode const& node)
{
    Core::CCharString name;
    if (!ReadParameterName(node, name))
        return nullptr;
    if (std::unique_ptr<Math::IBinaryFunction> constant = ResolveConstantName(name))
        return constant;
    if (name == m_firstVariableName)
        return std::unique_ptr<Math::IBinaryFunction>(
            Math::TBinaryFunction<&Math::FunctionsLibrary::X>::GetInstance()->Clone());
    if (name == m_secondVariableName)
        return std::unique_ptr<Math::IBinaryFunction>(
            Math::TBinaryFunction<&Math::FunctionsLibrary::Y>::GetInstance()->Clone());
    return nullptr;
}
}
