#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Serialization/ISerializable.h"

namespace Vela::Serialization
{
// One name and its value, stored as a child object of their own.
// Value: the kind of value; only texts (char*) are stored so far.
template <typename Value>
class TSerializableNamedValue;

// A name and a text, written as the strings "name" and "value".
template <>
class TSerializableNamedValue<char*> : public ISerializable
{
public:
    TSerializableNamedValue() = default;
    TSerializableNamedValue(char const* pairName, char const* pairValue)
        : name(pairName)
        , value(pairValue)
    {
    }

    // False when either string was refused.
    bool SerializeTo(IWriteDataStream& stream) const override;
    // True when both strings were read; a stream holding differences also accepts a
    // pair of which it holds only one, or none, keeping the rest as it was.
    bool DeSerializeFrom(IReadDataStream const& stream) override;

    Vela::Core::CCharString name;
    Vela::Core::CCharString value;
};
}
