#pragma once

#include "Vela/GUI/IMouseTarget.h"

namespace Vela::GUI
{
// Passes every mouse call on to a next handler (not owned); with none, nothing happens. A
// widget derives from it, overrides the handlers it needs and leaves the rest to the next one.
// Thread: GUI.
class CMouseTarget : public IMouseTarget
{
public:
    explicit CMouseTarget(IMouseTarget* handler);

    void OnLeftButtonDown(IMouseEvent const& event) override;
    void OnLeftButtonUp(IMouseEvent const& event) override;
    void OnLeftClick(IMouseEvent const& event) override;
    void OnLeftDoubleClick(IMouseEvent const& event) override;
    void OnRightButtonDown(IMouseEvent const& event) override;
    void OnRightButtonUp(IMouseEvent const& event) override;
    void OnRightClick(IMouseEvent const& event) override;
    void OnRightDoubleClick(IMouseEvent const& event) override;
    void OnMouseEnter(IMouseEvent const& event) override;
    void OnMouseMove(IMouseEvent const& event) override;
    void OnMousePosition(IMouseEvent const& event) override;
    void OnMouseLeave(IEvent const& event) override;
    void OnMouseDrag(IMouseEvent const& event) override;
    void OnMouseWheel(IMouseWheelEvent const& event) override;

    IMouseTarget* GetHandler() const { return m_Handler; }
    void SetHandler(IMouseTarget* handler) { m_Handler = handler; }

private:
    IMouseTarget* m_Handler;
};
}
