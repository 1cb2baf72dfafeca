#pragma once

#include "Vela/GUI/CKeyboardRelay.h"
#include "Vela/GUI/TNextHandler.h"

namespace Vela::GUI
{
// Passes every keyboard call on to a next handler (not owned); with none, nothing happens and
// no key is wanted.
// Thread: GUI.
class CKeyboardTarget : public CKeyboardRelay, public TNextHandler<IKeyboardTarget>
{
public:
    explicit CKeyboardTarget(IKeyboardTarget* handler);

    bool WantsKey(IKeyEvent const& event) override;

protected:
    void Relay(THandler<IKeyEvent> handler, IKeyEvent const& event) override { PassOn(handler, event); }
    void Relay(THandler<IEvent> handler, IEvent const& event) override { PassOn(handler, event); }
};
}
