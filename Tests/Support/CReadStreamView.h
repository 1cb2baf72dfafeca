/*
 * Passes each read on to a wrapped stream and returns its result unchanged, so a derived view
 * overrides just the answer it wants to alter. Nested objects go to the wrapped stream too, which
 * then supplies their child stream.
 */
#pragma once

#include "Vela/Serialization/IDeSerialize.h"
#include "Vela/Serialization/IReadDataStream.h"

#include <cstdint>

namespace Vela::Testing
{
// Reads every value and child object from the wrapped stream; a view that changes one answer
// derives from it and overrides that answer alone.
class CReadStreamView : public Vela::Serialization::IReadDataStream
{
public:
    explicit CReadStreamView(Vela::Serialization::IReadDataStream const& stream)
        : m_Stream(stream)
    {
    }

    bool IsIncremental() const override { return m_Stream.IsIncremental(); }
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
        // The object reads its child from what the wrapped stream hands it, not through this view.
        // A view whose change must reach nested levels has to wrap the object, as CIncrementalView
        // does.
        return m_Stream.ReadObject(name, object);
    }

private:
    // Held by reference, so the wrapped stream must outlive the view.
    Vela::Serialization::IReadDataStream const& m_Stream;
};
}
