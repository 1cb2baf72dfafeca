#pragma once

#include "Vela/Serialization/CSerializableNamedElement.h"
#include "Vela/Serialization/CTypeSerializer.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/TRuntimeDeSerializer.h"

namespace Vela::Serialization
{
// One name and an object of a runtime type, stored as the string "name" and, under "value",
// the object's typed record (see CTypeSerializer), from which a reader recreates the object's
// class. The element does not own its object: copies share it and the owner of the list
// deletes it (DeleteHeldObject). A read, though, deletes the object it replaces.
//
// Object:      a typed serialisable interface with a virtual destructor (Math::IFunction,
//              Math::IBinaryFunction, DataModel::Objects::IDynamicPropertyValue).
// InterfaceId: Object's interface identifier in the registry (Vela/Runtime/Guids.h).
template <class Object, char const* InterfaceId>
class TSerializableNamedTypedPointer : public CSerializableNamedElement
{
public:
    TSerializableNamedTypedPointer() = default;
    // The object is not owned; null is allowed.
    TSerializableNamedTypedPointer(char const* elementName, Object* elementObject)
        : CSerializableNamedElement(elementName)
        , object(elementObject)
    {
    }

    // Both values are always written; false when either was refused.
    bool SerializeTo(IWriteDataStream& stream) const override
    {
        bool const nameWritten = WriteName(stream);
        bool const valueWritten = stream.WriteObject("value", CTypeSerializer(object));
        return nameWritten && valueWritten;
    }

    // A record of the held object's class is read into it; any other record replaces it
    // (null included) and the held object is deleted. A complete stream whose record cannot
    // be read leaves no object. True when both values were read, otherwise the stream's
    // IsIncremental answer.
    bool DeSerializeFrom(IReadDataStream const& stream) override
    {
        Object* const previous = object;
        bool const nameRead = ReadName(stream);
        TRuntimeDeSerializer<Object, InterfaceId> reader(&object);
        bool const valueRead = stream.ReadObject("value", reader);
        if (!valueRead && !stream.IsIncremental())
            object = nullptr;
        if (object != previous)
            delete previous;
        return (nameRead && valueRead) || stream.IsIncremental();
    }

    Object* object = nullptr;
};

// Deletes the element's object, for the owner of the list that holds the element.
template <class Object, char const* InterfaceId>
void DeleteHeldObject(TSerializableNamedTypedPointer<Object, InterfaceId>& element)
{
    delete element.object;
    element.object = nullptr;
}
}
