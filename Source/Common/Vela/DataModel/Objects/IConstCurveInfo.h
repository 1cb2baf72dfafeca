#pragma once

#include "Vela/DataModel/IObjectInfo.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/Math/IFunction.h"

namespace Vela::DataModel::Objects
{
// The description of a curve y = f(x): one parameter description per axis and the function
// a curve holds until another is set.
class IConstCurveInfo : public virtual IConstObjectInfo
{
public:
    virtual IConstParamInfo const& GetXAxisInfo() const = 0;
    // The x-axis description again, as an object description.
    virtual IConstObjectInfo const& GetXAxisObjectInfo() const = 0;
    virtual IConstParamInfo const& GetYAxisInfo() const = 0;
    virtual IConstObjectInfo const& GetYAxisObjectInfo() const = 0;
    // Valid until the description changes.
    virtual Math::IFunction const& GetDefaultFunction() const = 0;
};
}
