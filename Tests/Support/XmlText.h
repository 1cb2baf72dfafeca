#pragma once

#include "Vela/Serialization/CXmlDataObject.h"

#include <memory>
#include <string>

namespace Vela::Testing
{
// The document as printed text, owned here; "<failed>" where it cannot be printed, which no
// document's text is.
inline std::string XmlText(Vela::Serialization::CXmlDataObject const& document)
{
    char* text = nullptr;
    if (!document.PrintText(text))
        return "<failed>";
    std::unique_ptr<char[]> const owned(text);
    return text != nullptr ? text : "";
}
}
