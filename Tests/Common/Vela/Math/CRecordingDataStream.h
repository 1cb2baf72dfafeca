#pragma once

#include "Vela/Serialization/IReadWriteDataStream.h"

#include <cstdint>
#include <map>
#include <string>

// A data stream for the math tests: it keeps doubles, counts every value written to it,
// and can pretend to be incremental, which no data object of the framework does
// outside the undo history.
class CRecordingDataStream final : public Vela::Serialization::IReadWriteDataStream
{
public:
    explicit CRecordingDataStream(bool incremental = false)
        : m_Incremental(incremental)
    {
    }

    int GetWriteCount() const { return m_WriteCount; }
    bool HasDouble(char const* name) const { return m_Doubles.count(name) != 0; }

    bool IsIncremental() const override { return m_Incremental; }
    bool ReadBool(char const*, bool&) const override { return false; }
    bool ReadInt(char const*, std::int32_t&) const override { return false; }
    bool ReadFloat(char const*, float&) const override { return false; }
    bool ReadDouble(char const* name, double& value) const override
    {
        auto const found = m_Doubles.find(name);
        if (found == m_Doubles.end())
            return false;
        value = found->second;
        return true;
    }
    bool ReadString(char const*, char*&) const override { return false; }
    bool ReadBinary(char const*, unsigned char*&, std::int32_t&) const override { return false; }
    bool ReadObject(char const*, Vela::Serialization::IDeSerialize&) const override { return false; }

    // Only doubles are kept: the math objects of these tests write nothing else.
    bool WriteBool(char const*, bool const&) override { return Refuse(); }
    bool WriteInt(char const*, std::int32_t const&) override { return Refuse(); }
    bool WriteFloat(char const*, float const&) override { return Refuse(); }
    bool WriteDouble(char const* name, double const& value) override
    {
        ++m_WriteCount;
        if (m_RefuseDoubles)
            return false;
        m_Doubles[name] = value;
        return true;
    }
    bool WriteString(char const*, char const*) override { return Refuse(); }
    bool WriteBinary(char const*, unsigned char const*, std::int32_t) override { return Refuse(); }
    bool WriteObject(char const*, Vela::Serialization::ISerialize const&) override { return Refuse(); }

    // A full stream: every double write fails.
    void RefuseDoubles() { m_RefuseDoubles = true; }

private:
    bool Refuse()
    {
        ++m_WriteCount;
        return false;
    }

    bool m_Incremental;
    bool m_RefuseDoubles = false;
    int m_WriteCount = 0;
    std::map<std::string, double> m_Doubles;
};
