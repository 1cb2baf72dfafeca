#pragma once

#include "Vela/DataModel/Objects/IDynamicPropertyValue.h"

namespace Vela::DataModel::Objects
{
// The custom-property value that carries nothing: the default of every custom property that
// was given no other. Its one member, named after its class identifier, is itself, which is
// how another value recognises an empty one.
// Thread: any; it has no state.
class CEmptyDynamicPropertyValue : public virtual IDynamicPropertyValue
{
public:
    CEmptyDynamicPropertyValue() = default;

    // This value for its class identifier, null for any other name (null included).
    void* GetProperty(char const* name) override;
    void const* GetConstProperty(char const* name) const override;
    IDynamicPropertyValue* Clone() const override;
    // True exactly for another empty value.
    bool IsEqual(IDynamicPropertyValue const& other) const override;
    char const* GetClassGUID() const override;
    // Nothing is written or read: both succeed on any stream.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;
};
}
