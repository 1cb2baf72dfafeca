#pragma once

#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/IReadDataStream.h"

namespace Vela::Testing
{
// Reads a complete stream as if it held the differences of an undo step: every level answers
// IsIncremental with true, every value comes from the wrapped stream.
class CIncrementalView final : public Vela::Serialization::IReadDataStream
{
public:
    explicit CIncrementalView(Vela::Serialization::IReadDataStream const& stream)
        : m_Stream(stream)
    {
    }

    bool IsIncremental() const override { return true; }
    bool ReadBool(char const* name, bool& value) const override { return m_Stream.ReadBool(name, value); }
    bool ReadInt(char const* name, std::int32_t& value) const override { return m_Stream.ReadInt(name, value); }
    bool ReadFloat(char const* name, float& value) const override { return m_Stream.ReadFloat(name, value); }
    bool ReadDouble(char const* name, double& value) const override { return m_Stream.ReadDouble(name, value); }
    bool ReadString(char const* name, char*& value) const override { return m_Stream.ReadString(name, value); }
    bool ReadBinary(char const* name, unsigned char*& data, std::int32_t& count) const override
    {
        return m_Stream.ReadBinary(name, data, count);
    }
    bool ReadObject(char const* name, Vela::Serialization::IDeSerialize& object) const override
    {
        CChildReader reader(object);
        return m_Stream.ReadObject(name, reader);
    }

private:
    // Hands the object its child stream seen as incremental too.
    class CChildReader final : public Vela::Serialization::IDeSerialize
    {
    public:
        explicit CChildReader(Vela::Serialization::IDeSerialize& object)
            : m_Object(object)
        {
        }
        bool DeSerializeFrom(Vela::Serialization::IReadDataStream const& stream) override
        {
            CIncrementalView const child(stream);
            return m_Object.DeSerializeFrom(child);
        }

    private:
        Vela::Serialization::IDeSerialize& m_Object;
    };

    Vela::Serialization::IReadDataStream const& m_Stream;
};
}
