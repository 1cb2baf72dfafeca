#pragma once

#include "Vela/DataModel/Objects/IDynamicPropertyValue.h"
#include "Vela/Serialization/ISerializable.h"

#include <cstdint>
#include <vector>

namespace Vela::Audio::PluginHost
{
// Which hosted parameter each mapping parameter of a skin drives: entry i belongs to the
// skin's i-th mapping parameter and names a plug-in property and a parameter of the plug-in
// held there. A custom-property value, so the skin model saves, compares and copies it.
// Thread: the thread that drives the skin model.
class CParamsMappingTable : public virtual DataModel::Objects::IDynamicPropertyValue
{
public:
    // One tie; -1 in either index means none.
    class PluginParamIndex : public Serialization::ISerializable
    {
    public:
        bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
        // Each index is read only when stored; true only when both were.
        bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

        void Reset();
        bool IsUnmapped() const { return pluginPropIndex == -1 || paramIndex == -1; }

        std::int32_t pluginPropIndex = -1;
        std::int32_t paramIndex = -1;
    };

    // More entries than any skin offers mapping parameters: a stored count beyond it is broken.
    static constexpr int kMaxCount = 4096;

    // count entries, all unmapped; none for a count of 0 or less.
    explicit CParamsMappingTable(int count = 0);

    int GetCount() const { return static_cast<int>(m_Entries.size()); }
    // Unchecked: index lies in [0, GetCount()).
    PluginParamIndex& GetAt(int index) { return m_Entries[static_cast<std::size_t>(index)]; }
    PluginParamIndex const& GetAt(int index) const { return m_Entries[static_cast<std::size_t>(index)]; }
    // Keeps the entries below the smaller count; new ones are unmapped.
    void SetCount(int count);

    // The table itself for its class identifier; null for any other name.
    void* GetProperty(char const* name) override;
    void const* GetConstProperty(char const* name) const override;
    IDynamicPropertyValue* Clone() const override;
    // True for another table with the same pairs in the same order.
    bool IsEqual(IDynamicPropertyValue const& other) const override;
    char const* GetClassGUID() const override;
    // "map": the count under "mCount", then entry i under "m<i>". True whatever the stream
    // answered, as a table always has a form to write.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // Without "map" or its count, or with a count outside [0, kMaxCount], the table stays
    // as it was and the read fails. Otherwise the table takes the stored count and every
    // entry is read; true only when all were.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

private:
    std::vector<PluginParamIndex> m_Entries;
};
}
