#pragma once

#include "Vela/GUI/IMouseTarget.h"

namespace Vela::GUI
{
// A mouse target that turns each of the fourteen calls into a call of Relay naming the handler
// it was meant for: a target that passes the calls on says once where they go, and overrides
// only the calls it treats otherwise.
// Thread: GUI.
class CMouseRelay : public IMouseTarget
{
public:
    void OnLeftButtonDown(IMouseEvent const& event) override { Relay(&IMouseTarget::OnLeftButtonDown, event); }
    void OnLeftButtonUp(IMouseEvent const& event) override { Relay(&IMouseTarget::OnLeftButtonUp, event); }
    void OnLeftClick(IMouseEvent const& event) override { Relay(&IMouseTarget::OnLeftClick, event); }
    void OnLeftDoubleClick(IMouseEvent const& event) override { Relay(&IMouseTarget::OnLeftDoubleClick, event); }
    void OnRightButtonDown(IMouseEvent const& event) override { Relay(&IMouseTarget::OnRightButtonDown, event); }
    void OnRightButtonUp(IMouseEvent const& event) override { Relay(&IMouseTarget::OnRightButtonUp, event); }
    void OnRightClick(IMouseEvent const& event) override { Relay(&IMouseTarget::OnRightClick, event); }
    void OnRightDoubleClick(IMouseEvent const& event) override { Relay(&IMouseTarget::OnRightDoubleClick, event); }
    void OnMouseEnter(IMouseEvent const& event) override { Relay(&IMouseTarget::OnMouseEnter, event); }
    void OnMouseMove(IMouseEvent const& event) override { Relay(&IMouseTarget::OnMouseMove, event); }
    void OnMousePosition(IMouseEvent const& event) override { Relay(&IMouseTarget::OnMousePosition, event); }
    void OnMouseLeave(IEvent const& event) override { Relay(&IMouseTarget::OnMouseLeave, event); }
    void OnMouseDrag(IMouseEvent const& event) override { Relay(&IMouseTarget::OnMouseDrag, event); }
    void OnMouseWheel(IMouseWheelEvent const& event) override { Relay(&IMouseTarget::OnMouseWheel, event); }

protected:
    template <class Event>
    using THandler = void (IMouseTarget::*)(Event const&);

    virtual void Relay(THandler<IMouseEvent> handler, IMouseEvent const& event) = 0;
    virtual void Relay(THandler<IMouseWheelEvent> handler, IMouseWheelEvent const& event) = 0;
    virtual void Relay(THandler<IEvent> handler, IEvent const& event) = 0;
};
}
