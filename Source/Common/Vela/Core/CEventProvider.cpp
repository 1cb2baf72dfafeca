/*
 * Keeps subscribers in a linked list and calls them one after another on Notify. Listeners and
 * commands share one record type, and removal finds either by the pointer it was added with.
 * Notify and Remove cooperate through a shared cursor and each record's in-call mark, which lets a
 * callback change the list while it is being walked.
 */
#include "Vela/Core/CEventProvider.h"

#include <iterator>

namespace Vela::Core
{
void CEventProvider::AddListener(INotify* listener)
{
    Append(listener, listener, nullptr);
}

void CEventProvider::AddCommand(ICommand* command)
{
    Append(command, nullptr, command);
}

void CEventProvider::Append(void const* key, INotify* listener, ICommand* command)
{
    m_Records.push_back(CRecord{key, listener, command, false, false});
    // A walk that has reached the end has also passed what is appended now: the listener
    // added by the last listener of a walk waits for the next notification.
}

void CEventProvider::RemoveListener(INotify*& listener, bool destroy)
{
    if (listener == nullptr)
        return;
    for (CRecords::iterator record = m_Records.begin(); record != m_Records.end(); ++record)
    {
        if (!record->removed && record->key == listener)
        {
            Remove(record);
            break;
        }
    }
    if (destroy)
    {
        delete listener;
        listener = nullptr;
    }
}

void CEventProvider::RemoveCommand(ICommand* command)
{
    CRecords::iterator record = m_Records.begin();
    while (record != m_Records.end())
    {
        // Taken before Remove, which may erase the record and invalidate its iterator. The loop
        // runs on, so a command added twice loses both records, while RemoveListener stops at the
        // first match.
        CRecords::iterator next = std::next(record);
        if (!record->removed && record->key == command)
            Remove(record);
        record = next;
    }
}

std::weak_ptr<IEventProvider> CEventProvider::GetLifetime()
{
    if (m_Lifetime == nullptr)
        m_Lifetime = std::shared_ptr<IEventProvider>(this, [](IEventProvider*) {});
    return m_Lifetime;
}

void CEventProvider::Remove(CRecords::iterator record)
{
    if (record->inCall)
    {
        record->removed = true;
        record->key = nullptr;
        return;
    }
    // Erasing a list node invalidates only iterators to that node, so the cursor needs moving only
    // when it stands here.
    if (m_Cursor == record)
        ++m_Cursor;
    m_Records.erase(record);
}

void CEventProvider::Notify() const
{
    if (!m_Enabled)
    {
        ++m_MissedCount;
        return;
    }
    // Nested walks restart this same cursor. With A, B, C where B notifies again, the inner walk
    // calls A and C, skips B and leaves the cursor at the end, so the outer walk stops without
    // calling C a second time.
    m_Cursor = m_Records.begin();
    while (m_Cursor != m_Records.end())
    {
        CRecords::iterator record = m_Cursor++;
        if (record->inCall)
            continue;
        record->inCall = true;
        if (record->listener != nullptr)
            record->listener->OnNotify();
        else
            record->command->Execute();
        record->inCall = false;
        if (record->removed)
        {
            // The cursor has already moved past this record; checked all the same because an
            // erase under it would leave the walk on freed memory.
            if (m_Cursor == record)
                ++m_Cursor;
            m_Records.erase(record);
        }
    }
}

void CEventProvider::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    if (enabled)
        m_MissedCount = 0;
}

bool CEventProvider::IsEnabled() const
{
    return m_Enabled;
}

bool CEventProvider::IsQuiet() const
{
    return m_Enabled && m_Records.empty();
}

int CEventProvider::GetMissedCount() const
{
    return m_MissedCount;
}

void CEventProvider::OnNotify()
{
    Notify();
}
}
