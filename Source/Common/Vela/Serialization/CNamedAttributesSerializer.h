#pragma once

#include "Vela/Serialization/ISerialize.h"

namespace Vela::Containers
{
class IConstNamedAttributes;
}

namespace Vela::Serialization
{
// Writes a named-attributes table as the child object "namedValues": "itemCount",
// then "item0", "item1", ... each holding "name" and "value", sorted by name in byte
// order so that equal tables give equal streams. Holds the table without owning it.
class CNamedAttributesSerializer : public ISerialize
{
public:
    explicit CNamedAttributesSerializer(Vela::Containers::IConstNamedAttributes const& source);

    // False when the stream refused any value; the others are still written.
    bool SerializeTo(IWriteDataStream& stream) const override;

private:
    Vela::Containers::IConstNamedAttributes const& m_Source;
};
}
