#pragma once

#include "Vela/DataModel/IObjectInfo.h"
#include "Vela/DataModel/TICaptureValueFactory.h"

namespace Vela::DataModel
{
// The read-only view of a capture-object factory: a model object that hands out copies of
// its value, with its description (Info, an IConstObjectInfo) and its gesture state.
template <class Value, class Info>
class TIConstCaptureObjectFactory : public virtual TIConstCaptureValueFactory<Value>
{
public:
    // Both the same description, valid as long as the factory.
    virtual Info const& GetInfo() const = 0;
    virtual IConstObjectInfo const& GetObjectInfo() const = 0;
};

// The writable view.
template <class Value, class Info>
class TICaptureObjectFactory : public virtual TIConstCaptureObjectFactory<Value, Info>,
                               public virtual TICaptureValueFactory<Value>
{
};
}
