#pragma once

#include "Vela/Serialization/ISerialize.h"
#include "Vela/Serialization/IWriteDataStream.h"
#include "Vela/Serialization/VectorItems.h"

namespace Vela::Serialization
{
// Writes a list as its count under the item key followed by "Count", then each element,
// in index order, as a child object under the item key followed by its index ("item0",
// "item1", ...); a list of doubles stores each element as a plain double. It refers to the vector and the key; both must outlive it.
//
// Vector: a list that ItemAt (VectorItems.h) can walk and that has GetCount(); its
//         elements are ISerialize objects or doubles.
template <typename Vector>
class TVectorSerializer : public ISerialize
{
public:
    TVectorSerializer(Vector const& vector, char const* itemKey)
        : m_Vector(vector)
        , m_ItemKey(itemKey)
    {
    }

    // Every write is attempted, also after a failed one; true only when all succeeded.
    bool SerializeTo(IWriteDataStream& stream) const override
    {
        return WriteNumberedItems(stream, m_ItemKey, m_Vector.GetCount(),
                                  [&](char const* name, int index)
                                  { return WriteItem(stream, name, ItemAt(m_Vector, index)); });
    }

private:
    Vector const& m_Vector;
    char const* m_ItemKey;
};
}
