#pragma once

namespace Vela::GUI
{
class INativeEvent;

// The native default handling of a widget or window, where its handlers send what they leave.
// Thread: GUI.
class IWindowProc
{
public:
    // Hands the message to the Cocoa superclass of the view or window; nothing for null.
    virtual void WindowProc(INativeEvent* event) = 0;
    virtual ~IWindowProc() = default;
};
}
