/*
 * Joins the writing and the reading of a named-attributes table in one serialisable object by
 * making a short-lived serializer or deserializer on the same table for each call, so that no
 * state is kept between calls.
 */
#include "Vela/Serialization/CSerializableNamedAttributes.h"

#include "Vela/Core/Containers/INamedAttributes.h"
#include "Vela/Serialization/CNamedAttributesDeSerializer.h"
#include "Vela/Serialization/CNamedAttributesSerializer.h"

namespace Vela::Serialization
{
CSerializableNamedAttributes::CSerializableNamedAttributes(Vela::Containers::INamedAttributes& attributes)
    : m_Attributes(attributes)
{
}

bool CSerializableNamedAttributes::SerializeTo(IWriteDataStream& stream) const
{
    return CNamedAttributesSerializer(m_Attributes).SerializeTo(stream);
}

bool CSerializableNamedAttributes::DeSerializeFrom(IReadDataStream const& stream)
{
    return CNamedAttributesDeSerializer(m_Attributes).DeSerializeFrom(stream);
}
}
