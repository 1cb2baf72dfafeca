#pragma once

#include "Vela/GUI/CMouseTarget.h"

namespace Vela::AppEngine
{
class ICustomWidget;
class ICustomWidgetMouseHandler;

// The mouse target of a custom widget's light widget: each event goes to the widget's mouse
// handler first; when there is none, or it answers false, the next handler (the light
// widget's own target, which tracks hover, focus and state) takes it.
// Thread: GUI.
class CCustomWidgetMouseHandler : public GUI::CMouseTarget
{
public:
    // Borrows both; the widget may be null.
    CCustomWidgetMouseHandler(GUI::IMouseTarget& next, ICustomWidget* widget);

    void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
    void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
    void OnLeftClick(GUI::IMouseEvent const& event) override;
    void OnLeftDoubleClick(GUI::IMouseEvent const& event) override;
    void OnRightButtonDown(GUI::IMouseEvent const& event) override;
    void OnRightButtonUp(GUI::IMouseEvent const& event) override;
    void OnRightClick(GUI::IMouseEvent const& event) override;
    void OnRightDoubleClick(GUI::IMouseEvent const& event) override;
    void OnMouseEnter(GUI::IMouseEvent const& event) override;
    void OnMouseMove(GUI::IMouseEvent const& event) override;
    void OnMousePosition(GUI::IMouseEvent const& event) override;
    void OnMouseLeave(GUI::IEvent const& event) override;
    void OnMouseDrag(GUI::IMouseEvent const& event) override;
    void OnMouseWheel(GUI::IMouseWheelEvent const& event) override;

private:
    // The custom handler's operation, then the next handler's when it did not deal with it.
    template <class Event>
    void Dispatch(bool (ICustomWidgetMouseHandler::*custom)(Event const&),
                  void (GUI::IMouseTarget::*fallback)(Event const&), Event const& event);

    ICustomWidget* m_Widget;
};
}
