#pragma once

#include "Vela/GUI/CMouseRelay.h"

namespace Vela::GUI
{
// Passes every mouse call on to a next handler (not owned); with none, nothing happens. A
// widget derives from it, overrides the handlers it needs and leaves the rest to the next one.
// Thread: GUI.
class CMouseTarget : public CMouseRelay
{
public:
    explicit CMouseTarget(IMouseTarget* handler);

    IMouseTarget* GetHandler() const { return m_Handler; }
    void SetHandler(IMouseTarget* handler) { m_Handler = handler; }

protected:
    void Relay(THandler<IMouseEvent> handler, IMouseEvent const& event) override { PassOn(handler, event); }
    void Relay(THandler<IMouseWheelEvent> handler, IMouseWheelEvent const& event) override { PassOn(handler, event); }
    void Relay(THandler<IEvent> handler, IEvent const& event) override { PassOn(handler, event); }

private:
    template <class Event>
    void PassOn(THandler<Event> handler, Event const& event)
    {
        if (m_Handler != nullptr)
            (m_Handler->*handler)(event);
    }

    IMouseTarget* m_Handler;
};
}
