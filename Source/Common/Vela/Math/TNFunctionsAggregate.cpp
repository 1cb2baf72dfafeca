/*
 * Keeps a list of function pointers together with the one mode that says whether the list deletes
 * them. Methods that drop or replace an entry consult that mode, while copying and a successful
 * read end with an owning list. A read goes through temporary readers that may create objects, and
 * the pointers in the list are exchanged only after the whole list was read.
 */
#include "Vela/Math/TNFunctionsAggregate.h"

#include "Vela/Math/CTypedRecords.h"
#include "Vela/Math/TTypedReaders.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/TDynamicVectorDeSerializer.h"
#include "Vela/Serialization/TVectorSerializer.h"

namespace Vela::Math
{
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
    CTypedRecords const records(m_Functions.GetData(), GetCount());
    return stream.WriteObject("functions", Serialization::TVectorSerializer<CTypedRecords>(records, "item"));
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
    // Taken before m_Ownership becomes 1 at the end, because the steps below must treat the old
    // entries by the mode they were held under.
    bool const owning = IsOwning();

    // An owned entry is read in place; only the list's view of it is constant.
    TTypedReaders<Element> readers;
    // A borrowed entry starts as null, so the reader creates a new object instead of overwriting
    // one that belongs to somebody else.
    for (int i = 0; i < oldCount; ++i)
        readers.Add(owning ? const_cast<Element*>(entries[i]) : nullptr);
    Serialization::TDynamicVectorDeSerializer<TTypedReaders<Element>> list(readers, "item");
    if (!stream.ReadObject("functions", list))
    {
        // Must come before Clear: created objects are told from old ones by comparing them with
        // the entries, which Clear sets to null.
        readers.DeleteCreated(entries, oldCount);
        if (!incremental)
            Clear();
        return incremental;
    }

    int const newCount = readers.GetCount();
    // With three owned entries and two stored items, entry 2 is deleted here, because the readers
    // dropped its slot without deleting the object. Borrowed entries are just forgotten.
    for (int i = newCount; i < oldCount && owning; ++i)
    {
        delete entries[i];
        entries[i] = nullptr;
    }
    m_Functions.SetCount(newCount, true);
    entries = m_Functions.GetData();
    for (int i = 0; i < newCount; ++i)
    {
        // Slots from oldCount on are new and hold no entry yet, so their content is not looked at.
        Element const* const current = i < oldCount ? entries[i] : nullptr;
        Element* const read = readers.GetObject(i);
        if (read == nullptr)
        {
            // An item stored as null keeps an owned entry; a borrowed one is let go.
            entries[i] = owning ? current : nullptr;
            continue;
        }
        // An item read in place gives back the same pointer, which must survive; only a newly
        // created object displaces the old one.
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
    // Going from 4 entries to 2 releases entries 2 and 3 while they are still inside the list.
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
    // Setting the function that is already there must not delete it. An owned function may sit at
    // one index only, since Clear deletes entry by entry.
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
