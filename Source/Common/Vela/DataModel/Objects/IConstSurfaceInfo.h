#pragma once

#include "Vela/DataModel/IObjectInfo.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/Math/IBinaryFunction.h"

namespace Vela::DataModel::Objects
{
// The description of a surface z = f(x, y): one parameter description per axis (z is the
// axis of the function's values) and the function a surface holds until another is set.
class IConstSurfaceInfo : public virtual IConstObjectInfo
{
public:
    virtual IConstParamInfo const& GetXAxisInfo() const = 0;
    // The x-axis description again, as an object description.
    virtual IConstObjectInfo const& GetXAxisObjectInfo() const = 0;
    virtual IConstParamInfo const& GetYAxisInfo() const = 0;
    virtual IConstObjectInfo const& GetYAxisObjectInfo() const = 0;
    virtual IConstParamInfo const& GetZAxisInfo() const = 0;
    virtual IConstObjectInfo const& GetZAxisObjectInfo() const = 0;
    // Valid until the description changes.
    virtual Math::IBinaryFunction const& GetDefaultFunction() const = 0;
};
}
