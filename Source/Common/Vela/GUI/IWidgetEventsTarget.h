#pragma once

namespace Vela::GUI
{
class IEnableEvent;
class IEvent;
class IPositionEvent;
class ISizeEvent;
class IWindowCreateEvent;

// The life and geometry handlers that widgets and windows share.
// Thread: GUI.
class IWidgetBaseEventsTarget
{
public:
    // After every native frame change, before OnMove.
    virtual void OnSize(ISizeEvent const& event) = 0;
    virtual void OnMove(IPositionEvent const& event) = 0;
    // The native enabled state changed.
    virtual void OnEnable(IEnableEvent const& event) = 0;
    virtual void OnOpen(IWindowCreateEvent const& event) = 0;
    virtual ~IWidgetBaseEventsTarget() = default;
};

// The life handlers of a widget with a view.
// Thread: GUI.
class IWidgetEventsTarget : public virtual IWidgetBaseEventsTarget
{
public:
    // Asked while the view is created: false destroys the new view at once.
    virtual bool OnQuery(IEvent const& event) = 0;
    // The view is torn down or destroyed.
    virtual void OnNotify(IEvent const& event) = 0;
    // A native message the widget has no handler for (the view moved to another window).
    virtual void OnNativeEvent(IEvent const& event) = 0;
};
}
