/*
 * Helps tests to build stored forms that differ from what the normal writers leave behind. One
 * class turns a callback into an object that can be stored; the other stands between an object and
 * its stream and leaves out chosen fields.
 */
#pragma once

#include "Vela/Serialization/ISerialize.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>

// A child object written by hand, for stored forms that the writers never produce.
class CHandWrittenObject final : public Vela::Serialization::ISerialize
{
public:
    explicit CHandWrittenObject(std::function<bool(Vela::Serialization::IWriteDataStream&)> write)
        : m_Write(std::move(write))
    {
    }

    // The callback's result is the result of the write, so a callback can also play a child that
    // fails.
    bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override { return m_Write(stream); }

private:
    std::function<bool(Vela::Serialization::IWriteDataStream&)> m_Write;
};

// Passes every write on to the target except those of the dropped names, for stored forms
// with missing fields.
class CDroppingWriter final : public Vela::Serialization::IWriteDataStream
{
public:
    // The target is held by reference and has to outlive this writer.
    CDroppingWriter(Vela::Serialization::IWriteDataStream& target, std::set<std::string> dropped)
        : m_Target(target)
        , m_Dropped(std::move(dropped))
    {
    }

    bool WriteBool(char const* name, bool const& value) override
    {
        // A dropped field reports success, so the object being written carries on with its next
        // field.
        return Keeps(name) ? m_Target.WriteBool(name, value) : true;
    }
    bool WriteInt(char const* name, std::int32_t const& value) override
    {
        return Keeps(name) ? m_Target.WriteInt(name, value) : true;
    }
    bool WriteFloat(char const* name, float const& value) override
    {
        return Keeps(name) ? m_Target.WriteFloat(name, value) : true;
    }
    bool WriteDouble(char const* name, double const& value) override
    {
        return Keeps(name) ? m_Target.WriteDouble(name, value) : true;
    }
    bool WriteString(char const* name, char const* value) override
    {
        return Keeps(name) ? m_Target.WriteString(name, value) : true;
    }
    bool WriteBinary(char const* name, unsigned char const* data, std::int32_t count) override
    {
        return Keeps(name) ? m_Target.WriteBinary(name, data, count) : true;
    }
    bool WriteObject(char const* name, Vela::Serialization::ISerialize const& object) override
    {
        // The child is handed over as it is, so the dropped names do not apply to fields inside
        // it.
        return Keeps(name) ? m_Target.WriteObject(name, object) : true;
    }

private:
    // The name is turned into a std::string for the lookup and must not be null.
    bool Keeps(char const* name) const { return m_Dropped.count(name) == 0; }

    Vela::Serialization::IWriteDataStream& m_Target;
    std::set<std::string> m_Dropped;
};
