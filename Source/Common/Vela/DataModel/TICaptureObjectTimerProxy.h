#pragma once

#include "Vela/Core/IRefreshTime.h"
#include "Vela/DataModel/TICaptureObjectProxy.h"

namespace Vela::DataModel
{
// A proxy that republishes its source from a timer, at most once per refresh period.
template <class Source>
class TIConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectProxy<Source>,
                                       public virtual Core::IRefreshTime
{
};

// The writable timer proxy.
template <class Source, class Writable>
class TICaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<Source>,
                                  public virtual TICaptureObjectProxy<Source, Writable>
{
};
}
