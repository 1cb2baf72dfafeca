#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/SkinEngine/TLocalFormulaBuilder.h"

namespace Vela::SkinEngine
{
// Builds functions of two variables from formulas; the variables' names are the builder's.
// Thread: one thread at a time.
class CBinaryFunctionFormulaBuilder : public TLocalFormulaBuilder<Math::IBinaryFunction>
{
public:
    // The variables are "x" and "y".
    CBinaryFunctionFormulaBuilder();
    // A null name means no such variable. When both names are equal, the name is the first.
    CBinaryFunctionFormulaBuilder(char const* firstVariableName, char const* secondVariableName);

protected:
    // "pi" first, then the first variable, then the second.
    std::unique_ptr<Math::IBinaryFunction> ResolveName(CFormulaNode const& node) override;

private:
    Core::CCharString m_FirstVariableName;
    Core::CCharString m_SecondVariableName;
};
}
