#pragma once

#include "Vela/GUI/INativeEvent.h"

namespace Vela::GUI
{
// An event that a widget's handlers and listeners receive; its kinds add what they carry.
// Thread: GUI.
class IEvent
{
public:
    // The native message behind the event: handlers answer through it (hit tests, queries)
    // even when they were given the event as const.
    virtual INativeEvent* GetNativeEvent() const = 0;
    virtual ~IEvent() = default;
};
}
