#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/System/CCriticalSection.h"

#include <atomic>

namespace Vela::System
{
// An event provider shared between threads: every operation, the notification included,
// runs under the provider's recursive lock, and listeners are called while it is held. A
// listener may call back into the same provider on its own thread; another thread that
// subscribes, notifies or switches the provider on or off waits until the notification ends.
// A notification of a provider that is enabled and has no subscriber takes no lock: most of a
// parameter's events have no listener while its editor is closed, and the audio thread
// notifies them at every controller message.
// Thread: any. Takes the provider's lock, waiting for it (TryNotify only tries it); listeners
// run on the notifying thread.
class CMTEventProvider : public Vela::Core::CEventProvider
{
public:
    CMTEventProvider() = default;
    ~CMTEventProvider() override = default;

    void AddListener(Vela::Core::INotify* listener) override;
    void AddCommand(Vela::Core::ICommand* command) override;
    void RemoveListener(Vela::Core::INotify*& listener, bool destroy) override;
    void RemoveCommand(Vela::Core::ICommand* command) override;
    std::weak_ptr<Vela::Core::IEventProvider> GetLifetime() override;
    void Notify() const override;
    // The audio thread's notification: tries the provider's lock, never waits. False, with no
    // listener called, while another thread holds it (subscribes, switches the provider or
    // notifies); a listener that only raises a flag loses nothing to the first two, and the
    // other thread's notification raises it.
    // Thread: any, the audio thread among them. Tries the provider's lock.
    bool TryNotify() const;
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    int GetMissedCount() const override;
    void OnNotify() override;

private:
    // Keeps m_Quiet to the base's state. Under the lock.
    void NoteState() const;

    // Taken by const operations too: Notify is const so that it binds as a const command.
    mutable CCriticalSection m_Lock{Platform::Locks::ELock::Event};
    // Written under the lock after each change of the subscriptions or the switch; read without
    // it. A notification that reads it just before another thread's subscription ends is one
    // that came before the subscription.
    mutable std::atomic<bool> m_Quiet{true};
};
}
