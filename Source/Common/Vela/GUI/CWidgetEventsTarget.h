#pragma once

#include "Vela/GUI/IWidgetEventsTarget.h"

namespace Vela::GUI
{
// Passes every life and geometry call on to another events target (not owned, never null),
// for widgets that handle a few of them and leave the rest to the native side.
// Thread: GUI.
class CWidgetEventsTarget : public IWidgetEventsTarget
{
public:
    explicit CWidgetEventsTarget(IWidgetEventsTarget& target);

    void OnSize(ISizeEvent const& event) override;
    void OnMove(IPositionEvent const& event) override;
    void OnEnable(IEnableEvent const& event) override;
    void OnOpen(IWindowCreateEvent const& event) override;
    bool OnQuery(IEvent const& event) override;
    void OnNotify(IEvent const& event) override;
    void OnNativeEvent(IEvent const& event) override;

private:
    IWidgetEventsTarget& m_Target;
};
}
