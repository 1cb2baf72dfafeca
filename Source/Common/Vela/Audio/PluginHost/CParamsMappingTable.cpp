/*
 * Keeps the pairs that tie mapping parameters to hosted ones and moves them to and from streams.
 * Saving and loading each go through a short-lived helper that hands entry i to PluginParamIndex
 * under its own item name. Loading fills a copy of the entries, which replaces the table's own
 * only once the reader has accepted a count. The class identifier links the rest: property lookups
 * answer to it, IsEqual recognises another table by it, and the registration at the end files the
 * class under it.
 */
#include "Vela/Audio/PluginHost/CParamsMappingTable.h"

#include "Vela/Runtime/CObjectsFactory.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/VectorItems.h"

#include <algorithm>
#include <cstring>

namespace Vela::Audio::PluginHost
{
namespace
{
constexpr char kMapKey[] = "map";
constexpr char kEntryPrefix[] = "m";

bool IsOwnClassGuid(char const* name)
{
    // The null test comes first because strcmp must not be given a null pointer.
    return name != nullptr && std::strcmp(name, Runtime::ClassGuid::CParamsMappingTable) == 0;
}

// The entries as the "map" object: the count, then each entry in index order.
class CEntriesWriter : public Serialization::ISerialize
{
public:
    explicit CEntriesWriter(std::vector<CParamsMappingTable::PluginParamIndex> const& entries)
        : m_Entries(entries)
    {
    }

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        Core::CCharString name;
        Serialization::MakeItemCountName(kEntryPrefix, name);
        std::int32_t const count = static_cast<std::int32_t>(m_Entries.size());
        bool written = stream.WriteInt(name, count);
        for (std::int32_t i = 0; i < count; ++i)
        {
            Serialization::MakeItemName(kEntryPrefix, i, name);
            // The write stands left of &&, so one failed entry does not keep the later ones from
            // being written.
            written = stream.WriteObject(name, m_Entries[static_cast<std::size_t>(i)]) && written;
        }
        return written;
    }

private:
    std::vector<CParamsMappingTable::PluginParamIndex> const& m_Entries;
};

// Reads the "map" object into a copy of the table's entries, so that a missing or refused
// count leaves the table as it was.
class CEntriesReader : public Serialization::IDeSerialize
{
public:
    explicit CEntriesReader(std::vector<CParamsMappingTable::PluginParamIndex>& entries)
        : m_Entries(entries)
    {
    }

    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override
    {
        Core::CCharString name;
        Serialization::MakeItemCountName(kEntryPrefix, name);
        // An undo step stores only what changed: without a count the table keeps its length.
        std::int32_t count = static_cast<std::int32_t>(m_Entries.size());
        bool const counted = stream.ReadInt(name, count);
        // Refused before the resize: -1 would turn into a huge size_t, and 4097 is one past the
        // limit. Only an incremental stream may go without a count.
        if ((!counted && !stream.IsIncremental()) || count < 0 || count > CParamsMappingTable::kMaxCount)
            return false;
        // Set before the entries are read, so a failing entry still leaves the others to be taken
        // over.
        m_Accepted = true;
        // Entries below the old size keep their values as the base for the read. A table of 3 that
        // reads a count of 5 gets entries 3 and 4 as -1/-1.
        m_Entries.resize(static_cast<std::size_t>(count));
        // Every entry is attempted: one with a missing index keeps that field and fails the read.
        bool read = counted;
        for (std::int32_t i = 0; i < count; ++i)
        {
            Serialization::MakeItemName(kEntryPrefix, i, name);
            read = stream.ReadObject(name, m_Entries[static_cast<std::size_t>(i)]) && read;
        }
        return read;
    }

    // Whether the stored entries replace the table's.
    bool IsAccepted() const { return m_Accepted; }

private:
    std::vector<CParamsMappingTable::PluginParamIndex>& m_Entries;
    bool m_Accepted = false;
};
}

bool CParamsMappingTable::PluginParamIndex::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    bool const written = stream.WriteInt("pluginPropIndex", pluginPropIndex);
    return stream.WriteInt("paramIndex", paramIndex) && written;
}

bool CParamsMappingTable::PluginParamIndex::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    // Read into a local first, so that "paramIndex" is attempted even when this index is missing.
    bool const read = stream.ReadInt("pluginPropIndex", pluginPropIndex);
    return stream.ReadInt("paramIndex", paramIndex) && read;
}

void CParamsMappingTable::PluginParamIndex::Reset()
{
    pluginPropIndex = -1;
    paramIndex = -1;
}

CParamsMappingTable::CParamsMappingTable(int count)
{
    SetCount(count);
}

void CParamsMappingTable::SetCount(int count)
{
    // A negative count must not reach the cast: -3 becomes 0 and empties the table.
    m_Entries.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void* CParamsMappingTable::GetProperty(char const* name)
{
    // The caller gets an untyped pointer to exactly this class and must cast it back to
    // CParamsMappingTable, as IsEqual does.
    return IsOwnClassGuid(name) ? this : nullptr;
}

void const* CParamsMappingTable::GetConstProperty(char const* name) const
{
    return IsOwnClassGuid(name) ? this : nullptr;
}

DataModel::Objects::IDynamicPropertyValue* CParamsMappingTable::Clone() const
{
    return new CParamsMappingTable(*this);
}

bool CParamsMappingTable::IsEqual(IDynamicPropertyValue const& other) const
{
    // The interface is a virtual base, from which static_cast cannot go down to the table; the
    // property lookup gives the pointer instead, or null for another kind of value.
    auto const* const table =
        static_cast<CParamsMappingTable const*>(other.GetConstProperty(Runtime::ClassGuid::CParamsMappingTable));
    // Sizes must match before std::equal runs, since it reads as many entries from the other table
    // as this one has.
    if (table == nullptr || table->m_Entries.size() != m_Entries.size())
        return false;
    return std::equal(m_Entries.begin(), m_Entries.end(), table->m_Entries.begin(),
                      [](PluginParamIndex const& a, PluginParamIndex const& b)
                      { return a.pluginPropIndex == b.pluginPropIndex && a.paramIndex == b.paramIndex; });
}

char const* CParamsMappingTable::GetClassGUID() const
{
    return Runtime::ClassGuid::CParamsMappingTable;
}

bool CParamsMappingTable::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    stream.WriteObject(kMapKey, CEntriesWriter(m_Entries));
    return true;
}

bool CParamsMappingTable::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
    std::vector<PluginParamIndex> entries = m_Entries;
    CEntriesReader reader(entries);
    bool const read = stream.ReadObject(kMapKey, reader);
    if (reader.IsAccepted())
        m_Entries.swap(entries);
    // An incremental stream may leave out "map" or single indices, so an incomplete read is no
    // failure there.
    return read || stream.IsIncremental();
}

namespace
{
// Runs while the library loads; the library is linked whole into every image that reads states.
[[maybe_unused]] bool const registered =
    Runtime::RegisterClass<CParamsMappingTable, DataModel::Objects::IDynamicPropertyValue>(
        Runtime::ClassGuid::CParamsMappingTable, Runtime::InterfaceGuid::IDynamicPropertyValue);
}
}
