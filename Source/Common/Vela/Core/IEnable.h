#pragma once

#include "Vela/Core/IEventProvider.h"

namespace Vela::Core
{
// The enable state of an object, read-only.
class IConstEnable
{
public:
    virtual bool IsEnabled() const = 0;
    // Notified after the state changed.
    virtual IEventProvider& GetEnableChangedEventProvider() = 0;
    virtual ~IConstEnable() = default;
};

// The writable enable state.
class IEnable : public virtual IConstEnable
{
public:
    virtual void SetEnabled(bool enabled) = 0;
};
}
