#pragma once

#include "Vela/Serialization/IDeSerialize.h"

namespace Vela::Containers
{
class INamedAttributes;
}

namespace Vela::Serialization
{
// Reads what CNamedAttributesSerializer wrote into a named-attributes table, which
// then holds exactly the pairs read: what it held before is cleared. Holds the table
// without owning it.
class CNamedAttributesDeSerializer : public IDeSerialize
{
public:
    explicit CNamedAttributesDeSerializer(Vela::Containers::INamedAttributes& target);

    // From a complete stream: true when "namedValues" and all its items were read; the
    // table keeps the pairs read whole even on false, and is empty without
    // "namedValues". From a stream of differences: the table's current pairs, sorted
    // by name, are the starting list that the stream's count and items change; true.
    bool DeSerializeFrom(IReadDataStream const& stream) override;

private:
    Vela::Containers::INamedAttributes& m_Target;
};
}
