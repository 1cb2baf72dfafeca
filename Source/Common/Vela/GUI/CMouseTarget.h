#pragma once

#include "Vela/GUI/CMouseRelay.h"
#include "Vela/GUI/TNextHandler.h"

namespace Vela::GUI
{
// Passes every mouse call on to a next handler (not owned); with none, nothing happens. A
// widget derives from it, overrides the handlers it needs and leaves the rest to the next one.
// Thread: GUI.
class CMouseTarget : public CMouseRelay, public TNextHandler<IMouseTarget>
{
public:
    explicit CMouseTarget(IMouseTarget* handler);

protected:
    void Relay(THandler<IMouseEvent> handler, IMouseEvent const& event) override { PassOn(handler, event); }
    void Relay(THandler<IMouseWheelEvent> handler, IMouseWheelEvent const& event) override { PassOn(handler, event); }
    void Relay(THandler<IEvent> handler, IEvent const& event) override { PassOn(handler, event); }
};
}
