#include "Vela/GUI/CLockedList.h"

#include "Vela/Core/CAutoLock.h"
#include "Vela/GUI/CViewAdapterTable.h"
#include "Vela/GUI/CWindowTable.h"

#include <algorithm>

namespace Vela::GUI
{
CLockedList::~CLockedList()
{
    DestroyAllLiveObjects();
}

CLockedList& CLockedList::GetLiveWidgetAdapters()
{
    // The table (and through it the registry) is built first, so it outlives the list.
    CViewAdapterTable::GetInstance();
    static CLockedList s_LiveWidgetAdapters;
    return s_LiveWidgetAdapters;
}

CLockedList& CLockedList::GetLiveWindowAdapters()
{
    CWindowTable::GetInstance();
    static CLockedList s_LiveWindowAdapters;
    return s_LiveWindowAdapters;
}

void CLockedList::AddLiveObject(IObjectAdapter* object)
{
    if (object == nullptr)
        return;
    Vela::Core::CAutoLock const lock(&m_Lock);
    m_Objects.push_back(object);
}

void CLockedList::RemoveLiveObject(IObjectAdapter* object)
{
    if (object == nullptr)
        return;
    Vela::Core::CAutoLock const lock(&m_Lock);
    if (m_Walks > 0)
        std::replace(m_Objects.begin(), m_Objects.end(), object, static_cast<IObjectAdapter*>(nullptr));
    else
        m_Objects.erase(std::remove(m_Objects.begin(), m_Objects.end(), object), m_Objects.end());
}

void CLockedList::DestroyAllLiveObjects()
{
    Vela::Core::CAutoLock const lock(&m_Lock);
    ++m_Walks;
    // Indexed, since Detach and destructors may append or null entries as the walk goes.
    for (std::size_t index = 0; index < m_Objects.size(); ++index)
    {
        IObjectAdapter* const object = m_Objects[index];
        if (object == nullptr)
            continue;
        object->Detach();
        if (m_Objects[index] != object)
            continue;
        // Every entry of the object goes before it is deleted, so that none is deleted twice.
        std::replace(m_Objects.begin(), m_Objects.end(), object, static_cast<IObjectAdapter*>(nullptr));
        delete object;
    }
    if (--m_Walks == 0)
        m_Objects.clear();
}
}
