#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Serialization/ISerializable.h"

namespace Vela::Serialization
{
// The name that every element of a by-name list carries (TSerializableNamedValue,
// TSerializableNamedTypedPointer), stored as the string "name" of the element's own child
// object.
class CSerializableNamedElement : public ISerializable
{
public:
    Vela::Core::CCharString name;

protected:
    CSerializableNamedElement() = default;
    explicit CSerializableNamedElement(char const* elementName);

    bool WriteName(IWriteDataStream& stream) const;
    // Takes over the text the stream hands out; an absent name leaves the name as it was.
    bool ReadName(IReadDataStream const& stream);
};

// Orders two elements by their names, compared byte by byte as C texts (an unset name is the
// empty text). std::list::sort is stable with it, so equal names keep their order.
bool LessByName(CSerializableNamedElement const& first, CSerializableNamedElement const& second);
}
