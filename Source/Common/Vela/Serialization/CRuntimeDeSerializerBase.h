#pragma once

#include "Vela/Core/CCharString.h"

namespace Vela::Serialization
{
class IDeSerialize;
class IReadDataStream;

// The type-independent steps of reading a typed record (see TRuntimeDeSerializer): its
// header, the registry look-up and the content.
class CRuntimeDeSerializerBase
{
protected:
    enum class ERecord
    {
        // "isNull" true: the record stores no object.
        Null,
        // A class identifier was read.
        Typed,
        // An incremental record without "type": it updates the current object's content.
        Untyped,
        // Not a readable record.
        Refused,
    };

    // Reads "isNull" and "type"; type is set only for Typed.
    static ERecord ReadHeader(IReadDataStream const& stream, Vela::Core::CCharString& type);
    // The object of that registered class made as the interface, or null.
    static void* CreateRegistered(char const* classId, char const* interfaceId);
    // True only for two texts that are both present and equal.
    static bool IsSameClass(char const* classId, char const* otherClassId);
    // The content under the class's content name, or under the plain "content".
    static bool ReadContent(IReadDataStream const& stream, char const* classId, IDeSerialize& content);
};
}
