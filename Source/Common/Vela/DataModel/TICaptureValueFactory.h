#pragma once

#include "Vela/Core/ICapture.h"
#include "Vela/Core/TIValueFactory.h"

namespace Vela::DataModel
{
// A value holder that also carries the edit-gesture state of whoever edits its value.
template <class Value>
class TIConstCaptureValueFactory : public virtual Core::TIConstValueFactory<Value>, public virtual Core::IConstCapture
{
};

// The writable holder with the gesture's begin and end.
template <class Value>
class TICaptureValueFactory : public virtual Core::TIValueFactory<Value>,
                              public virtual TIConstCaptureValueFactory<Value>,
                              public virtual Core::ICapture
{
};
}
