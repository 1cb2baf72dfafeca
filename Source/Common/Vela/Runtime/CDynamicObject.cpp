/*
 * Stores holders in a table by name and answers lookups with the untyped pointer that the holder
 * gives. Both lookups share Find, and a null or unknown name yields null.
 */
#include "Vela/Runtime/CDynamicObject.h"

namespace Vela::Runtime
{
CDynamicObject::CDynamicObject() = default;

CDynamicObject::CDynamicObject(std::size_t sizeHint)
{
    m_Members.reserve(sizeHint);
}

bool CDynamicObject::AddProperty(Core::IVoid* holder, char const* name)
{
    std::unique_ptr<Core::IVoid> owned(holder);
    if (owned == nullptr || name == nullptr)
        return false;
    // When the name exists, try_emplace leaves owned untouched, so the new holder dies on return
    // and the first one stays.
    return m_Members.try_emplace(name, std::move(owned)).second;
}

Core::IVoid* CDynamicObject::Find(char const* name) const
{
    if (name == nullptr)
        return nullptr;
    auto const found = m_Members.find(name);
    return found != m_Members.end() ? found->second.get() : nullptr;
}

void* CDynamicObject::GetProperty(char const* name)
{
    Core::IVoid* const holder = Find(name);
    return holder != nullptr ? holder->Get() : nullptr;
}

void const* CDynamicObject::GetConstProperty(char const* name) const
{
    Core::IVoid const* const holder = Find(name);
    return holder != nullptr ? holder->GetConst() : nullptr;
}
}
