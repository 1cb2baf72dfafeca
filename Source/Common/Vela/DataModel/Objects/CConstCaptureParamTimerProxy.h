#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/DataModel/TICaptureObjectTimerProxy.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/ITimerProvider.h"

#include <atomic>

namespace Vela::DataModel::Objects
{
// Hands a parameter that changes on any thread (the audio thread, through the engine) over to
// the thread of a timer provider: the listeners on the source only raise flags, and at each
// tick the proxy publishes the source's capture state and, when a change is pending, the value
// the source holds at that tick: at most one value notification per period, a capture that
// began announced before the value and one that ended after it. Listeners of the proxy run on
// the timer thread (or the thread that calls UpdateValue). The source and the timer provider
// are borrowed, must not be null and must outlive the proxy; the source must be safe to read
// on the timer thread while another thread writes it.
// Thread: source side any (the audio thread included); publication on the timer thread.
class CConstCaptureParamTimerProxy
    : public virtual TIConstCaptureObjectTimerProxy<TIConstCaptureObject<double, IConstParamInfo>>
{
public:
    // Subscribes to the source and registers a 50 ms timer at once; the proxy answers the
    // source's value and capture state from the start.
    // Thread: any. The timer is registered last, once the proxy is ready for a tick.
    CConstCaptureParamTimerProxy(TIConstCaptureObject<double, IConstParamInfo>* source,
                                 System::ITimerProvider* timerProvider);
    // Unsubscribes and removes the timer, waiting for a running tick.
    // Thread: any, but never from one of the proxy's own listeners: a tick would still be
    // running on this very object.
    ~CConstCaptureParamTimerProxy() override;

    Core::IEventProvider& GetValueChangedEventProvider() override;
    // The published value, not the source's.
    // Thread: any.
    double GetValue() const override;
    // The source's description: the proxy has none of its own.
    IConstObjectInfo const& GetObjectInfo() const override;
    IConstParamInfo const& GetInfo() const override;
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;
    // The published capture state.
    // Thread: any.
    bool IsCaptured() const override;
    // Registers the timer again with this period, unchecked, on every call.
    // Thread: the thread that owns the proxy. Waits for a running tick.
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override;
    // Publishes a pending change now: the value the source holds at this moment, notified
    // under the proxy's lock. Every pending change gives one notification, equal value or not.
    // Thread: any. Takes the proxy's lock, waiting for it.
    void UpdateValue() override;
    // Thread: any. Takes the proxy's lock, waiting for it.
    void SetUpdateEnabled(bool enabled) override;

    // While paused the ticks publish nothing and pending changes stay pending.
    // Thread: any.
    void SetPaused(bool paused);
    bool IsPaused() const;

    CConstCaptureParamTimerProxy(CConstCaptureParamTimerProxy const&) = delete;
    CConstCaptureParamTimerProxy& operator=(CConstCaptureParamTimerProxy const&) = delete;

protected:
    // The value and capture state the writable proxy publishes for its own edits.
    void PublishValue(double value);
    double GetPublishedValue() const;
    bool ExchangePublishedCaptured(bool captured);
    bool TakeChangePending();
    void NotifyValueChanged();
    void NotifyBeginCapture();
    void NotifyEndCapture();

private:
    // Thread: the timer provider's thread.
    void OnTimer();
    // Thread: whichever thread notifies the source (the audio thread included). Each stores
    // one flag: no lock, no allocation, no notification.
    void OnSourceBeginCapture();
    void OnSourceEndCapture();
    void OnSourceValueChanged();

    Core::CEventProvider m_ValueChanged;
    Core::CEventProvider m_BeginCapture;
    Core::CEventProvider m_EndCapture;
    std::atomic<bool> m_PublishedCaptured;
    std::atomic<bool> m_SourceCaptured;
    std::atomic<bool> m_ChangePending{false};
    std::atomic<double> m_Value;
    TIConstCaptureObject<double, IConstParamInfo>* m_Source;
    System::ITimerProvider* m_TimerProvider;
    Core::TCommand<CConstCaptureParamTimerProxy> m_ValueListener;
    Core::TCommand<CConstCaptureParamTimerProxy> m_TimerCommand;
    Core::TCommand<CConstCaptureParamTimerProxy> m_BeginCaptureListener;
    Core::TCommand<CConstCaptureParamTimerProxy> m_EndCaptureListener;
    std::atomic<bool> m_Running{true};
    int m_RefreshTime = 50;
    System::CCriticalSection m_Lock;
    bool m_UpdateEnabled = true;
};
}
