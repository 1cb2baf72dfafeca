/*
 * Keeps two texts under one lock, so each comparison and the replacement that follows it form a
 * single step for the other thread.
 */
#include "Vela/DataModel/CMTProxyTextValues.h"

#include "Vela/Core/CAutoLock.h"

namespace Vela::DataModel
{
void CMTProxyTextValues::Reset(char const* text)
{
    Core::CAutoLock const lock(&m_PendingLock);
    m_Published = text;
    m_Pending = m_Published;
}

bool CMTProxyTextValues::StorePending(char const* text)
{
    Core::CAutoLock const lock(&m_PendingLock);
    m_Pending = text;
    return m_Pending != m_Published;
}

bool CMTProxyTextValues::PublishPending()
{
    Core::CAutoLock const lock(&m_PendingLock);
    // The source may have returned to the published text since it stored a different one: "a",
    // "b", "a" leaves nothing to publish.
    if (m_Pending == m_Published)
        return false;
    m_Published = m_Pending;
    return true;
}

bool CMTProxyTextValues::Publish(char const* text)
{
    Core::CAutoLock const lock(&m_PendingLock);
    if (m_Published == text)
        return false;
    m_Published = text;
    return true;
}

char const* CMTProxyTextValues::GetPublished() const
{
    return m_Published.GetString();
}
}
