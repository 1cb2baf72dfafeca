#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/Core/INotify.h"

#include <memory>

namespace Vela::Core
{
// The subscription side of an event: one provider per kind of change an object can announce.
// The provider never owns what it calls, except a listener removed with destroy.
class IEventProvider
{
public:
    // The same listener or command may be added more than once; it is then called once per
    // record, in subscription order.
    virtual void AddListener(INotify* listener) = 0;
    virtual void AddCommand(ICommand* command) = 0;
    // Removes the first record of the listener. With destroy the listener is deleted (whether
    // or not it had a record) and the caller's pointer becomes null. A null listener is ignored.
    virtual void RemoveListener(INotify*& listener, bool destroy) = 0;
    // Removes every record of the command, which stays the caller's.
    virtual void RemoveCommand(ICommand* command) = 0;
    // A pointer to this provider that expires when the provider goes, so that a subscription
    // (CSubscription) that outlives it knows to leave it alone. It never keeps the provider alive.
    virtual std::weak_ptr<IEventProvider> GetLifetime() = 0;
    virtual ~IEventProvider() = default;
};
}
