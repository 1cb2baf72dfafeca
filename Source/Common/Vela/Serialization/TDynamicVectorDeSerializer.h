#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/TVectorDeSerializer.h"
#include "Vela/Serialization/VectorItems.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Vela::Serialization
{
// Reads a list stored by TVectorSerializer, count included: the list takes the stored count
// (keeping its first elements) and each element is read in place. It refers to the vector and
// the key; both must outlive it. An owner that knows how long its list may be gives those
// bounds, so that a stored count outside them costs nothing.
//
// Vector: what TVectorDeSerializer reads, with SetCount(int count, bool freeMemory) as
//         Core::TDynamicVector has it.
template <typename Vector>
class TDynamicVectorDeSerializer : public IDeSerialize
{
public:
    TDynamicVectorDeSerializer(Vector& vector, char const* itemKey, int minCount = 0,
                               int maxCount = std::numeric_limits<int>::max())
        : m_Vector(vector)
        , m_ItemKey(itemKey)
        , m_MinCount(minCount < 0 ? 0 : minCount)
        , m_MaxCount(maxCount)
    {
    }

    // True only when the count and every element were read. A count outside the bounds
    // (a negative one always) fails at once and touches nothing. Without a count a complete
    // stream fails at once; an incremental one keeps the list's length and reads on.
    bool DeSerializeFrom(IReadDataStream const& stream) override
    {
        Vela::Core::CCharString name;
        MakeItemCountName(m_ItemKey, name);
        std::int32_t count = 0;
        bool const counted = stream.ReadInt(name, count);
        m_CountRefused = counted && (count < m_MinCount || count > m_MaxCount);
        if (m_CountRefused)
            return false;
        if (stream.IsIncremental())
        {
            // The undo history's own differences: every element is attempted, and one that
            // the step did not change is no failure.
            if (counted)
                m_Vector.SetCount(count, true);
            return TVectorDeSerializer<Vector>(m_Vector, m_ItemKey).DeSerializeFrom(stream) && counted;
        }
        return counted && ReadGrowing(stream, count);
    }

    // Whether the last read found a stored count outside the bounds.
    bool IsCountRefused() const { return m_CountRefused; }

private:
    // A stored count is only a claim: the list grows with the elements actually found, at
    // most to twice their number, so a broken count costs one failed look-up rather than an
    // allocation of its size, and a long list is not copied once per element. Stops at the
    // first element that cannot be read, which stays the last of the list.
    bool ReadGrowing(IReadDataStream const& stream, int count)
    {
        if (count < m_Vector.GetCount())
            m_Vector.SetCount(count, true);
        Vela::Core::CCharString name;
        for (int i = 0; i < count; ++i)
        {
            if (i == m_Vector.GetCount())
                m_Vector.SetCount(std::min(count, std::max(2 * i, kFirstGrowth)), true);
            MakeItemName(m_ItemKey, i, name);
            if (!ReadItem(stream, name, ItemAt(m_Vector, i)))
            {
                m_Vector.SetCount(i + 1, true);
                return false;
            }
        }
        return true;
    }

    static constexpr int kFirstGrowth = 4;

    Vector& m_Vector;
    char const* m_ItemKey;
    int m_MinCount;
    int m_MaxCount;
    bool m_CountRefused = false;
};
}
