/*
 * Gives each thread a record of its open pools and keyed values, and sees to their end.
 * GetCurrentRecord finds the record through the POSIX key, and GetThreadValue and SetThreadValue
 * search it by the address of the kind. When a thread ends, its values are told but not destroyed;
 * Shutdown destroys them later, from whichever thread calls it.
 */
#include "Platform/ObjC/RuntimeState.h"

#include "Platform/Locks/CMutex.h"
#include "Platform/ObjC/ThreadValues.h"

#include <algorithm>

namespace Platform::ObjC
{
namespace
{
void DestroyValues(std::vector<std::pair<ThreadValueKind const*, void*>> const& values)
{
    for (auto const& [kind, value] : values)
    {
        if (kind->m_Destroy != nullptr)
            kind->m_Destroy(value);
    }
}
}

CThreadTable::CThreadTable()
{
    m_HasKey = pthread_key_create(&m_Key, &CThreadTable::OnThreadEnded) == 0;
}

CThreadTable::~CThreadTable()
{
    Shutdown();
}

ThreadRecord& CThreadTable::GetCurrentRecord()
{
    if (m_HasKey)
    {
        // The usual path takes no lock. Null means that this thread has no record yet.
        if (auto* const record = static_cast<ThreadRecord*>(pthread_getspecific(m_Key)))
            return *record;
    }
    std::lock_guard<Platform::Locks::CMutex> const lock(m_Lock);
    m_Records.push_back(std::make_unique<ThreadRecord>());
    ThreadRecord* const record = m_Records.back().get();
    record->m_Table = this;
    if (m_HasKey)
        pthread_setspecific(m_Key, record);
    return *record;
}

void CThreadTable::Shutdown()
{
    std::vector<std::unique_ptr<ThreadRecord>> records;
    {
        std::lock_guard<Platform::Locks::CMutex> const lock(m_Lock);
        if (m_HasKey)
        {
            // No thread that ends from now on calls into the image.
            pthread_key_delete(m_Key);
            // Keeps a second Shutdown, such as the destructor's, from deleting the key again, and
            // GetCurrentRecord from using it.
            m_HasKey = false;
        }
        // The records leave the table under the lock, but their values are destroyed after it is
        // released: a destroy function may need GetCurrentRecord, which takes the same lock.
        records.swap(m_Records);
    }
    // Destroying a value may release objects, which may use this thread's record again.
    for (auto const& record : records)
    {
        auto values = std::move(record->m_Values);
        DestroyValues(values);
    }
}

void CThreadTable::OnThreadEnded(void* endedRecord)
{
    auto* const ended = static_cast<ThreadRecord*>(endedRecord);
    for (auto const& [kind, value] : ended->m_Values)
    {
        if (kind->m_ThreadEnded != nullptr)
            kind->m_ThreadEnded(value);
    }
    // A record that keeps no value is of no further use: only its own thread reads it.
    if (!ended->m_Values.empty())
        return;
    // The key's destructor gets nothing but the record, so the record itself has to lead back to
    // its table.
    CThreadTable& table = *ended->m_Table;
    std::lock_guard<Platform::Locks::CMutex> const lock(table.m_Lock);
    auto& records = table.m_Records;
    records.erase(
        std::remove_if(records.begin(), records.end(), [ended](auto const& record) { return record.get() == ended; }),
        records.end());
}

void* GetThreadValue(ThreadValueKind const& kind)
{
    ThreadRecord const& record = GetRuntime().GetThreads().GetCurrentRecord();
    for (auto const& [valueKind, value] : record.m_Values)
    {
        // Kinds are told apart by address, so a kind must be the same object in each call. A
        // stored null looks the same as no value.
        if (valueKind == &kind)
            return value;
    }
    return nullptr;
}

void SetThreadValue(ThreadValueKind const& kind, void* value)
{
    ThreadRecord& record = GetRuntime().GetThreads().GetCurrentRecord();
    for (auto& [valueKind, stored] : record.m_Values)
    {
        if (valueKind == &kind)
        {
            // The new value is in place before the old one is destroyed, so a destroy function
            // that looks up its kind finds the new one. Storing the same pointer again destroys
            // nothing. A previous null is passed on too, so m_Destroy has to accept it.
            void* const previous = stored;
            stored = value;
            if (previous != value && kind.m_Destroy != nullptr)
                kind.m_Destroy(previous);
            return;
        }
    }
    record.m_Values.emplace_back(&kind, value);
}
}
