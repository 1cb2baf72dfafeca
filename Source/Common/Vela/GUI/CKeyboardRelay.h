#pragma once

#include "Vela/GUI/IKeyboardTarget.h"

namespace Vela::GUI
{
// A keyboard target that turns each call but WantsKey into a call of Relay naming the handler
// it was meant for: a target that passes the calls on says once where they go, and overrides
// only the calls it treats otherwise.
// Thread: GUI.
class CKeyboardRelay : public IKeyboardTarget
{
public:
    void OnKeyDown(IKeyEvent const& event) override { Relay(&IKeyboardTarget::OnKeyDown, event); }
    void OnKeyUp(IKeyEvent const& event) override { Relay(&IKeyboardTarget::OnKeyUp, event); }
    void OnKeyNotify(IKeyEvent const& event) override { Relay(&IKeyboardTarget::OnKeyNotify, event); }
    void OnFocusGained(IEvent const& event) override { Relay(&IKeyboardTarget::OnFocusGained, event); }
    void OnFocusLost(IEvent const& event) override { Relay(&IKeyboardTarget::OnFocusLost, event); }

protected:
    template <class Event>
    using THandler = void (IKeyboardTarget::*)(Event const&);

    virtual void Relay(THandler<IKeyEvent> handler, IKeyEvent const& event) = 0;
    virtual void Relay(THandler<IEvent> handler, IEvent const& event) = 0;
};
}
