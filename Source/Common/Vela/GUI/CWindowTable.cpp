#include "Vela/GUI/CWindowTable.h"

#include "Vela/Core/CAutoLock.h"
#include "Vela/GUI/CRuntimeClassRegistry.h"

namespace Vela::GUI
{
CWindowTable& CWindowTable::GetInstance()
{
    // The registry is built first, so it outlives the table.
    CRuntimeClassRegistry::GetInstance();
    static CWindowTable s_Table;
    return s_Table;
}

IWindow* CWindowTable::Find(Platform::ObjC::Object* nativeWindow) const
{
    Vela::Core::CAutoLock const lock(&m_Lock);
    auto const found = m_Windows.find(nativeWindow);
    return found != m_Windows.end() ? found->second : nullptr;
}

bool CWindowTable::Add(Platform::ObjC::Object* nativeWindow, IWindow* window)
{
    if (nativeWindow == nullptr || window == nullptr)
        return false;
    Vela::Core::CAutoLock const lock(&m_Lock);
    return m_Windows.emplace(nativeWindow, window).second;
}

void CWindowTable::Remove(Platform::ObjC::Object* nativeWindow)
{
    Vela::Core::CAutoLock const lock(&m_Lock);
    m_Windows.erase(nativeWindow);
}
}
