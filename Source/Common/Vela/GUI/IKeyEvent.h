#pragma once

#include "Vela/GUI/IEvent.h"

namespace Vela::GUI
{
// A key pressed or released, or a modifier key's change.
// Thread: GUI.
class IKeyEvent : public IEvent
{
public:
    // 0 other key, 1 Return, 2 Space, 3 Tab, 4 Escape, 5 Shift, 6 Option (and Menu), 7 Up,
    // 8 Down, 9 Left, 10 Right, 11 Page Up, 12 Page Down, 13 forward Delete, 14 Backspace,
    // 15 no key.
    virtual int GetKeyCode() const = 0;
    // The typed character's low byte as a signed byte; -1 unless the key gave exactly one.
    virtual int GetCharacter() const = 0;
    // As IMouseEvent's.
    virtual bool IsModifierDown(int modifier) const = 0;
    // Each event is one key stroke: 1.
    virtual int GetRepeatCount() const = 0;
};
}
