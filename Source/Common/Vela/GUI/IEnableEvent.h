/*
 * Adds an enabled state that receivers can query to the event interface.
 */
#pragma once

#include "Vela/GUI/IEvent.h"

namespace Vela::GUI
{
// Thread: GUI.
class IEnableEvent : public IEvent
{
public:
    virtual bool IsEnabled() const = 0;
};
}
