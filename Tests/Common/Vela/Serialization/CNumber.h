#pragma once

#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <cstdint>

// An element of the lists of the vector serialiser tests: it stores one number under "v";
// a record without it fails to read.
class CNumber : public Vela::Serialization::ISerializable
{
public:
    std::int32_t value = -1;

    bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteInt("v", value);
    }
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override
    {
        return stream.ReadInt("v", value);
    }
};
