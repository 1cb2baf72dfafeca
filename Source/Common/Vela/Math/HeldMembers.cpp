/*
 * Stores and restores the math objects that another math object holds. The three Read overloads
 * share one template, which lets a typed reader fill the holder and then calls SetDefault where
 * the holder would otherwise be left without a usable object. Overload resolution on the holder's
 * type picks the matching default.
 */
#include "Vela/Math/HeldMembers.h"

#include "Vela/Math/CConstant.h"
#include "Vela/Math/TBinaryFunction.h"
#include "Vela/Math/TFunction.h"
#include "Vela/Serialization/CTypeSerializer.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/TOwnershipWithCloneTypeDeSerializer.h"

namespace Vela::Math::HeldMembers
{
namespace
{
template <class Object>
bool ReadHeld(Serialization::IReadDataStream const& stream, char const* key,
              Core::TOwnershipWithClone<Object const>& holder)
{
    Serialization::TOwnershipWithCloneTypeDeSerializer<Object, kInterfaceGuid<Object>> reader(holder);
    // Two cases lead to the default: a null holder, whatever the stream answered, and a failed
    // read from a complete stream. After a failed read from an incremental stream, a non-null
    // holder passes through untouched.
    bool const read = stream.ReadObject(key, reader);
    // The system never stores a null member, and the value operations need one.
    if (holder.GetPointer() == nullptr || (!read && !stream.IsIncremental()))
        SetDefault(holder);
    // Still the stream's answer, so false can come with a valid default in the holder.
    return read;
}
}

bool Write(Serialization::IWriteDataStream& stream, char const* key, Serialization::ITypeSerializable const* object)
{
    return stream.WriteObject(key, Serialization::CTypeSerializer(object));
}

bool Read(Serialization::IReadDataStream const& stream, char const* key,
          Core::TOwnershipWithClone<IFunction const>& holder)
{
    return ReadHeld(stream, key, holder);
}

bool Read(Serialization::IReadDataStream const& stream, char const* key,
          Core::TOwnershipWithClone<IBinaryFunction const>& holder)
{
    return ReadHeld(stream, key, holder);
}

bool Read(Serialization::IReadDataStream const& stream, char const* key,
          Core::TOwnershipWithClone<IConstant const>& holder)
{
    return ReadHeld(stream, key, holder);
}

void SetDefault(Core::TOwnershipWithClone<IFunction const>& holder)
{
    // The false flag marks the instance as borrowed: it is a static object that the holder must
    // not delete.
    holder.Set(TFunction<&FunctionsLibrary::Identity>::GetInstance(), false);
}

void SetDefault(Core::TOwnershipWithClone<IBinaryFunction const>& holder)
{
    holder.Set(TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(), false);
}

void SetDefault(Core::TOwnershipWithClone<IConstant const>& holder)
{
    holder.Set(new CConstant(0.0), true);
}
}
