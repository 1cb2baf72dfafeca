#include "Vela/GUI/CRuntimeClassRegistry.h"

#include "Platform/ObjC/Runtime.h"
#include "Vela/Core/CAutoLock.h"

namespace Vela::GUI
{
CRuntimeClassRegistry::CRuntimeClassRegistry()
{
    // Built first, the runtime is torn down after this registry.
    Platform::ObjC::EnsureRuntime();
}

CRuntimeClassRegistry::~CRuntimeClassRegistry()
{
    DisposeAll();
}

CRuntimeClassRegistry& CRuntimeClassRegistry::GetInstance()
{
    static CRuntimeClassRegistry s_Registry;
    return s_Registry;
}

bool CRuntimeClassRegistry::Register(Platform::ObjC::Class* runtimeClass)
{
    if (runtimeClass == nullptr || !Platform::ObjC::RegisterClass(runtimeClass))
        return false;
    Vela::Core::CAutoLock const lock(&m_Lock);
    m_Classes.emplace(Platform::ObjC::GetClassName(runtimeClass), runtimeClass);
    return true;
}

void CRuntimeClassRegistry::DisposeAll()
{
    Vela::Core::CAutoLock const lock(&m_Lock);
    // The runtime keeps a class that still has subclasses: passes repeat until the
    // subclasses of every chain have gone before their superclasses.
    bool disposedAny = true;
    while (disposedAny && !m_Classes.empty())
    {
        disposedAny = false;
        for (auto entry = m_Classes.begin(); entry != m_Classes.end();)
        {
            if (Platform::ObjC::DisposeClass(entry->second))
            {
                entry = m_Classes.erase(entry);
                disposedAny = true;
            }
            else
            {
                ++entry;
            }
        }
    }
    m_Classes.clear();
}
}
