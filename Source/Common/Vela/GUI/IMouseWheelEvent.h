#pragma once

#include "Vela/GUI/IEvent.h"

namespace Vela::GUI
{
// Thread: GUI.
class IMouseWheelEvent : public IEvent
{
public:
    // The vertical scroll, truncated toward zero: positive upwards.
    virtual int GetWheelDelta() const = 0;
    // As IMouseEvent's.
    virtual bool IsModifierDown(int modifier) const = 0;
};
}
