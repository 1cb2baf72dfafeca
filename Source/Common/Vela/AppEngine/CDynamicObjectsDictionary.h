#pragma once

#include "Vela/AppEngine/ISkinDynamicObjectsDictionary.h"
#include "Vela/Core/TArgEventProvider.h"
#include "Vela/Core/TOwnership.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Vela::AppEngine
{
// The dictionary of a skin model's named objects (all, persistent and exposed ones). Each
// entry keeps its own copy of the identifier and its own ownership record. Destruction
// deletes the owned objects without any event.
// Thread: one thread at a time (the model's); listeners run inside Add, Remove and Detach.
class CDynamicObjectsDictionary : public virtual ISkinDynamicObjectsDictionary
{
public:
    // The log is borrowed and may be null.
    explicit CDynamicObjectsDictionary(Core::IMessageLog* log = nullptr);
    ~CDynamicObjectsDictionary() override;

    void Clear() override;
    // A duplicate is reported as the error "'<identifier>' : this object identifier already
    // exists, use another identifier." when a log is set.
    bool Add(char const* identifier, Runtime::IDynamicObject* object, bool owned) override;
    Runtime::IDynamicObject* Detach(char const* identifier, bool& owned) override;
    void Remove(char const* identifier) override;
    Runtime::IDynamicObject* Find(char const* identifier) override;
    std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> CreateIterator() override;
    std::unique_ptr<Containers::IConstIterator<Runtime::IDynamicObject>> CreateConstIterator() const override;
    std::unique_ptr<Containers::IConstValueIterator<char const*>> CreateIdentifierIterator() const override;

    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;
    Core::IMessageLog* GetMessageLog() const override;
    Core::TIArgEventProvider<Entry&>& GetEntryAddedEvent() override;
    Core::TIArgEventProvider<Entry&>& GetEntryRemovedEvent() override;

    CDynamicObjectsDictionary(CDynamicObjectsDictionary const&) = delete;
    CDynamicObjectsDictionary& operator=(CDynamicObjectsDictionary const&) = delete;

private:
    using CRecord = Core::TOwnership<Runtime::IDynamicObject>;
    // Hashed by the whole text, as the other name tables are: a sorted map took three times
    // as long to find one of 2,000 identifiers.
    using CEntries = std::unordered_map<std::string, std::unique_ptr<CRecord>>;

    // Views an entry as the object of its record.
    struct CObjectAdapter
    {
        static Runtime::IDynamicObject& Get(CEntries::value_type const& entry) { return *entry.second->GetPointer(); }
    };

    // Writes the owned flag when asked, announces the entry, then takes it out of the table
    // and hands over its record, which deletes an owned object unless disowned first. Null
    // when there is no such entry (any more, should a listener have removed it).
    std::unique_ptr<CRecord> TakeOut(char const* identifier, bool* owned);

    CEntries m_Entries;
    Core::IMessageLog* m_Log;
    Core::TArgEventProvider<Entry&> m_EntryAdded;
    Core::TArgEventProvider<Entry&> m_EntryRemoved;
};
}
