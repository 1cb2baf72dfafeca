#pragma once

#include "Vela/Serialization/IDeSerialize.h"

namespace Vela::Serialization
{
// Looks at a typed record (see CTypeSerializer) without reading it, so that a reader can tell
// an incremental record that only updates an object's content (no "type") from one that
// replaces or clears the object. Lives for one look; used by one thread at a time.
class CTypeDeSerializerTester : public virtual IDeSerialize
{
public:
    CTypeDeSerializerTester() = default;

    // Always true. Only an incremental stream is looked into: a complete record is read in
    // full by its reader anyway.
    bool DeSerializeFrom(IReadDataStream const& stream) override;

    bool IsIncremental() const { return m_Incremental; }
    bool IsTested() const { return m_Tested; }
    // The stored "isNull", false when absent.
    bool IsNullValue() const { return m_NullValue; }
    bool IsNullFound() const { return m_NullFound; }
    bool IsTypeFound() const { return m_TypeFound; }

private:
    bool m_Incremental = false;
    bool m_Tested = false;
    bool m_NullValue = false;
    bool m_NullFound = false;
    bool m_TypeFound = false;
};
}
