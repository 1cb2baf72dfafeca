#pragma once

#include "Vela/DataModel/IObjectInfo.h"
#include "Vela/DataModel/TICaptureValue.h"

namespace Vela::DataModel
{
// A model value with its typed description, read-only: parameters (double with
// IConstParamInfo), curves, surfaces, strings and custom properties. Links, viewers and
// controls talk to every model value through this family only.
// Info: the typed description interface, itself derived from IConstObjectInfo.
template <class Value, class Info>
class TIConstCaptureObject : public virtual TIConstCaptureValue<Value>
{
public:
    // The same description as GetInfo, for code that shows any object's name and comment.
    // It lives as long as the capture object.
    virtual IConstObjectInfo const& GetObjectInfo() const = 0;
    virtual Info const& GetInfo() const = 0;
};

// The writable model value.
template <class Value, class Info>
class TICaptureObject : public virtual TIConstCaptureObject<Value, Info>, public virtual TICaptureValue<Value>
{
};
}
