#pragma once

#include "Vela/Core/TOwnershipWithClone.h"
#include "Vela/Serialization/CTypeDeSerializerTester.h"
#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/TRuntimeDeSerializer.h"

namespace Vela::Serialization
{
// Reads one typed record (see CTypeSerializer) into an owning holder of a constant object:
// a record of the class of an owned object is read into it in place; a record of another
// class replaces it by a new object, and the old one is deleted. A borrowed object is never
// written into nor deleted: the holder then owns what the read made. Lives for one read.
//
// Object:      a typed serialisable interface with Clone() (Math::IFunction,
//              Math::IBinaryFunction, Math::IConstant).
// InterfaceId: Object's interface identifier in the registry (Vela/Runtime/Guids.h).
template <class Object, char const* InterfaceId>
class TOwnershipWithCloneTypeDeSerializer : public virtual IDeSerialize
{
public:
    using CHolder = Vela::Core::TOwnershipWithClone<Object const>;

    // The holder is not owned and must outlive the reader.
    explicit TOwnershipWithCloneTypeDeSerializer(CHolder& holder)
        : m_Holder(holder)
    {
    }

    TOwnershipWithCloneTypeDeSerializer(TOwnershipWithCloneTypeDeSerializer const&) = delete;
    TOwnershipWithCloneTypeDeSerializer& operator=(TOwnershipWithCloneTypeDeSerializer const&) = delete;

    // On success the holder owns what the record describes (null for a record marked null).
    // On failure the holder is as it was and the answer is the stream's IsIncremental.
    bool DeSerializeFrom(IReadDataStream const& stream) override
    {
        Object const* const held = m_Holder.GetPointer();
        // Only the holder's view is constant: an owned object is the holder's to update.
        Object* candidate = m_Holder.IsOwned() ? const_cast<Object*>(held) : nullptr;
        // An incremental record without "type" only updates the content; a borrowed object
        // must not change, so a private copy takes the update.
        Object* clone = nullptr;
        if (!m_Holder.IsOwned() && held != nullptr)
        {
            CTypeDeSerializerTester tester;
            tester.DeSerializeFrom(stream);
            if (tester.IsIncremental() && !tester.IsTypeFound() && !tester.IsNullValue())
            {
                clone = held->Clone();
                candidate = clone;
            }
        }
        TRuntimeDeSerializer<Object, InterfaceId> reader(&candidate);
        if (reader.DeSerializeFrom(stream))
        {
            m_Holder.Set(candidate, true);
            return true;
        }
        delete clone;
        return stream.IsIncremental();
    }

private:
    CHolder& m_Holder;
};
}
