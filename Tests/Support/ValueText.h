#pragma once

#include "Vela/DataModel/Objects/IParamValueToText.h"

#include <memory>
#include <string>

namespace Vela::Testing
{
// The text a converter writes for a value, owned here; "<null>" where it writes none.
inline std::string ValueText(Vela::DataModel::Objects::IParamValueToText const& converter, double value)
{
    char* text = nullptr;
    converter.ValueToText(value, text);
    std::unique_ptr<char[]> const owned(text);
    return text != nullptr ? text : "<null>";
}
}
