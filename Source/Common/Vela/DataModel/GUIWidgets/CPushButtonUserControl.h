#pragma once

#include "Vela/GUI/CKeyboardTarget.h"
#include "Vela/GUI/CMouseTarget.h"

namespace Vela::DataModel::GUIWidgets
{
class CPushableWidgetState;

// What the user controls of the skin's buttons and switches share: a press pushes the button
// and its release lets it go, with the button's effect (a step, an action, a write) as each
// kind defines it; dragging out with the left button down lets go without the effect, and
// dragging back in pushes again. A push key pushes too and its release lets go with the
// effect. Every call then goes on to the next handlers.
// Thread: GUI.
class CPushButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    // Pushes or lets go; complete asks for the effect that a whole click has. Nothing when
    // the button already is that way.
    virtual void SetPushed(bool pushed, bool complete) = 0;

    // Pushes again when the button was pushed as the mouse left.
    void OnMouseEnter(GUI::IMouseEvent const& event) override;
    // Lets go without the effect.
    void OnMouseLeave(GUI::IEvent const& event) override;

    // A push key pushes; a held key's repeated key downs change nothing.
    void OnKeyDown(GUI::IKeyEvent const& event) override;
    void OnKeyUp(GUI::IKeyEvent const& event) override;
    // The push keys; other keys as the next handler answers.
    bool WantsKey(GUI::IKeyEvent const& event) override;

    CPushButtonUserControl(CPushButtonUserControl const&) = delete;
    CPushButtonUserControl& operator=(CPushButtonUserControl const&) = delete;

protected:
    // The pushable state shows the button pushed or not; it outlives the control.
    CPushButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeys,
                           CPushableWidgetState& pushableState);

    // As the pushable state says unless the kind keeps its own flag.
    virtual bool IsPushed() const;
    // Return, the arrows and the page keys (codes 7 to 12) unless the kind takes fewer.
    virtual bool IsPushKey(GUI::IKeyEvent const& event) const;
    // The end of a left click: lets go, with the effect when complete; entering later pushes
    // nothing again.
    void EndClick(bool complete);

    CPushableWidgetState& m_PushableState;

private:
    bool m_RePress = false;
};
}
