#pragma once

#include "Vela/Serialization/ISerialize.h"

namespace Vela::Serialization
{
class IDeSerialize;
class IReadDataStream;
class ITypeSerializable;

// Writes an object of a runtime type as a typed record: "isNull", then "type" (its
// class identifier), then the object itself under its content name, so that a reader
// can recreate it through the object factory registry. Holds the object without
// owning it; copied by assignment.
class CTypeSerializer final : public ISerialize
{
public:
    // A null object is allowed: it is written as "isNull" true.
    explicit CTypeSerializer(ITypeSerializable const* object);

    // An object without class identifier writes only "isNull" false. Both that and a
    // null object succeed; false as soon as the stream refuses a value.
    bool SerializeTo(IWriteDataStream& stream) const override;

    // The name the content of a class is stored under: the Base64 text of "content"
    // followed by the class identifier, which for the usual 38-character identifier
    // is 60 letters and digits, a valid XML element name. A new text that the caller
    // frees with delete[]; null for a null identifier.
    static char* NewContentName(char const* classId);

    // Reads the content of a typed record of that class into the object: under the
    // content name, or, when that is absent, under the plain name "content" that
    // older records use.
    static bool ReadContent(IReadDataStream const& stream, char const* classId, IDeSerialize& content);

private:
    ITypeSerializable const* m_Object;
};
}
