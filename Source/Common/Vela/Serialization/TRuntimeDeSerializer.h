#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/TIArgCommand.h"
#include "Vela/Serialization/CRuntimeDeSerializerBase.h"
#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/ITypeSerializable.h"

#include <type_traits>

namespace Vela::Serialization
{
// Reads one typed record written by CTypeSerializer into an Object pointer: an object of the
// stored class keeps its identity and reads the content in place; any other class is
// recreated through the object factory registry. It never owns what it creates nor deletes
// what the target held before: the owner of the target location decides. Lives for one read.
//
// Object:      a typed serialisable interface (Math::IFunction, Math::IBinaryFunction,
//              Math::IConstant, DataModel::Objects::IDynamicPropertyValue) with a virtual
//              destructor.
// InterfaceId: Object's interface identifier in the registry (Vela/Runtime/Guids.h).
template <class Object, char const* InterfaceId>
class TRuntimeDeSerializer : public virtual IDeSerialize, private CRuntimeDeSerializerBase
{
    static_assert(std::is_base_of_v<ITypeSerializable, Object>, "the object must be a typed serialisable");

public:
    // Told about each object that a read creates, before the object reads its content.
    using ICreationHook = Vela::Core::TIArgCommand<Object*>;

    // Without a target the result lands in GetObject. Neither argument is owned.
    explicit TRuntimeDeSerializer(Object** target = nullptr, ICreationHook* hook = nullptr)
        : m_Target(target != nullptr ? target : &m_Object)
        , m_Hook(hook)
    {
    }

    TRuntimeDeSerializer(TRuntimeDeSerializer const&) = delete;
    TRuntimeDeSerializer& operator=(TRuntimeDeSerializer const&) = delete;

    // A record marked null sets the target to null and succeeds. An unknown class or a
    // content that fails leaves the target null (a created object is deleted first) and the
    // read failed. On an incremental stream a record without "type" updates the target's
    // object in place, and fails when there is none.
    bool DeSerializeFrom(IReadDataStream const& stream) override
    {
        Vela::Core::CCharString type;
        Object* const current = *m_Target;
        switch (ReadHeader(stream, type))
        {
        case ERecord::Null:
            *m_Target = nullptr;
            return true;
        case ERecord::Refused:
            return false;
        case ERecord::Untyped:
            return current != nullptr && ReadContent(stream, current->GetClassGUID(), *current);
        case ERecord::Typed:
            break;
        }
        if (current != nullptr && IsSameClass(current->GetClassGUID(), type))
            return ReadContent(stream, type, *current);

        *m_Target = nullptr;
        Object* const created = static_cast<Object*>(CreateRegistered(type, InterfaceId));
        if (created == nullptr)
            return false;
        if (m_Hook != nullptr)
            m_Hook->Execute(created);
        if (!ReadContent(stream, type, *created))
        {
            delete created;
            return false;
        }
        *m_Target = created;
        return true;
    }

    // What the last read left in the target location.
    Object* GetObject() const { return *m_Target; }

private:
    Object* m_Object = nullptr;
    Object** m_Target;
    ICreationHook* m_Hook;
};
}
