#pragma once

namespace Vela::GUI
{
class IEvent;
class IMouseEvent;
class IMouseWheelEvent;

// The mouse handlers of a widget: the native side calls them for its view's events, a light
// widget's host for the light widget under the pointer. Positions are the receiver's.
// Thread: GUI.
class IMouseTarget
{
public:
    // Only for an odd click count: a double click's second press does not call it.
    virtual void OnLeftButtonDown(IMouseEvent const& event) = 0;
    virtual void OnLeftButtonUp(IMouseEvent const& event) = 0;
    // After the release of a press seen here, odd click count.
    virtual void OnLeftClick(IMouseEvent const& event) = 0;
    // After the release of a press seen here, even click count.
    virtual void OnLeftDoubleClick(IMouseEvent const& event) = 0;
    virtual void OnRightButtonDown(IMouseEvent const& event) = 0;
    virtual void OnRightButtonUp(IMouseEvent const& event) = 0;
    virtual void OnRightClick(IMouseEvent const& event) = 0;
    // A click count of exactly 2.
    virtual void OnRightDoubleClick(IMouseEvent const& event) = 0;
    // The mouse came over the widget; OnMouseMove follows.
    virtual void OnMouseEnter(IMouseEvent const& event) = 0;
    virtual void OnMouseMove(IMouseEvent const& event) = 0;
    // A position notice that native views never send; light widgets announce it.
    virtual void OnMousePosition(IMouseEvent const& event) = 0;
    virtual void OnMouseLeave(IEvent const& event) = 0;
    // Any button dragged.
    virtual void OnMouseDrag(IMouseEvent const& event) = 0;
    virtual void OnMouseWheel(IMouseWheelEvent const& event) = 0;
    virtual ~IMouseTarget() = default;
};
}
