#pragma once

#include "Vela/GUI/IWidgetEventsTarget.h"
#include "Vela/GUI/IWindowProc.h"

namespace Vela::GUI
{
// The events target every native widget starts with: it lets every creation proceed, ignores
// the life and geometry notices and passes other native messages back to the view's native
// handling.
// Thread: GUI.
class CNativeWidgetEventsHandler : public IWidgetEventsTarget
{
public:
    // The widget's native handling, not owned.
    explicit CNativeWidgetEventsHandler(IWindowProc& windowProc);

    void OnSize(ISizeEvent const&) override {}
    void OnMove(IPositionEvent const&) override {}
    void OnEnable(IEnableEvent const&) override {}
    void OnOpen(IWindowCreateEvent const&) override {}
    bool OnQuery(IEvent const&) override { return true; }
    void OnNotify(IEvent const&) override {}
    void OnNativeEvent(IEvent const& event) override;

private:
    IWindowProc& m_WindowProc;
};
}
