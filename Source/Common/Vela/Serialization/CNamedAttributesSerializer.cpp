/*
 * Writes a named-attributes table as a numbered list: the names and values are copied into a
 * vector of pairs, sorted by name, and handed to a CPairsWriter that the stream calls back for the
 * child object. The sort has to come before the writing, because an item's key holds nothing but
 * its position.
 */
#include "Vela/Serialization/CNamedAttributesSerializer.h"

#include "Vela/Core/Containers/INamedAttributes.h"
#include "Vela/Serialization/IWriteDataStream.h"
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

// The "namedValues" object: the pairs as a numbered list.
class CPairsWriter final : public ISerialize
{
public:
    explicit CPairsWriter(CPairs const& pairs)
        : m_Pairs(pairs)
    {
    }

    bool SerializeTo(IWriteDataStream& stream) const override
    {
        bool written = stream.WriteInt("itemCount", static_cast<std::int32_t>(m_Pairs.size()));
        Vela::Core::CCharString itemName;
        for (std::size_t i = 0; i < m_Pairs.size(); ++i)
        {
            Vela::Core::IntegerToText(static_cast<int>(i), itemName, false);
            Vela::Core::CCharString name("item");
            name.Append(itemName, false);
            // The write stands to the left of && so that it still runs after an earlier item has
            // failed.
            written = stream.WriteObject(name.GetString(), m_Pairs[i]) && written;
        }
        return written;
    }

private:
    CPairs const& m_Pairs;
};
}

CNamedAttributesSerializer::CNamedAttributesSerializer(Vela::Containers::IConstNamedAttributes const& source)
    : m_Source(source)
{
}

bool CNamedAttributesSerializer::SerializeTo(IWriteDataStream& stream) const
{
    CPairs pairs;
    std::unique_ptr<Vela::Containers::IConstValueIterator<char const*>> const names(m_Source.CreateNamesIterator());
    std::unique_ptr<Vela::Containers::IConstValueIterator<char const*>> const values(m_Source.CreateValuesIterator());
    // Without iterators the list stays empty and is still written, with an "itemCount" of 0.
    if (names != nullptr && values != nullptr)
    {
        // The two iterators advance in step, so a name meets its own value only while both walk
        // the table in the same order.
        for (names->First(), values->First(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
            pairs.emplace_back(names->GetValue(), values->GetValue());
    }
    std::sort(pairs.begin(), pairs.end(),
              [](auto const& a, auto const& b) { return std::strcmp(a.name.GetString(), b.name.GetString()) < 0; });
    return stream.WriteObject("namedValues", CPairsWriter(pairs));
}
}
