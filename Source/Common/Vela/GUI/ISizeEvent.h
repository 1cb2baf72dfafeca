/*
 * Carries a size to the OnSize handlers of widgets and windows.
 */
#pragma once

#include "Vela/Core/C2DSize.h"
#include "Vela/GUI/IEvent.h"

namespace Vela::GUI
{
// Thread: GUI.
class ISizeEvent : public IEvent
{
public:
    virtual Vela::Core::C2DSize GetSize() const = 0;
};
}
