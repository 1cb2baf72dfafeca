#pragma once

namespace Vela::GUI
{
class IEvent;
class IMouseEvent;
class IMouseWheelEvent;
}

namespace Vela::AppEngine
{
// The mouse events of a custom widget, as the light widget receives them (GUI::IMouseTarget),
// positions in the widget's coordinates. Each answers true when it dealt with the event;
// false leaves it to the light widget's own handling (hover, focus and state tracking).
// Thread: GUI.
class ICustomWidgetMouseHandler
{
public:
    virtual bool OnLeftButtonDown(GUI::IMouseEvent const& event) = 0;
    virtual bool OnLeftButtonUp(GUI::IMouseEvent const& event) = 0;
    virtual bool OnLeftClick(GUI::IMouseEvent const& event) = 0;
    virtual bool OnLeftDoubleClick(GUI::IMouseEvent const& event) = 0;
    virtual bool OnRightButtonDown(GUI::IMouseEvent const& event) = 0;
    virtual bool OnRightButtonUp(GUI::IMouseEvent const& event) = 0;
    virtual bool OnRightClick(GUI::IMouseEvent const& event) = 0;
    virtual bool OnRightDoubleClick(GUI::IMouseEvent const& event) = 0;
    virtual bool OnMouseEnter(GUI::IMouseEvent const& event) = 0;
    virtual bool OnMouseMove(GUI::IMouseEvent const& event) = 0;
    virtual bool OnMousePosition(GUI::IMouseEvent const& event) = 0;
    virtual bool OnMouseLeave(GUI::IEvent const& event) = 0;
    virtual bool OnMouseDrag(GUI::IMouseEvent const& event) = 0;
    virtual bool OnMouseWheel(GUI::IMouseWheelEvent const& event) = 0;
    virtual ~ICustomWidgetMouseHandler() = default;
};
}
