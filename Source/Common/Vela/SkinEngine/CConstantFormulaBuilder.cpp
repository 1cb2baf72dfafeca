/*
 * Builds constants from formulas in which a name can only be a known constant, so a variable's
 * name makes the build fail.
 */
#include "Vela/SkinEngine/CConstantFormulaBuilder.h"

namespace Vela::SkinEngine
{
std::unique_ptr<Math::IConstant> CConstantFormulaBuilder::ResolveName(CFormulaNode const& node)
{
    Core::CCharString name;
    if (!ReadParameterName(node, name))
        return nullptr;
    return ResolveConstantName(name);
}

std::unique_ptr<Math::IConstant> BuildConstantFromFormula(char const* text)
{
    CConstantFormulaBuilder builder;
    return builder.BuildFromText(text);
}
}
