#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Serialization/ISerialize.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/VectorItems.h"

#include <cstdint>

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
        Vela::Core::CCharString name;
        MakeItemCountName(m_Prefix, name);
        bool written = stream.WriteInt(name, static_cast<std::int32_t>(m_Container.size()));
        int index = 0;
        for (auto const& element : m_Container)
        {
            MakeItemName(m_Prefix, index++, name);
            written = stream.WriteObject(name, element) && written;
        }
        return written;
    }

private:
    Container const& m_Container;
    char const* m_Prefix;
};
}
