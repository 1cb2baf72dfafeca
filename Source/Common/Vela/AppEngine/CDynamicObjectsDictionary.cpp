/*
 * Keeps a hash table from identifier text to an ownership record and announces entries as they
 * come and go. Add files the record first and notifies afterwards, while Remove and Detach share
 * TakeOut, which notifies first and erases afterwards, so listeners of both events find the entry
 * still in the table. Whether an object dies with its entry depends on the record: Detach disowns
 * it, Remove lets it go as it is. Clear empties the table without notifying.
 */
#include "Vela/AppEngine/CDynamicObjectsDictionary.h"

#include "Vela/Core/Containers/TStdConstValueIterator.h"
#include "Vela/Core/Containers/TStdIterator.h"

namespace Vela::AppEngine
{
CDynamicObjectsDictionary::CDynamicObjectsDictionary(Core::IMessageLog* log)
    : m_Log(log)
{
}

CDynamicObjectsDictionary::~CDynamicObjectsDictionary()
{
    Clear();
}

void CDynamicObjectsDictionary::Clear()
{
    m_Entries.clear();
}

bool CDynamicObjectsDictionary::Add(char const* identifier, Runtime::IDynamicObject* object, bool owned)
{
    // Made before the checks so that an owned object is deleted on a refusal too, be it a null
    // identifier or a duplicate. After false the caller must not use an object it gave away.
    auto record = std::make_unique<CRecord>(object, owned);
    if (identifier == nullptr || object == nullptr)
        return false;
    auto const [entry, inserted] = m_Entries.try_emplace(identifier, std::move(record));
    if (!inserted)
    {
        if (m_Log != nullptr)
        {
            std::string const text =
                "'" + std::string(identifier) + "' : this object identifier already exists, use another identifier.";
            m_Log->AddMessage(Core::IMessageLog::kError, text.c_str(), 0);
        }
        return false;
    }
    // Carries the table's own copy of the key, not the caller's text.
    Entry added{entry->first.c_str(), object};
    m_EntryAdded.Notify(added);
    return true;
}

Runtime::IDynamicObject* CDynamicObjectsDictionary::Detach(char const* identifier, bool& owned)
{
    // Read owned only with a non-null result: an unknown identifier leaves it unwritten, but an
    // entry that a listener removed meanwhile has already set it.
    std::unique_ptr<CRecord> const record = TakeOut(identifier, &owned);
    if (record == nullptr)
        return nullptr;
    Runtime::IDynamicObject* const object = record->GetPointer();
    // Disowned, or the record would delete the object on return.
    record->Set(object, false);
    return object;
}

void CDynamicObjectsDictionary::Remove(char const* identifier)
{
    // The record dropped here deletes an owned object, after the listeners have run and the entry
    // is gone.
    TakeOut(identifier, nullptr);
}

Runtime::IDynamicObject* CDynamicObjectsDictionary::Find(char const* identifier)
{
    if (identifier == nullptr)
        return nullptr;
    auto const entry = m_Entries.find(identifier);
    return entry != m_Entries.end() ? entry->second->GetPointer() : nullptr;
}

std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> CDynamicObjectsDictionary::CreateIterator()
{
    return std::make_unique<Containers::TStdIterator<Runtime::IDynamicObject, CEntries, CObjectAdapter>>(m_Entries);
}

std::unique_ptr<Containers::IConstIterator<Runtime::IDynamicObject>> CDynamicObjectsDictionary::CreateConstIterator()
    const
{
    return std::make_unique<Containers::TStdConstIterator<Runtime::IDynamicObject, CEntries, CObjectAdapter>>(
        m_Entries);
}

std::unique_ptr<Containers::IConstValueIterator<char const*>> CDynamicObjectsDictionary::CreateIdentifierIterator()
    const
{
    return std::make_unique<Containers::TStdConstValueIterator<char const*, CEntries, Containers::CMapKeyTextAccessor>>(
        m_Entries);
}

Core::IMessageLog* CDynamicObjectsDictionary::SetMessageLog(Core::IMessageLog* log)
{
    Core::IMessageLog* const previous = m_Log;
    m_Log = log;
    return previous;
}

Core::IMessageLog* CDynamicObjectsDictionary::GetMessageLog() const
{
    return m_Log;
}

Core::TIArgEventProvider<ISkinDynamicObjectsDictionary::Entry&>& CDynamicObjectsDictionary::GetEntryAddedEvent()
{
    return m_EntryAdded;
}

Core::TIArgEventProvider<ISkinDynamicObjectsDictionary::Entry&>& CDynamicObjectsDictionary::GetEntryRemovedEvent()
{
    return m_EntryRemoved;
}

std::unique_ptr<CDynamicObjectsDictionary::CRecord> CDynamicObjectsDictionary::TakeOut(char const* identifier,
                                                                                       bool* owned)
{
    if (identifier == nullptr)
        return nullptr;
    auto entry = m_Entries.find(identifier);
    if (entry == m_Entries.end())
        return nullptr;
    if (owned != nullptr)
        *owned = entry->second->IsOwned();
    // The caller's text may be this entry's own key, which a listener could free.
    std::string const key = entry->first;
    CRecord const* const record = entry->second.get();
    Entry removed{identifier, record->GetPointer()};
    m_EntryRemoved.Notify(removed);

    // Searched again because a listener may have changed the table and invalidated the iterator.
    // The record's address is compared without being dereferenced, so an entry re-added under the
    // same key with another record stays.
    entry = m_Entries.find(key);
    if (entry == m_Entries.end() || entry->second.get() != record)
        return nullptr;
    std::unique_ptr<CRecord> taken = std::move(entry->second);
    m_Entries.erase(entry);
    return taken;
}
}
