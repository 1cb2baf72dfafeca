#pragma once

#include "Vela/Serialization/ITypeSerializable.h"

namespace Vela::Math
{
// The stored form of a math object without state, such as a function of the library: it
// writes and reads nothing, so a stored one is known by its class identifier alone.
// Thread: any.
class CStatelessSerializable : public virtual Serialization::ITypeSerializable
{
public:
    // Writes nothing: true.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // Reads nothing: true.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;
};
}
