#pragma once

namespace Vela::GUI
{
// The next handler that a forwarding target passes its calls on to (not owned); with none, a
// call does nothing. Target: the handlers' interface, IMouseTarget or IKeyboardTarget.
// Thread: GUI.
template <class Target>
class TNextHandler
{
public:
    explicit TNextHandler(Target* handler)
        : m_Handler(handler)
    {
    }

    Target* GetHandler() const { return m_Handler; }
    void SetHandler(Target* handler) { m_Handler = handler; }

protected:
    template <class Event>
    void PassOn(void (Target::*handler)(Event const&), Event const& event) const
    {
        if (m_Handler != nullptr)
            (m_Handler->*handler)(event);
    }

private:
    Target* m_Handler;
};
}
