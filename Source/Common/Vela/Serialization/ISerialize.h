#pragma once

namespace Vela::Serialization
{
class IWriteDataStream;

// An object that writes its state as named values into a data stream.
class ISerialize
{
public:
    // True when every value the object needed was written.
    virtual bool SerializeTo(IWriteDataStream& stream) const = 0;
    virtual ~ISerialize() = default;
};
}
