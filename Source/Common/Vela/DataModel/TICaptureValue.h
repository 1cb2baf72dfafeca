#pragma once

#include "Vela/Core/ICapture.h"
#include "Vela/Core/TIValue.h"

namespace Vela::DataModel
{
// An observable value with the state of an edit gesture, read-only: what links and viewers
// of any value kind follow. Every base is virtual, so an object reached along several paths
// of the capture family still has one value, one event and one capture state.
template <class Value>
class TIConstCaptureValue : public virtual Core::TIConstValue<Value>, public virtual Core::IConstCapture
{
};

// The writable form: the value can be set and the gesture begun and ended.
template <class Value>
class TICaptureValue : public virtual Core::TIValue<Value>,
                       public virtual TIConstCaptureValue<Value>,
                       public virtual Core::ICapture
{
};
}
