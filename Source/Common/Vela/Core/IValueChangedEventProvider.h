#pragma once

#include "Vela/Core/IEventProvider.h"

namespace Vela::Core
{
// An object whose value announces its changes.
class IValueChangedEventProvider
{
public:
    // Notified after the value changed.
    virtual IEventProvider& GetValueChangedEventProvider() = 0;
    virtual ~IValueChangedEventProvider() = default;
};
}
