#pragma once

#include "Vela/GUI/IPositionEvent.h"

namespace Vela::GUI
{
// A button, move or drag of the mouse.
// Thread: GUI.
class IMouseEvent : public IPositionEvent
{
public:
    // 0 Option, 1 Shift, 2 Control; the Command key is not reported.
    virtual bool IsModifierDown(int modifier) const = 0;
    // 0 left, 1 right, 2 the other button.
    virtual bool IsButtonDown(int button) const = 0;
    virtual bool IsAnyButtonDown() const = 0;
};
}
