#pragma once

#include "Vela/SkinEngine/TLocalFormulaBuilder.h"

namespace Vela::SkinEngine
{
// Builds constants from formulas: numbers, truth values, "pi", operators and calls over
// them. No name but "pi" has a meaning.
// Thread: one thread at a time.
class CConstantFormulaBuilder : public TLocalFormulaBuilder<Math::IConstant>
{
protected:
    std::unique_ptr<Math::IConstant> ResolveName(CFormulaNode const& node) override;
};

// The constant that text describes, or null when text is null or no formula that a
// constant can be built from. Keeps no state between calls.
// Thread: any; calls on different threads share nothing but the library functions' shared
// instances, which they only clone.
std::unique_ptr<Math::IConstant> BuildConstantFromFormula(char const* text);
}
