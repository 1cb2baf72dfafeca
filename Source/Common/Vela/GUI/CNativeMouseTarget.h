#pragma once

#include "Vela/GUI/IMouseTarget.h"
#include "Vela/GUI/IWindowProc.h"

namespace Vela::GUI
{
// The mouse target every native widget starts with: presses, releases, clicks, drags and the
// wheel go back to the view's native handling; enter, move, leave and the right click, which
// the view sends no native message of its own for, do nothing.
// Thread: GUI.
class CNativeMouseTarget : public IMouseTarget
{
public:
    // The widget's native handling, not owned.
    explicit CNativeMouseTarget(IWindowProc& windowProc);

    void OnLeftButtonDown(IMouseEvent const& event) override;
    void OnLeftButtonUp(IMouseEvent const& event) override;
    void OnLeftClick(IMouseEvent const& event) override;
    void OnLeftDoubleClick(IMouseEvent const& event) override;
    void OnRightButtonDown(IMouseEvent const& event) override;
    void OnRightButtonUp(IMouseEvent const& event) override;
    void OnRightClick(IMouseEvent const&) override {}
    void OnRightDoubleClick(IMouseEvent const& event) override;
    void OnMouseEnter(IMouseEvent const&) override {}
    void OnMouseMove(IMouseEvent const&) override {}
    void OnMousePosition(IMouseEvent const& event) override;
    void OnMouseLeave(IEvent const&) override {}
    void OnMouseDrag(IMouseEvent const& event) override;
    void OnMouseWheel(IMouseWheelEvent const& event) override;

private:
    void PassOn(IEvent const& event);

    IWindowProc& m_WindowProc;
};
}
