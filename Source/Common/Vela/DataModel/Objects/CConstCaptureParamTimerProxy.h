#pragma once

#include "Vela/DataModel/CCaptureTimerProxyBase.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/DataModel/TICaptureObjectTimerProxy.h"

#include <atomic>

namespace Vela::DataModel::Objects
{
// Hands a parameter that changes on any thread (the audio thread, through the engine) over to
// the thread of a timer provider: at each tick a pending change publishes the value the
// source holds at that tick (see CCaptureTimerProxyBase for the tick). Listeners of the proxy
// run on the timer thread (or the thread that calls UpdateValue). The source must be safe to
// read on the timer thread while another thread writes it.
// Thread: source side any (the audio thread included); publication on the timer thread.
class CConstCaptureParamTimerProxy
    : public virtual TIConstCaptureObjectTimerProxy<TIConstCaptureObject<double, IConstParamInfo>>,
      public CCaptureTimerProxyBase
{
public:
    // Subscribes to the source and registers a 50 ms timer at once; the proxy answers the
    // source's value and capture state from the start. Source and timer provider must not be
    // null.
    // Thread: any. The timer is registered last, once the proxy is ready for a tick.
    CConstCaptureParamTimerProxy(TIConstCaptureObject<double, IConstParamInfo>* source,
                                 System::ITimerProvider* timerProvider);
    // Removes the timer, waiting for a running tick, and unsubscribes.
    // Thread: any, but never from one of the proxy's own listeners: a tick would still be
    // running on this very object.
    ~CConstCaptureParamTimerProxy() override;

    // The published value, not the source's.
    // Thread: any.
    double GetValue() const override;
    // The source's description: the proxy has none of its own.
    IConstObjectInfo const& GetObjectInfo() const override;
    IConstParamInfo const& GetInfo() const override;

    CConstCaptureParamTimerProxy(CConstCaptureParamTimerProxy const&) = delete;
    CConstCaptureParamTimerProxy& operator=(CConstCaptureParamTimerProxy const&) = delete;

protected:
    // The value the writable proxy publishes for its own edits.
    void PublishValue(double value);

private:
    void TakeSourceValue() override;

    std::atomic<double> m_Value;
    TIConstCaptureObject<double, IConstParamInfo>* m_Source;
};
}
