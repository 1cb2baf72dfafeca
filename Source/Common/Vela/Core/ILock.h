#pragma once

namespace Vela::Core
{
// The lock contract the framework programs against; take it through CAutoLock so that
// every Lock meets its Unlock on the same thread, early returns included.
class ILock
{
public:
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual ~ILock() = default;
};
}
