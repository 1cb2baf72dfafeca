#pragma once

#include <cstdint>

namespace Vela::Serialization
{
class ISerialize;

// One level of a tree of named values and named child objects. A name is unique
// within its level: writing it again replaces what was there, whatever its kind.
// Every write returns false when the stream did not take the value.
class IWriteDataStream
{
public:
    virtual bool WriteBool(char const* name, bool const& value) = 0;
    virtual bool WriteInt(char const* name, std::int32_t const& value) = 0;
    virtual bool WriteFloat(char const* name, float const& value) = 0;
    virtual bool WriteDouble(char const* name, double const& value) = 0;
    virtual bool WriteString(char const* name, char const* value) = 0;
    virtual bool WriteBinary(char const* name, unsigned char const* data, std::int32_t count) = 0;
    // The object writes itself into a fresh child stream of that name.
    virtual bool WriteObject(char const* name, ISerialize const& object) = 0;
    virtual ~IWriteDataStream() = default;
};
}
