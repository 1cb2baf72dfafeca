#pragma once

#include "Vela/Core/Containers/INamedAttributes.h"

// The decoders of a parameter's type and response-curve names, as model elements and the
// skin UI builder's controls write them. Texts compare exactly, case included; nothing is
// reported.
namespace Vela::AppEngine
{
// "boolean" gives kParamTypeBoolean, "integer" and "enumeration" kParamTypeInteger; any other
// text, and an absent attribute, kParamTypeReal.
int ParseParamType(Containers::IConstNamedAttributes const& attributes, char const* name);
// The response-curve code (EParamValueCurve) of the skins' keyword: "exp", "log", "exp1",
// "log1", "exp2", "log2", "exp3", "log3", "square" or "square_root". The codes Log0 and Exp0
// have no keyword; any other text, and an absent attribute, give linear.
int ParseParamResponse(Containers::IConstNamedAttributes const& attributes, char const* name);
}
