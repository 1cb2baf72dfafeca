#pragma once

#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/Serialization/ISerialize.h"

#include <cstring>
#include <memory>

// Writes the object into a document, prints it and parses the text into target, as a
// preset travels: what is read back has been through XML text.
inline bool WriteThroughXmlText(Vela::Serialization::ISerialize const& object,
                                Vela::Serialization::CXmlDataObject& target)
{
    Vela::Serialization::CXmlDataObject document("Preset");
    char* text = nullptr;
    if (!object.SerializeTo(document) || !document.PrintText(text))
        return false;
    std::unique_ptr<char[]> const owned(text);
    return target.ParseText(text, static_cast<std::int32_t>(std::strlen(text)));
}
