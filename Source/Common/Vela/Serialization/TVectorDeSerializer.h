#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/VectorItems.h"

namespace Vela::Serialization
{
// Reads the elements of a list stored by TVectorSerializer into the list as it is now:
// element i from the child object under the item key followed by i. The stored count is
// not read, so a restore never changes the number of elements; stored elements beyond the
// list are ignored. It refers to the vector and the key; both must outlive it.
//
// Vector: a list that ItemAt (VectorItems.h) can walk and that has GetCount(); its
//         elements are IDeSerialize objects or doubles.
template <typename Vector>
class TVectorDeSerializer : public IDeSerialize
{
public:
    TVectorDeSerializer(Vector& vector, char const* itemKey)
        : m_Vector(vector)
        , m_ItemKey(itemKey)
    {
    }

    // Every element is attempted, also after a failed one. True when all were read;
    // otherwise the stream's IsIncremental answer, since an incremental stream holds only
    // the elements that changed.
    bool DeSerializeFrom(IReadDataStream const& stream) override
    {
        Vela::Core::CCharString name;
        bool read = true;
        for (int i = 0; i < m_Vector.GetCount(); ++i)
        {
            MakeItemName(m_ItemKey, i, name);
            read = ReadItem(stream, name, ItemAt(m_Vector, i)) && read;
        }
        return read || stream.IsIncremental();
    }

private:
    Vector& m_Vector;
    char const* m_ItemKey;
};
}
