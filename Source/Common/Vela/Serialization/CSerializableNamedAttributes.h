#pragma once

#include "Vela/Serialization/ISerializable.h"

namespace Vela::Containers
{
class INamedAttributes;
}

namespace Vela::Serialization
{
// Writes and reads one named-attributes table, which it does not own, as an object in
// the format of CNamedAttributesSerializer, so that tables can sit inside other records.
class CSerializableNamedAttributes : public ISerializable
{
public:
    explicit CSerializableNamedAttributes(Vela::Containers::INamedAttributes& attributes);

    bool SerializeTo(IWriteDataStream& stream) const override;
    // As CNamedAttributesDeSerializer: the table then holds exactly the pairs read.
    bool DeSerializeFrom(IReadDataStream const& stream) override;

private:
    Vela::Containers::INamedAttributes& m_Attributes;
};
}
