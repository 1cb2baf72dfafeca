#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/System/CCriticalSection.h"

#include <unordered_map>

namespace Vela::GUI
{
// Which framework object stands behind each native object (a view, a window) that carries no
// back pointer: one entry per native object. Value is the framework object's type; it is not
// owned.
// Thread: any; every call takes the table's lock.
template <class Value>
class TNativeObjectTable
{
public:
    TNativeObjectTable() = default;

    // The native object's framework object; null for nil and for an object without one.
    // Thread: any. Takes the table's lock.
    Value* Find(Platform::ObjC::Object* native) const
    {
        Vela::Core::CAutoLock const lock(&m_Lock);
        auto const found = m_Entries.find(native);
        return found != m_Entries.end() ? found->second : nullptr;
    }

    // False, keeping the earlier entry, when the native object has one, and for nil or no
    // framework object.
    // Thread: any. Takes the table's lock.
    bool Add(Platform::ObjC::Object* native, Value* value)
    {
        if (native == nullptr || value == nullptr)
            return false;
        Vela::Core::CAutoLock const lock(&m_Lock);
        return m_Entries.emplace(native, value).second;
    }

    // Forgets the native object's entry; nothing when it has none.
    // Thread: any. Takes the table's lock.
    void Remove(Platform::ObjC::Object* native)
    {
        Vela::Core::CAutoLock const lock(&m_Lock);
        m_Entries.erase(native);
    }

    TNativeObjectTable(TNativeObjectTable const&) = delete;
    TNativeObjectTable& operator=(TNativeObjectTable const&) = delete;

private:
    mutable Vela::System::CCriticalSection m_Lock{Platform::Locks::ELock::GUITables};
    std::unordered_map<Platform::ObjC::Object*, Value*> m_Entries;
};
}
