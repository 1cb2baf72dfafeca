#pragma once

#include "Vela/Serialization/ISerialize.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/VectorItems.h"

namespace Vela::Serialization
{
// Writes a list of named elements as its count under the prefix followed by "Count", then
// each element, in list order, as a child object under the prefix followed by its index
// ("p0", "p1", ...; "Count", "0", ... without prefix), the names TVectorSerializer uses.
// Refers to the list and the prefix for one write; both must outlive it.
//
// Container: a std::list of TSerializableNamedValue or TSerializableNamedTypedPointer.
template <class Container>
class TStdContainerSerializer : public ISerialize
{
public:
    // A null prefix is no prefix.
    TStdContainerSerializer(Container const& container, char const* prefix)
        : m_Container(container)
        , m_Prefix(prefix)
    {
    }

    // Every write is attempted, also after a failed one; true only when all succeeded.
    bool SerializeTo(IWriteDataStream& stream) const override
    {
        auto element = m_Container.begin();
        return WriteNumberedItems(stream, m_Prefix, static_cast<int>(m_Container.size()),
                                  [&](char const* name, int) { return stream.WriteObject(name, *element++); });
    }

private:
    Container const& m_Container;
    char const* m_Prefix;
};
}
