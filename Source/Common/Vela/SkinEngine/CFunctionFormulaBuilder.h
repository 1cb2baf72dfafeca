#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/SkinEngine/TLocalFormulaBuilder.h"

namespace Vela::SkinEngine
{
// Builds functions of one variable from formulas; the variable's name is the builder's.
// Thread: one thread at a time.
class CFunctionFormulaBuilder : public TLocalFormulaBuilder<Math::IFunction>
{
public:
    // The variable is "x".
    CFunctionFormulaBuilder();
    // A null name means no variable: no name of a formula is the variable then.
    explicit CFunctionFormulaBuilder(char const* variableName);

protected:
    // "pi" first, then the variable, as the identity function.
    std::unique_ptr<Math::IFunction> ResolveName(CFormulaNode const& node) override;

private:
    Core::CCharString m_VariableName;
};

// The function of variableName that text describes, or null when text is null or no
// formula that a function of that variable can be built from. A null variableName means
// no variable.
// Thread: any, as BuildConstantFromFormula.
std::unique_ptr<Math::IFunction> BuildFunctionFromFormula(char const* text, char const* variableName);
}
