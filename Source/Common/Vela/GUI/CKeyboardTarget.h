#pragma once

#include "Vela/GUI/IKeyboardTarget.h"

namespace Vela::GUI
{
// Passes every keyboard call on to a next handler (not owned); with none, nothing happens and
// no key is wanted.
// Thread: GUI.
class CKeyboardTarget : public IKeyboardTarget
{
public:
    explicit CKeyboardTarget(IKeyboardTarget* handler);

    void OnKeyDown(IKeyEvent const& event) override;
    void OnKeyUp(IKeyEvent const& event) override;
    void OnKeyNotify(IKeyEvent const& event) override;
    bool WantsKey(IKeyEvent const& event) override;
    void OnFocusGained(IEvent const& event) override;
    void OnFocusLost(IEvent const& event) override;

    IKeyboardTarget* GetHandler() const { return m_Handler; }
    void SetHandler(IKeyboardTarget* handler) { m_Handler = handler; }

private:
    IKeyboardTarget* m_Handler;
};
}
