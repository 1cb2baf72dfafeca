#pragma once

#include "Vela/Core/TIArgCommand.h"
#include "Vela/Core/TIArgNotify.h"

#include <memory>

namespace Vela::Core
{
// The subscription side of an event that hands one value to each listener.
template <class Argument>
class TIArgEventProvider
{
public:
    virtual void AddListener(TIArgNotify<Argument>* listener) = 0;
    virtual void AddCommand(TIArgCommand<Argument>* command) = 0;
    // Removes every record of the listener. With destroy the listener is deleted (whether or
    // not it had a record) and the caller's pointer becomes null. A null listener is ignored.
    virtual void RemoveListener(TIArgNotify<Argument>*& listener, bool destroy) = 0;
    // Removes every record of the command, which stays the caller's.
    virtual void RemoveCommand(TIArgCommand<Argument>* command) = 0;
    // A pointer to this provider that expires when the provider goes (see IEventProvider).
    virtual std::weak_ptr<TIArgEventProvider> GetLifetime() = 0;
    virtual ~TIArgEventProvider() = default;
};
}
