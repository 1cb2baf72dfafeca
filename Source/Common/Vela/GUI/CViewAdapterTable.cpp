#include "Vela/GUI/CViewAdapterTable.h"

#include "Vela/Core/CAutoLock.h"
#include "Vela/GUI/CRuntimeClassRegistry.h"

namespace Vela::GUI
{
CViewAdapterTable& CViewAdapterTable::GetInstance()
{
    // The registry is built first, so it outlives the table.
    CRuntimeClassRegistry::GetInstance();
    static CViewAdapterTable s_Table;
    return s_Table;
}

CWidgetAdapter* CViewAdapterTable::Find(Platform::ObjC::Object* view) const
{
    Vela::Core::CAutoLock const lock(&m_Lock);
    auto const found = m_Adapters.find(view);
    return found != m_Adapters.end() ? found->second : nullptr;
}

bool CViewAdapterTable::Add(Platform::ObjC::Object* view, CWidgetAdapter* adapter)
{
    if (view == nullptr || adapter == nullptr)
        return false;
    Vela::Core::CAutoLock const lock(&m_Lock);
    return m_Adapters.emplace(view, adapter).second;
}

void CViewAdapterTable::Remove(Platform::ObjC::Object* view)
{
    Vela::Core::CAutoLock const lock(&m_Lock);
    m_Adapters.erase(view);
}
}
