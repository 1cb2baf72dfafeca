#pragma once

#include "Vela/DataModel/IObjectInfo.h"

namespace Vela::DataModel::Objects
{
// The description of a text value: its name, comment and default text.
class IConstStringInfo : public virtual IConstObjectInfo
{
public:
    // Never null: an unset default reads as "".
    virtual char const* GetDefault() const = 0;
};
}
