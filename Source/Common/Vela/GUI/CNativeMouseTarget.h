#pragma once

#include "Vela/GUI/CMouseRelay.h"
#include "Vela/GUI/IWindowProc.h"

namespace Vela::GUI
{
// The mouse target every native widget starts with: presses, releases, clicks, drags and the
// wheel go back to the view's native handling; enter, move, leave and the right click, which
// the view sends no native message of its own for, do nothing.
// Thread: GUI.
class CNativeMouseTarget : public CMouseRelay
{
public:
    // The widget's native handling, not owned.
    explicit CNativeMouseTarget(IWindowProc& windowProc);

    void OnRightClick(IMouseEvent const&) override {}
    void OnMouseEnter(IMouseEvent const&) override {}
    void OnMouseMove(IMouseEvent const&) override {}

protected:
    void Relay(THandler<IMouseEvent> handler, IMouseEvent const& event) override;
    void Relay(THandler<IMouseWheelEvent> handler, IMouseWheelEvent const& event) override;
    // Only the leave comes this way, and the view sends no native message for it.
    void Relay(THandler<IEvent>, IEvent const&) override {}

private:
    void PassOn(IEvent const& event);

    IWindowProc& m_WindowProc;
};
}
