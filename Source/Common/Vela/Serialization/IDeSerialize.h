#pragma once

namespace Vela::Serialization
{
class IReadDataStream;

// An object that reads its state from the named values of a data stream. Values
// absent from an incremental stream stay as they are; values absent from a
// complete stream go back to their defaults.
class IDeSerialize
{
public:
    // True when the object was read.
    virtual bool DeSerializeFrom(IReadDataStream const& stream) = 0;
    virtual ~IDeSerialize() = default;
};
}
