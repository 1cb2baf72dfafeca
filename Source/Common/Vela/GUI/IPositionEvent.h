#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/GUI/IEvent.h"

namespace Vela::GUI
{
// Thread: GUI.
class IPositionEvent : public IEvent
{
public:
    // In the widget's coordinates: its top-left pixel is (0, 0).
    virtual Vela::Core::C2DPoint GetPosition() const = 0;
};
}
