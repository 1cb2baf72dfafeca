#pragma once

#include "Vela/Core/IDisconnect.h"
#include "Vela/DataModel/TICaptureObject.h"

namespace Vela::DataModel
{
// A model value that takes its value from other objects it is connected to (proxies,
// values computed over time); Disconnect lets those sources go.
template <class Value, class Info>
class TIConstCaptureObjectWrapper : public virtual Core::IDisconnect, public virtual TIConstCaptureObject<Value, Info>
{
};

// The writable wrapper.
template <class Value, class Info>
class TICaptureObjectWrapper : public virtual TIConstCaptureObjectWrapper<Value, Info>,
                               public virtual TICaptureObject<Value, Info>
{
};
}
