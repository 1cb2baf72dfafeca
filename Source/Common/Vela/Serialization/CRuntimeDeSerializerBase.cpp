/*
 * Splits the reading of a typed record into steps that need no knowledge of the object's type.
 * ReadHeader comes first, as its result tells whether there is an object to create, one to update
 * or nothing to read; the content is then read under a name derived from the class identifier.
 */
#include "Vela/Serialization/CRuntimeDeSerializerBase.h"

#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Serialization/CTypeSerializer.h"
#include "Vela/Serialization/IReadDataStream.h"

#include <cstring>

namespace Vela::Serialization
{
CRuntimeDeSerializerBase::ERecord CRuntimeDeSerializerBase::ReadHeader(IReadDataStream const& stream,
                                                                       Vela::Core::CCharString& type)
{
    bool isNull = false;
    // A stream of differences may leave "isNull" out, and the look at "type" then decides; a
    // complete record must have it.
    if (stream.ReadBool("isNull", isNull))
    {
        if (isNull)
            return ERecord::Null;
    }
    else if (!stream.IsIncremental())
        return ERecord::Refused;

    char* text = nullptr;
    if (!stream.ReadString("type", text))
        return stream.IsIncremental() ? ERecord::Untyped : ERecord::Refused;
    if (text == nullptr)
        return ERecord::Refused;
    // The text is handed over to type, so it is not freed here.
    type.Attach(text);
    return ERecord::Typed;
}

void* CRuntimeDeSerializerBase::CreateRegistered(char const* classId, char const* interfaceId)
{
    return Runtime::CreateObject(classId, interfaceId);
}

bool CRuntimeDeSerializerBase::IsSameClass(char const* classId, char const* otherClassId)
{
    return classId != nullptr && otherClassId != nullptr && std::strcmp(classId, otherClassId) == 0;
}

bool CRuntimeDeSerializerBase::ReadContent(IReadDataStream const& stream, char const* classId, IDeSerialize& content)
{
    return CTypeSerializer::ReadContent(stream, classId, content);
}
}
