#pragma once

namespace Vela::GUI
{
class IEvent;
class IKeyEvent;
}

namespace Vela::AppEngine
{
// The keyboard and focus events of a custom widget, as the light widget receives them
// (GUI::IKeyboardTarget); the further key notice is not offered.
// Thread: GUI.
class ICustomWidgetKeyboardHandler
{
public:
    // The answer to whether the widget wants the key.
    virtual bool WantsKey(GUI::IKeyEvent const& event) = 0;
    // True when it dealt with the key; false leaves it to the light widget's own handling.
    virtual bool OnKeyDown(GUI::IKeyEvent const& event) = 0;
    virtual bool OnKeyUp(GUI::IKeyEvent const& event) = 0;
    // The light widget keeps its focus state whatever these answer.
    virtual bool OnFocusGained(GUI::IEvent const& event) = 0;
    virtual bool OnFocusLost(GUI::IEvent const& event) = 0;
    virtual ~ICustomWidgetKeyboardHandler() = default;
};
}
