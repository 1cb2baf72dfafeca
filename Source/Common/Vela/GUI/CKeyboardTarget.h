#pragma once

#include "Vela/GUI/CKeyboardRelay.h"

namespace Vela::GUI
{
// Passes every keyboard call on to a next handler (not owned); with none, nothing happens and
// no key is wanted.
// Thread: GUI.
class CKeyboardTarget : public CKeyboardRelay
{
public:
    explicit CKeyboardTarget(IKeyboardTarget* handler);

    bool WantsKey(IKeyEvent const& event) override;

    IKeyboardTarget* GetHandler() const { return m_Handler; }
    void SetHandler(IKeyboardTarget* handler) { m_Handler = handler; }

protected:
    void Relay(THandler<IKeyEvent> handler, IKeyEvent const& event) override { PassOn(handler, event); }
    void Relay(THandler<IEvent> handler, IEvent const& event) override { PassOn(handler, event); }

private:
    template <class Event>
    void PassOn(THandler<Event> handler, Event const& event)
    {
        if (m_Handler != nullptr)
            (m_Handler->*handler)(event);
    }

    IKeyboardTarget* m_Handler;
};
}
