#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/Containers/INamedAttributes.h"

// Variable references in skin texts: a name between two delimiters ('$' in the skin
// language) stands for that variable's value. One pass: inserted values are not
// searched again.
namespace Vela::Containers
{
// Replaces every reference to a known variable; a closing delimiter also opens the
// next candidate, so with a = "1" and b = "2", "a$x$b$a$" gives "a$x21". Unknown
// names stay as written. True when something was replaced; text is untouched otherwise.
bool ReplaceVariables(IConstNamedAttributes const& variables, Vela::Core::CCharString& text, char delimiter);
// ReplaceVariables on every value of attributes, storing the changed ones back.
// True when any value changed.
bool ReplaceVariablesInAttributes(IConstNamedAttributes const& variables, INamedAttributes& attributes, char delimiter);
}
