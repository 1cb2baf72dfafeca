#pragma once

#include "Vela/Math/IBinaryFunction.h"
#include "Vela/Math/IConstant.h"
#include "Vela/Math/IFunction.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/Serialization/ISerialize.h"

#include <cstring>
#include <memory>

namespace Vela::Math::Testing
{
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

// The value of any math object: a constant's value, a function at x, a function of x and y
// at (x, y).
inline double ValueOf(Vela::Serialization::ITypeSerializable const& object, double x, double y)
{
    if (auto const* const constant = dynamic_cast<Vela::Math::IConstant const*>(&object))
        return constant->GetValue();
    if (auto const* const function = dynamic_cast<Vela::Math::IFunction const*>(&object))
        return function->Evaluate(x);
    return dynamic_cast<Vela::Math::IBinaryFunction const&>(object).Evaluate(x, y);
}
}
