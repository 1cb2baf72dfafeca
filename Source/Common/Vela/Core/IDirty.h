#pragma once

namespace Vela::Core
{
// A flag that records that something changed since it was last saved or sent.
class IDirty
{
public:
    virtual bool IsDirty() const = 0;
    virtual void ClearDirty() = 0;
    virtual void SetDirty() = 0;
    virtual ~IDirty() = default;
};
}
