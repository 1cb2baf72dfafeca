#include "Vela/Math/TNFunctionsAggregate.h"

#include "Vela/Math/HeldMembers.h"
#include "Vela/Serialization/CTypeSerializer.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/TDynamicVectorDeSerializer.h"
#include "Vela/Serialization/TRuntimeDeSerializer.h"
#include "Vela/Serialization/TVectorSerializer.h"

#include <memory>
#include <vector>

namespace Vela::Math
{
namespace
{
// The typed records of the entries, for the list writer.
class CEntryRecords
{
public:
    template <class Element>
    CEntryRecords(Element const* const* entries, int count)
    {
        m_Records.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            m_Records.emplace_back(entries[i]);
    }

    int GetCount() const { return static_cast<int>(m_Records.size()); }

    friend Serialization::ISerialize const& ItemAt(CEntryRecords const& records, int index)
    {
        return records.m_Records[static_cast<std::size_t>(index)];
    }

private:
    std::vector<Serialization::CTypeSerializer> m_Records;
};

// The readers of the items of a list being read, one per item, each with the object it
// reads into. A reader refers to its slot, so slots live on the heap and never move; the list
// reader adds them as it finds items.
template <class Element>
class TItemReaders
{
public:
    struct CSlot
    {
        explicit CSlot(Element* start)
            : object(start)
            , reader(&object)
        {
        }

        Element* object;
        Serialization::TRuntimeDeSerializer<Element, HeldMembers::kInterfaceGuid<Element>> reader;
    };

    int GetCount() const { return static_cast<int>(m_Slots.size()); }

    // New slots start without object; a dropped slot lets its object be, which is never one
    // that the read made: the list reader drops slots before it reads.
    void SetCount(int count, bool)
    {
        std::size_t const oldSize = m_Slots.size();
        m_Slots.resize(static_cast<std::size_t>(count));
        for (std::size_t i = oldSize; i < m_Slots.size(); ++i)
            m_Slots[i] = std::make_unique<CSlot>(nullptr);
    }

    // Slot i starts from start.
    void Add(Element* start) { m_Slots.push_back(std::make_unique<CSlot>(start)); }

    Element* GetObject(int index) const { return m_Slots[static_cast<std::size_t>(index)]->object; }

    friend Serialization::IDeSerialize& ItemAt(TItemReaders& readers, int index)
    {
        return readers.m_Slots[static_cast<std::size_t>(index)]->reader;
    }

private:
    std::vector<std::unique_ptr<CSlot>> m_Slots;
};
}

template <class Element>
TNFunctionsAggregate<Element>::TNFunctionsAggregate(int count, std::int32_t ownership)
    : m_Functions(count)
    , m_Ownership(ownership)
{
}

template <class Element>
TNFunctionsAggregate<Element>::TNFunctionsAggregate(TNFunctionsAggregate const& other)
    : m_Functions(other.GetCount())
    , m_Ownership(1)
{
    Element const* const* const source = other.m_Functions.GetData();
    Element const** const entries = m_Functions.GetData();
    for (int i = 0; i < other.GetCount(); ++i)
        entries[i] = source[i] != nullptr ? source[i]->Clone() : nullptr;
}

template <class Element>
TNFunctionsAggregate<Element>::~TNFunctionsAggregate()
{
    Clear();
}

template <class Element>
bool TNFunctionsAggregate<Element>::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    CEntryRecords const records(m_Functions.GetData(), GetCount());
    return stream.WriteObject("functions", Serialization::TVectorSerializer<CEntryRecords>(records, "item"));
}

template <class Element>
bool TNFunctionsAggregate<Element>::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    bool const incremental = stream.IsIncremental();
    int const oldCount = GetCount();
    Element const** entries = m_Functions.GetData();
    if (!IsOwning() && incremental)
    {
        // Values that the stream leaves out stay, so they must be the aggregate's own.
        for (int i = 0; i < oldCount; ++i)
            entries[i] = entries[i] != nullptr ? entries[i]->Clone() : nullptr;
        m_Ownership = 1;
    }
    bool const owning = IsOwning();

    // An owned entry is read in place; only the list's view of it is constant.
    TItemReaders<Element> readers;
    for (int i = 0; i < oldCount; ++i)
        readers.Add(owning ? const_cast<Element*>(entries[i]) : nullptr);
    Serialization::TDynamicVectorDeSerializer<TItemReaders<Element>> list(readers, "item");
    if (!stream.ReadObject("functions", list))
    {
        for (int i = 0; i < readers.GetCount(); ++i)
        {
            Element* const made = readers.GetObject(i);
            if (i >= oldCount || made != entries[i])
                delete made;
        }
        if (!incremental)
            Clear();
        return incremental;
    }

    int const newCount = readers.GetCount();
    for (int i = newCount; i < oldCount && owning; ++i)
    {
        delete entries[i];
        entries[i] = nullptr;
    }
    m_Functions.SetCount(newCount, true);
    entries = m_Functions.GetData();
    for (int i = 0; i < newCount; ++i)
    {
        Element const* const current = i < oldCount ? entries[i] : nullptr;
        Element* const read = readers.GetObject(i);
        if (read == nullptr)
        {
            // An item stored as null keeps an owned entry; a borrowed one is let go.
            entries[i] = owning ? current : nullptr;
            continue;
        }
        if (read != current && owning)
            delete current;
        entries[i] = read;
    }
    m_Ownership = 1;
    return true;
}

template <class Element>
int TNFunctionsAggregate<Element>::GetCount() const
{
    return m_Functions.GetCount();
}

template <class Element>
void TNFunctionsAggregate<Element>::SetCount(int count)
{
    int const oldCount = GetCount();
    if (count < 0 || count == oldCount)
        return;
    Element const** entries = m_Functions.GetData();
    for (int i = count; i < oldCount; ++i)
    {
        if (IsOwning())
            delete entries[i];
        entries[i] = nullptr;
    }
    m_Functions.SetCount(count, true);
    // Kept storage may still hold the pointers of entries dropped earlier.
    entries = m_Functions.GetData();
    for (int i = oldCount; i < count; ++i)
        entries[i] = nullptr;
}

template <class Element>
void TNFunctionsAggregate<Element>::SetFunction(int index, Element const* function)
{
    if (index < 0 || index >= GetCount())
        return;
    Element const*& entry = m_Functions.GetData()[index];
    if (IsOwning() && entry != function)
        delete entry;
    entry = function;
}

template <class Element>
Element const* TNFunctionsAggregate<Element>::GetFunction(int index) const
{
    return index >= 0 && index < GetCount() ? m_Functions.GetData()[index] : nullptr;
}

template <class Element>
void TNFunctionsAggregate<Element>::Clear()
{
    Element const** const entries = m_Functions.GetData();
    for (int i = 0; i < GetCount(); ++i)
    {
        if (IsOwning())
            delete entries[i];
        entries[i] = nullptr;
    }
    m_Functions.SetCount(0, true);
}

template class TNFunctionsAggregate<IFunction>;
}
