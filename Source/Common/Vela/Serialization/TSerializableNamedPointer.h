#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/ISerializable.h"
#include "Vela/Serialization/IWriteDataStream.h"

namespace Vela::Serialization
{
// One entry of a name-keyed table written as its own object: the string "name" and the
// object "value". The pointed object is not owned; a reader creates it before reading.
// Object: an ISerializable.
template <class Object>
class TSerializableNamedPointer : public ISerializable
{
public:
    TSerializableNamedPointer(char const* name, Object* object)
        : m_Name(name)
        , m_Object(object)
    {
    }

    // False when either value was refused.
    bool SerializeTo(IWriteDataStream& stream) const override
    {
        bool const nameWritten = stream.WriteString("name", m_Name.GetString());
        bool const valueWritten = stream.WriteObject("value", *m_Object);
        return nameWritten && valueWritten;
    }

    // Reads "value" into the object even when "name" is missing; true when both were
    // read, otherwise the stream's IsIncremental answer.
    bool DeSerializeFrom(IReadDataStream const& stream) override
    {
        char* name = nullptr;
        bool const nameRead = stream.ReadString("name", name);
        if (nameRead)
            m_Name.Attach(name);
        bool const valueRead = stream.ReadObject("value", *m_Object);
        return (nameRead && valueRead) || stream.IsIncremental();
    }

    char const* GetName() const { return m_Name.GetString(); }

private:
    Vela::Core::CCharString m_Name;
    Object* m_Object;
};
}
