#pragma once

namespace Vela::Core
{
// A listener of an event provider. Notifications carry no data: the listener reads the
// new state from the object it subscribed to.
class INotify
{
public:
    virtual void OnNotify() = 0;
    virtual ~INotify() = default;
};
}
