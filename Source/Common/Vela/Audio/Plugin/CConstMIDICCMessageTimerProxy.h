#pragma once

#include "Vela/Audio/Plugin/IMIDICCMessage.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/IRefreshTime.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/System/ITimerProvider.h"

#include <atomic>
#include <vector>

namespace Vela::Audio::Plugin
{
// Shows a CC message on the thread of a timer: the values are read from the message when
// asked, but its events are delivered on the timer provider's thread, at most once per
// kind and tick (received before changed), however many updates came in between. The GUI
// puts one over the engine's message; MIDI learners attach here, not to the message.
// The message and the timer provider must outlive the proxy.
// Thread: GUI for construction, SetRefreshTime and destruction; the proxy's events fire on
// its timer provider's thread (loop or GUI). The source's listeners only raise atomic flags,
// so the audio thread that updates the message never waits on the proxy.
class CConstMIDICCMessageTimerProxy : public virtual IConstMIDICCMessage, public virtual Core::IRefreshTime
{
public:
    // Listens to the source and starts its timer at 50 ms.
    CConstMIDICCMessageTimerProxy(IConstMIDICCMessage const& source, System::ITimerProvider& timerProvider);
    // Stops listening and removes the timer, waiting for a tick that is running.
    ~CConstMIDICCMessageTimerProxy() override;

    CConstMIDICCMessageTimerProxy(CConstMIDICCMessageTimerProxy const&) = delete;
    CConstMIDICCMessageTimerProxy& operator=(CConstMIDICCMessageTimerProxy const&) = delete;

    // Thread: any. The source's values at the moment of the call.
    int GetChannel() const override;
    int GetNumber() const override;
    int GetValue() const override;
    // The proxy's own events; they fire on the timer thread.
    Core::IEventProvider& GetChangedEventProvider() const override;
    Core::IEventProvider& GetReceivedEventProvider() const override;

    // Restarts the timer with the new period; from the timer thread too.
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override;

    // Thread: loop or GUI, the timer provider's. Delivers what arrived since the last tick.
    void OnTimer();

private:
    using CCommand = Core::TCommand<CConstMIDICCMessageTimerProxy>;

    // Thread: audio, which updates the source. Only raise the flags.
    void OnSourceReceived();
    void OnSourceChanged();

    mutable Core::CEventProvider m_Changed;
    mutable Core::CEventProvider m_Received;
    std::atomic<bool> m_ReceivedPending;
    std::atomic<bool> m_ChangedPending;
    IConstMIDICCMessage const& m_Source;
    System::ITimerProvider& m_TimerProvider;
    CCommand m_SourceReceivedListener;
    CCommand m_SourceChangedListener;
    CCommand m_TimerCommand;
    int m_RefreshTime;
    std::vector<Core::CSubscription> m_SourceSubscriptions;
};
}
