/*
 * Stores, reads and compares the name that list elements share, so that derived elements add only
 * their own value.
 */
#include "Vela/Serialization/CSerializableNamedElement.h"

#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <cstring>

namespace Vela::Serialization
{
CSerializableNamedElement::CSerializableNamedElement(char const* elementName)
    : name(elementName)
{
}

bool CSerializableNamedElement::WriteName(IWriteDataStream& stream) const
{
    return stream.WriteString("name", name.GetString());
}

bool CSerializableNamedElement::ReadName(IReadDataStream const& stream)
{
    char* text = nullptr;
    if (!stream.ReadString("name", text))
        return false;
    // Reached only after a successful read. The name becomes the owner of the text, so nothing is
    // freed here.
    name.Attach(text);
    return true;
}

bool LessByName(CSerializableNamedElement const& first, CSerializableNamedElement const& second)
{
    return std::strcmp(first.name.GetString(), second.name.GetString()) < 0;
}
}
