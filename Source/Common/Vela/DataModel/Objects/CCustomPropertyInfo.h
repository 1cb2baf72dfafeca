#pragma once

#include "Vela/DataModel/CObjectInfo.h"
#include "Vela/DataModel/Objects/IConstCustomPropertyInfo.h"

#include <memory>

namespace Vela::DataModel::Objects
{
// The description of a custom property: name, comment and an owned default value, an empty
// value until another is copied in.
// Thread: one thread at a time (the thread that owns the model).
class CCustomPropertyInfo : public CObjectInfo, public virtual IConstCustomPropertyInfo
{
public:
    // No name or comment; the default is an empty value.
    CCustomPropertyInfo();
    // Takes a clone of the other's default value only: callers follow it with an assignment
    // when they want the name and comment too.
    explicit CCustomPropertyInfo(IConstCustomPropertyInfo const& other);
    // A whole copy: name, comment and a clone of the default; listeners stay with the original.
    CCustomPropertyInfo(CCustomPropertyInfo const& other);
    ~CCustomPropertyInfo() override;

    // Forward to CopyFrom (one notification).
    CCustomPropertyInfo& operator=(IConstCustomPropertyInfo const& other);
    CCustomPropertyInfo& operator=(CCustomPropertyInfo const& other);

    IDynamicPropertyValue const& GetDefaultValue() const override;

    // Takes name, comment and a clone of the default value, then notifies once. Copying from
    // itself is safe.
    void CopyFrom(IConstCustomPropertyInfo const& other);

private:
    std::unique_ptr<IDynamicPropertyValue> m_DefaultValue;
};
}
