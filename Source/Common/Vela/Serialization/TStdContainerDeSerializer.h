#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/IReadDataStream.h"
#include "Vela/Serialization/TSerializableNamedTypedPointer.h"
#include "Vela/Serialization/TSerializableNamedValue.h"
#include "Vela/Serialization/VectorItems.h"

#include <cstdint>
#include <list>
#include <type_traits>
#include <utility>

namespace Vela::Serialization
{
// Reads a list stored by TStdContainerSerializer into a list, matching elements by position,
// not by name: the first elements are read in place, those past the stored count are removed
// and further ones are appended. The object of a typed-pointer element goes with its element
// when the list drops it. Refers to the list and the prefix for one read; both must outlive it.
//
// Element:   TSerializableNamedValue or TSerializableNamedTypedPointer.
// Container: a std::list of Element.
template <class Element, class Container = std::list<Element>>
class TStdContainerDeSerializer : public IDeSerialize
{
    static_assert(std::is_same_v<typename Container::value_type, Element>, "a list of the elements");

public:
    // A null prefix is no prefix.
    TStdContainerDeSerializer(Container& container, char const* prefix)
        : m_Container(container)
        , m_Prefix(prefix)
    {
    }

    // Without a count a complete stream fails at once and the list stays as it was; an
    // incremental one takes the list's length. A negative count empties the list. A complete
    // stream appends nothing once a read has failed, so a broken count costs one look-up; an
    // incremental one appends every new element, read or not. True when the count and every
    // element were read, otherwise the stream's IsIncremental answer.
    bool DeSerializeFrom(IReadDataStream const& stream) override
    {
        bool const incremental = stream.IsIncremental();
        Vela::Core::CCharString name;
        MakeItemCountName(m_Prefix, name);
        std::int32_t count = 0;
        bool read = stream.ReadInt(name, count);
        if (!read)
        {
            if (!incremental)
                return false;
            count = static_cast<std::int32_t>(m_Container.size());
        }

        std::int32_t index = 0;
        auto position = m_Container.begin();
        for (; position != m_Container.end() && index < count; ++position, ++index)
        {
            MakeItemName(m_Prefix, index, name);
            read = stream.ReadObject(name, *position) && read;
        }
        while (position != m_Container.end())
        {
            DeleteHeldObject(*position);
            position = m_Container.erase(position);
        }

        for (; index < count && (read || incremental); ++index)
        {
            Element element;
            MakeItemName(m_Prefix, index, name);
            read = stream.ReadObject(name, element) && read;
            if (read || incremental)
                m_Container.push_back(std::move(element));
            else
                DeleteHeldObject(element);
        }
        return read || incremental;
    }

private:
    Container& m_Container;
    char const* m_Prefix;
};
}
