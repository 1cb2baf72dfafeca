#pragma once

#include "Vela/GUI/IEvent.h"

namespace Vela::GUI
{
// The creation of a native view or window, handed to the events target's open handler.
// Thread: GUI.
class IWindowCreateEvent : public IEvent
{
};
}
