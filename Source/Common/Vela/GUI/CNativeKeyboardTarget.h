#pragma once

#include "Vela/GUI/CKeyboardRelay.h"
#include "Vela/GUI/IWindowProc.h"

namespace Vela::GUI
{
// The keyboard target every native widget starts with: it wants no key, so keys go to the
// view's native handling, and passes key and focus notices back to it.
// Thread: GUI.
class CNativeKeyboardTarget : public CKeyboardRelay
{
public:
    // The widget's native handling, not owned.
    explicit CNativeKeyboardTarget(IWindowProc& windowProc);

    bool WantsKey(IKeyEvent const&) override { return false; }

protected:
    void Relay(THandler<IKeyEvent>, IKeyEvent const& event) override;
    void Relay(THandler<IEvent>, IEvent const& event) override { PassOn(event); }

private:
    void PassOn(IEvent const& event);

    IWindowProc& m_WindowProc;
};
}
