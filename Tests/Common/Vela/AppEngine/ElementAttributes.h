#pragma once

#include "Vela/Core/Containers/CNamedAttributes.h"

#include <initializer_list>
#include <utility>

namespace Vela::AppEngine::Testing
{
using CAttributeList = std::initializer_list<std::pair<char const*, char const*>>;

// An element's attributes, as the parser would hand them over.
inline Containers::CNamedAttributes Element(CAttributeList attributes)
{
    Containers::CNamedAttributes element;
    for (auto const& [name, value] : attributes)
        element.SetValue(name, value);
    return element;
}
}
