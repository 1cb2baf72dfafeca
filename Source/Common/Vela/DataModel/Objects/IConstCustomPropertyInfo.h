#pragma once

#include "Vela/DataModel/IObjectInfo.h"
#include "Vela/DataModel/Objects/IDynamicPropertyValue.h"

namespace Vela::DataModel::Objects
{
// The description of a custom property: its name, comment and default value.
class IConstCustomPropertyInfo : public virtual IConstObjectInfo
{
public:
    // Valid until the description changes.
    virtual IDynamicPropertyValue const& GetDefaultValue() const = 0;
};
}
