#pragma once

#include "Vela/Runtime/IObjectFactory.h"

#include <cstring>
#include <type_traits>

namespace Vela::Runtime
{
// Factory of one (class, interface) pair: Object is default-constructible and
// derives from Interface. The identifiers are the constant texts of
// Vela/Runtime/Guids.h and must outlive the factory.
template <class Object, class Interface>
class TObjectFactory final : public IObjectFactory
{
    static_assert(std::is_base_of_v<Interface, Object>, "the object must be usable as the interface");

public:
    TObjectFactory(char const* classId, char const* interfaceId)
        : m_ClassId(classId)
        , m_InterfaceId(interfaceId)
    {
    }

    void* CreateObject(char const* classId, char const* interfaceId) override
    {
        if (!Matches(classId, m_ClassId) || !Matches(interfaceId, m_InterfaceId))
            return nullptr;
        Interface* const object = new Object();
        return object;
    }

    void* CreateObjectByGuid(char const* id) override { return CreateObject(id, id); }

private:
    static bool Matches(char const* asked, char const* own)
    {
        return asked != nullptr && own != nullptr && std::strcmp(asked, own) == 0;
    }

    char const* m_ClassId;
    char const* m_InterfaceId;
};
}
