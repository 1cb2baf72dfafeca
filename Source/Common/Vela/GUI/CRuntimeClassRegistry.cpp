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
    // At the unload the image's run loops end before its classes go: a call posted for a
    // host's idle pass that never came holds an object of one of them.
    struct CImageRegistry
    {
        ~CImageRegistry() { Platform::ObjC::ShutdownThreadValues(); }
        CRuntimeClassRegistry m_Registry;
    };
    static CImageRegistry s_Image;
    return s_Image.m_Registry;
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
