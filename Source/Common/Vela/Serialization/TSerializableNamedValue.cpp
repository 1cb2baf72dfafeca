#include "Vela/Serialization/TSerializableNamedValue.h"

#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"

namespace Vela::Serialization
{
namespace
{
// Adopts the text the stream hands out; the string keeps its content when the name
// is absent.
bool ReadText(IReadDataStream const& stream, char const* name, Vela::Core::CCharString& target)
{
    char* text = nullptr;
    if (!stream.ReadString(name, text))
        return false;
    target.Attach(text);
    return true;
}
}

bool TSerializableNamedValue<char*>::SerializeTo(IWriteDataStream& stream) const
{
    bool const nameWritten = stream.WriteString("name", name.GetString());
    bool const valueWritten = stream.WriteString("value", value.GetString());
    return nameWritten && valueWritten;
}

bool TSerializableNamedValue<char*>::DeSerializeFrom(IReadDataStream const& stream)
{
    bool const nameRead = ReadText(stream, "name", name);
    bool const valueRead = ReadText(stream, "value", value);
    return (nameRead && valueRead) || stream.IsIncremental();
}
}
