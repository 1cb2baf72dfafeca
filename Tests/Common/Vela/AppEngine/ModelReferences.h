#pragma once

#include "Vela/AppEngine/ISkinModelExposure.h"

#include <string>
#include <vector>

namespace Vela::AppEngine::Testing
{
// Those of the names the references hold, in their order: one comparison shows each name that
// a pre-parse pass referenced, or left out, by mistake.
inline std::vector<std::string> Referenced(ISkinModelExposure const& references, std::vector<std::string> const& names)
{
    std::vector<std::string> referenced;
    for (std::string const& name : names)
        if (references.IsReferenced(name.c_str()))
            referenced.push_back(name);
    return referenced;
}
}
