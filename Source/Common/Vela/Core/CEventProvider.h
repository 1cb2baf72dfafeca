#pragma once

#include "Vela/Core/IEventProvider.h"

#include <list>
#include <memory>

namespace Vela::Core
{
// An event: calls its listeners and commands synchronously, in subscription order. A listener
// may add or remove listeners (itself included) from within its call, and a listener already
// inside its call is never called again by a nested notification, so chains of providers that
// loop back end. Being a listener itself, a provider can forward another provider's events.
// Thread: one thread at a time (CMTEventProvider is the variant shared between threads).
class CEventProvider : public virtual IEventProvider, public virtual INotify
{
public:
    CEventProvider() = default;
    // Frees the records only; the listeners are never touched.
    ~CEventProvider() override = default;

    void AddListener(INotify* listener) override;
    void AddCommand(ICommand* command) override;
    void RemoveListener(INotify*& listener, bool destroy) override;
    void RemoveCommand(ICommand* command) override;
    // Allocates the handle at the first call only: most providers never meet a subscription.
    std::weak_ptr<IEventProvider> GetLifetime() override;

    // Calls every record not already in a call; while disabled only counts the notification.
    // Const so that a provider's Notify can be bound as a command on a const provider.
    virtual void Notify() const;

    // Swallowed notifications are not replayed: an owner that must not lose a change checks
    // its state after enabling and notifies itself. Enabling resets the missed count.
    virtual void SetEnabled(bool enabled);
    virtual bool IsEnabled() const;
    virtual int GetMissedCount() const;

    void OnNotify() override;

    CEventProvider(CEventProvider const&) = delete;
    CEventProvider& operator=(CEventProvider const&) = delete;

protected:
    // Enabled with no record: a notification would call nothing and count nothing.
    bool IsQuiet() const;

private:
    struct CRecord
    {
        // The pointer as it was subscribed: removal compares it whatever its kind.
        void const* key;
        INotify* listener;
        ICommand* command;
        bool inCall;
        // Set when the record is removed while its listener runs; the walk that called it
        // frees it once the call has returned, so no mark is written into a freed record.
        bool removed;
    };
    using CRecords = std::list<CRecord>;

    void Append(void const* key, INotify* listener, ICommand* command);
    void Remove(CRecords::iterator record);

    mutable CRecords m_Records;
    // The next record the running walk visits, shared by nested walks so that a removal
    // during a notification can move it on; end() when no walk runs.
    mutable CRecords::iterator m_Cursor = m_Records.end();
    mutable int m_MissedCount = 0;
    bool m_Enabled = true;
    // Points at this provider and deletes nothing; its expiry is what subscriptions watch.
    std::shared_ptr<IEventProvider> m_Lifetime;
};
}
