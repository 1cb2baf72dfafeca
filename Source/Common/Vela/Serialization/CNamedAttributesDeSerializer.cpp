/*
 * Rebuilds a named-attributes table from the numbered list under "namedValues". The pairs are
 * collected in a local vector first; the table is cleared and refilled only after the reader has
 * returned, whether it succeeded or not. For a stream of differences the vector starts as the
 * table's own pairs in name order, because such a stream addresses a pair only by its index.
 */
#include "Vela/Serialization/CNamedAttributesDeSerializer.h"

#include "Vela/Core/Containers/INamedAttributes.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/TSerializableNamedValue.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace Vela::Serialization
{
namespace
{
using CPairs = std::vector<TSerializableNamedValue<char*>>;

// Largest count believed: a corrupt count must not make the reader allocate gigabytes
// before the first missing item stops it.
constexpr std::int32_t kMostItems = 1 << 20;

// The "namedValues" object: reads the numbered list into pairs, over the pairs it
// starts with when the stream holds only differences.
class CPairsReader final : public IDeSerialize
{
public:
    explicit CPairsReader(CPairs& pairs)
        : m_Pairs(pairs)
    {
    }

    bool DeSerializeFrom(IReadDataStream const& stream) override
    {
        bool const incremental = stream.IsIncremental();
        std::int32_t count = static_cast<std::int32_t>(m_Pairs.size());
        // Without "itemCount" a stream of differences keeps the size of the starting list, while a
        // complete stream is refused.
        if (!stream.ReadInt("itemCount", count) && !incremental)
            return false;
        if (count < 0 || count > kMostItems)
            return false;
        if (!incremental)
            m_Pairs.clear();
        Vela::Core::CCharString itemName;
        for (std::int32_t i = 0; i < count; ++i)
        {
            Vela::Core::IntegerToText(i, itemName, false);
            Vela::Core::CCharString name("item");
            name.Append(itemName, false);
            // A complete stream starts from an empty list, so each turn appends one pair. With 3
            // starting pairs and a count of 5, a stream of differences appends only at indices 3
            // and 4.
            if (static_cast<std::size_t>(i) >= m_Pairs.size())
                m_Pairs.emplace_back();
            // In a stream of differences an item that cannot be read is no error, and the loop
            // goes on to the next index.
            if (!stream.ReadObject(name.GetString(), m_Pairs[static_cast<std::size_t>(i)]) && !incremental)
            {
                // Only the pairs read whole are kept.
                m_Pairs.pop_back();
                return false;
            }
        }
        // Drops the tail when the count has shrunk: 5 starting pairs and a count of 3 lose the
        // last two.
        m_Pairs.resize(static_cast<std::size_t>(count));
        return true;
    }

private:
    CPairs& m_Pairs;
};

CPairs SortedPairs(Vela::Containers::IConstNamedAttributes const& attributes)
{
    CPairs pairs;
    std::unique_ptr<Vela::Containers::IConstValueIterator<char const*>> const names(attributes.CreateNamesIterator());
    std::unique_ptr<Vela::Containers::IConstValueIterator<char const*>> const values(attributes.CreateValuesIterator());
    if (names != nullptr && values != nullptr)
    {
        for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
            pairs.emplace_back(names->GetValue(), values->GetValue());
    }
    // This must stay the same order as in CNamedAttributesSerializer, or "item<i>" of a difference
    // would change another pair than the one meant.
    std::sort(pairs.begin(), pairs.end(),
              [](auto const& a, auto const& b) { return std::strcmp(a.name.GetString(), b.name.GetString()) < 0; });
    return pairs;
}
}

CNamedAttributesDeSerializer::CNamedAttributesDeSerializer(Vela::Containers::INamedAttributes& target)
    : m_Target(target)
{
}

bool CNamedAttributesDeSerializer::DeSerializeFrom(IReadDataStream const& stream)
{
    bool const incremental = stream.IsIncremental();
    CPairs pairs;
    if (incremental)
        pairs = SortedPairs(m_Target);
    CPairsReader reader(pairs);
    bool const read = stream.ReadObject("namedValues", reader);
    m_Target.Clear();
    for (auto const& pair : pairs)
        m_Target.SetValue(pair.name.GetString(), pair.value.GetString());
    return read || incremental;
}
}
