#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Serialization/CSerializableNamedElement.h"

#include <type_traits>

namespace Vela::Serialization
{
// One name and its value, stored as a child object of their own: the string "name" and the
// value "value" of the value's kind.
// Value: int or double for a number (this template); char* for a text, held as a string of
//        its own (the specialisation below).
template <typename Value>
class TSerializableNamedValue : public CSerializableNamedElement
{
    static_assert(std::is_same_v<Value, int> || std::is_same_v<Value, double>, "a named number is an int or a double");

public:
    TSerializableNamedValue() = default;
    TSerializableNamedValue(char const* elementName, Value elementValue)
        : CSerializableNamedElement(elementName)
        , value(elementValue)
    {
    }

    // Both values are always written; false when either was refused.
    bool SerializeTo(IWriteDataStream& stream) const override;
    // True only when both were read, from any kind of stream; what is absent keeps its value.
    bool DeSerializeFrom(IReadDataStream const& stream) override;

    Value value = 0;
};

extern template class TSerializableNamedValue<int>;
extern template class TSerializableNamedValue<double>;

// A name and a text, written as the strings "name" and "value".
template <>
class TSerializableNamedValue<char*> : public CSerializableNamedElement
{
public:
    TSerializableNamedValue() = default;
    TSerializableNamedValue(char const* elementName, char const* elementValue)
        : CSerializableNamedElement(elementName)
        , value(elementValue)
    {
    }

    // False when either string was refused.
    bool SerializeTo(IWriteDataStream& stream) const override;
    // True when both strings were read; a stream holding differences also accepts a
    // pair of which it holds only one, or none, keeping the rest as it was.
    bool DeSerializeFrom(IReadDataStream const& stream) override;

    Vela::Core::CCharString value;
};

// A named value holds no object for its list to delete (see TStdContainerDeSerializer).
template <typename Value>
void DeleteHeldObject(TSerializableNamedValue<Value>&)
{
}
}
