#pragma once

namespace Vela::Core
{
// An object bound to others (a link, a connection) that can let them go before it dies.
class IDisconnect
{
public:
    virtual void Disconnect() = 0;
    virtual ~IDisconnect() = default;
};
}
