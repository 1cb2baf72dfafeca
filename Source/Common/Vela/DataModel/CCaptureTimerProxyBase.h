#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/ICapture.h"
#include "Vela/Core/IRefreshTime.h"
#include "Vela/Core/IValueChangedEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/IProxyValueUpdate.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/ITimerProvider.h"

#include <atomic>
#include <vector>

namespace Vela::DataModel
{
// What every timer proxy does whatever its value: the listeners on the source only raise
// flags, and at each tick the proxy publishes the source's capture state and, when a change
// is pending, takes the source's value through TakeSourceValue under its lock: at most one
// value notification per period, a capture that began announced before the value and one
// that ended after it. The source and the timer provider are borrowed and must outlive the
// proxy. A derived proxy calls StartTimer last in its constructor and StopTimer first in its
// destructor, so that a tick never meets a half-built or half-destroyed proxy.
// Thread: source side any (the audio thread included); publication on the timer thread.
class CCaptureTimerProxyBase : public virtual Core::IValueChangedEventProvider,
                               public virtual Core::IConstCapture,
                               public virtual Core::IRefreshTime,
                               public virtual IProxyValueUpdate
{
public:
    Core::IEventProvider& GetValueChangedEventProvider() override;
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

    CCaptureTimerProxyBase(CCaptureTimerProxyBase const&) = delete;
    CCaptureTimerProxyBase& operator=(CCaptureTimerProxyBase const&) = delete;

protected:
    // Subscribes to the source's three events (begin, end, value) and reads its capture state
    // once the listeners are in place, so a gesture that begins meanwhile is not lost.
    // Thread: any.
    CCaptureTimerProxyBase(Core::IValueChangedEventProvider& sourceValue, Core::IConstCapture& sourceCapture,
                           System::ITimerProvider* timerProvider);

    // Registers the timer with the current period.
    void StartTimer();
    // Removes the timer, waiting for a running tick.
    // Thread: any, but never from one of the proxy's own listeners.
    void StopTimer();

    // Replaces the published value by the source's current one.
    // Thread: the timer thread or a caller of UpdateValue, under the proxy's lock.
    virtual void TakeSourceValue() = 0;
    // At each tick, before the source's capture state is published: a writable proxy goes on
    // with a gesture of its own that another party ended on the source. Nothing here.
    // Thread: the timer thread, without the proxy's lock.
    virtual void ResumeCutGesture();

    System::CCriticalSection& GetLock();
    bool ExchangePublishedCaptured(bool captured);
    // How many gestures of the source have ended so far, on whichever thread ended them: a
    // change of it tells that the source's gesture ended since the count was read.
    // Thread: any. No lock.
    unsigned CountSourceEnds() const;
    bool TakeChangePending();
    void NotifyValueChanged();
    void NotifyBeginCapture();
    void NotifyEndCapture();

private:
    // Thread: the timer provider's thread.
    void OnTimer();
    // Thread: whichever thread notifies the source (the audio thread included). Each stores
    // one flag (the end also counts): no lock, no allocation, no notification.
    void OnSourceBeginCapture();
    void OnSourceEndCapture();
    void OnSourceValueChanged();

    Core::CEventProvider m_ValueChanged;
    Core::CEventProvider m_BeginCapture;
    Core::CEventProvider m_EndCapture;
    std::atomic<bool> m_PublishedCaptured{false};
    std::atomic<bool> m_SourceCaptured{false};
    std::atomic<bool> m_ChangePending{false};
    std::atomic<unsigned> m_SourceEnds{0};
    Core::IValueChangedEventProvider& m_SourceValue;
    Core::IConstCapture& m_SourceCapture;
    System::ITimerProvider* m_TimerProvider;
    Core::TCommand<CCaptureTimerProxyBase> m_ValueListener;
    Core::TCommand<CCaptureTimerProxyBase> m_TimerCommand;
    Core::TCommand<CCaptureTimerProxyBase> m_BeginCaptureListener;
    Core::TCommand<CCaptureTimerProxyBase> m_EndCaptureListener;
    std::vector<Core::CSubscription> m_Subscriptions;
    std::atomic<bool> m_Running{true};
    int m_RefreshTime;
    System::CCriticalSection m_Lock{Platform::Locks::ELock::CaptureProxies};
    bool m_UpdateEnabled = true;
};
}
