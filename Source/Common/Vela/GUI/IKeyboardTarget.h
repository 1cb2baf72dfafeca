#pragma once

namespace Vela::GUI
{
class IEvent;
class IKeyEvent;

// The keyboard and focus handlers of a widget.
// Thread: GUI.
class IKeyboardTarget
{
public:
    // A key, or the Shift or Option modifier, pressed.
    virtual void OnKeyDown(IKeyEvent const& event) = 0;
    virtual void OnKeyUp(IKeyEvent const& event) = 0;
    // A further key notice that native views never send.
    virtual void OnKeyNotify(IKeyEvent const& event) = 0;
    // Asked before OnKeyDown and OnKeyUp: false leaves the key to the native view.
    virtual bool WantsKey(IKeyEvent const& event) = 0;
    virtual void OnFocusGained(IEvent const& event) = 0;
    virtual void OnFocusLost(IEvent const& event) = 0;
    virtual ~IKeyboardTarget() = default;
};
}
