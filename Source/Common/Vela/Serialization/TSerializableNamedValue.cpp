/*
 * Stores a name and then one number or text under "value", and reads them back in that order. One
 * template serves both numeric kinds, with overloads choosing the stream call by type, while text
 * has its own pair of methods.
 */
#include "Vela/Serialization/TSerializableNamedValue.h"

#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <cstdint>

namespace Vela::Serialization
{
namespace
{
bool WriteValue(IWriteDataStream& stream, std::int32_t value)
{
    return stream.WriteInt("value", value);
}

bool WriteValue(IWriteDataStream& stream, double value)
{
    return stream.WriteDouble("value", value);
}

// The reference must bind to the member itself, so int has to be the same type as std::int32_t
// here.
bool ReadValue(IReadDataStream const& stream, std::int32_t& value)
{
    return stream.ReadInt("value", value);
}

bool ReadValue(IReadDataStream const& stream, double& value)
{
    return stream.ReadDouble("value", value);
}
}

template <typename Value>
bool TSerializableNamedValue<Value>::SerializeTo(IWriteDataStream& stream) const
{
    // Separate results keep a refused name from short-circuiting the write of the value.
    bool const nameWritten = WriteName(stream);
    bool const valueWritten = WriteValue(stream, value);
    return nameWritten && valueWritten;
}

template <typename Value>
bool TSerializableNamedValue<Value>::DeSerializeFrom(IReadDataStream const& stream)
{
    bool const nameRead = ReadName(stream);
    bool const valueRead = ReadValue(stream, value);
    return nameRead && valueRead;
}

// The header declares these instantiations extern, so other sources link against the ones made
// here.
template class TSerializableNamedValue<int>;
template class TSerializableNamedValue<double>;

bool TSerializableNamedValue<char*>::SerializeTo(IWriteDataStream& stream) const
{
    bool const nameWritten = WriteName(stream);
    bool const valueWritten = stream.WriteString("value", value.GetString());
    return nameWritten && valueWritten;
}

bool TSerializableNamedValue<char*>::DeSerializeFrom(IReadDataStream const& stream)
{
    bool const nameRead = ReadName(stream);
    char* text = nullptr;
    bool const valueRead = stream.ReadString("value", text);
    // Attaching only after a successful read keeps the old text when "value" is absent.
    if (valueRead)
        value.Attach(text);
    return (nameRead && valueRead) || stream.IsIncremental();
}
}
