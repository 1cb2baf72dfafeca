#pragma once

namespace Vela::Core
{
// The period of a time-based object's timer command, in milliseconds; each object has its
// own default.
class IRefreshTime
{
public:
    virtual void SetRefreshTime(int milliseconds) = 0;
    virtual int GetRefreshTime() const = 0;
    virtual ~IRefreshTime() = default;
};
}
