#pragma once

#include "Vela/Serialization/IReadDataStream.h"

namespace VelaTest
{
// Reads a complete stream as if it held the differences of an undo step: the top level
// answers IsIncremental with true, every value comes from the wrapped stream.
class CIncrementalView final : public Vela::Serialization::IReadDataStream
{
public:
    explicit CIncrementalView(Vela::Serialization::IReadDataStream const& stream)
        : m_stream(stream)
    {
    }

    bool IsIncremental() const override { return true; }
    bool ReadBool(char const* name, bool& value) const override { return m_stream.ReadBool(name, value); }
    bool ReadInt(char const* name, std::int32_t& value) const override { return m_stream.ReadInt(name, value); }
    bool ReadFloat(char const* name, float& value) const override { return m_stream.ReadFloat(name, value); }
    bool ReadDouble(char const* name, double& value) const override { return m_stream.ReadDouble(name, value); }
    bool ReadString(char const* name, char*& value) const override { return m_stream.ReadString(name, value); }
    bool ReadBinary(char const* name, unsigned char*& data, std::int32_t& count) const override
    {
        return m_stream.ReadBinary(name, data, count);
    }
    bool ReadObject(char const* name, Vela::Serialization::IDeSerialize& object) const override
    {
        return m_stream.ReadObject(name, object);
    }

private:
    Vela::Serialization::IReadDataStream const& m_stream;
};
}
