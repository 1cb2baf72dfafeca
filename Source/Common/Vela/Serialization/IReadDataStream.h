#pragma once

#include <cstdint>

namespace Vela::Serialization
{
class IDeSerialize;

// The reading side of one level of named values. Every read returns false when the
// name is absent (or holds another kind: kinds are never converted) and then leaves
// its target untouched.
class IReadDataStream
{
public:
    // True only for a stream holding the difference against a neighbouring state:
    // a reader keeps its current value for a name such a stream does not hold.
    virtual bool IsIncremental() const = 0;
    virtual bool ReadBool(char const* name, bool& value) const = 0;
    virtual bool ReadInt(char const* name, std::int32_t& value) const = 0;
    virtual bool ReadFloat(char const* name, float& value) const = 0;
    virtual bool ReadDouble(char const* name, double& value) const = 0;
    // The text comes back in a new array that the caller frees with delete[]; a
    // stored null text comes back as null with true.
    virtual bool ReadString(char const* name, char*& value) const = 0;
    // The bytes come back in a new array that the caller frees with delete[]; no
    // bytes come back as null and 0.
    virtual bool ReadBinary(char const* name, unsigned char*& data, std::int32_t& count) const = 0;
    // Hands the child stream of that name to the object's DeSerializeFrom.
    virtual bool ReadObject(char const* name, IDeSerialize& object) const = 0;
    virtual ~IReadDataStream() = default;
};
}
