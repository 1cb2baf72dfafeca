#pragma once

#include "Vela/GUI/IKeyboardTarget.h"
#include "Vela/GUI/IWindowProc.h"

namespace Vela::GUI
{
// The keyboard target every native widget starts with: it wants no key, so keys go to the
// view's native handling, and passes key and focus notices back to it.
// Thread: GUI.
class CNativeKeyboardTarget : public IKeyboardTarget
{
public:
    // The widget's native handling, not owned.
    explicit CNativeKeyboardTarget(IWindowProc& windowProc);

    void OnKeyDown(IKeyEvent const& event) override;
    void OnKeyUp(IKeyEvent const& event) override;
    void OnKeyNotify(IKeyEvent const& event) override;
    bool WantsKey(IKeyEvent const&) override { return false; }
    void OnFocusGained(IEvent const& event) override;
    void OnFocusLost(IEvent const& event) override;

private:
    void PassOn(IEvent const& event);

    IWindowProc& m_WindowProc;
};
}
