#pragma once

#include "Vela/Serialization/CTypeSerializer.h"

#include <cstddef>
#include <vector>

namespace Vela::Math
{
// The typed records of a list of held math objects (null entries included), for the vector
// writer: function aggregates and swept curves store their lists with it. Refers to the
// objects; lives for one write.
class CTypedRecords
{
public:
    template <class Element>
    CTypedRecords(Element const* const* entries, int count)
    {
        m_Records.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            m_Records.emplace_back(entries[i]);
    }

    int GetCount() const { return static_cast<int>(m_Records.size()); }

    friend Serialization::ISerialize const& ItemAt(CTypedRecords const& records, int index)
    {
        return records.m_Records[static_cast<std::size_t>(index)];
    }

private:
    std::vector<Serialization::CTypeSerializer> m_Records;
};
}
