#pragma once

#include "Vela/GUI/CKeyboardTarget.h"

namespace Vela::AppEngine
{
class ICustomWidget;
class ICustomWidgetKeyboardHandler;

// The keyboard target of a custom widget's light widget. The widget's keyboard handler
// answers whether a key is wanted and sees key downs and ups first (the next handler, the
// light widget's own target, takes those it refuses); the focus changes reach the custom
// handler and then, always, the next handler, which keeps the focus state. The further key
// notice goes to the next handler only.
// Thread: GUI.
class CCustomWidgetKeyboardHandler : public GUI::CKeyboardTarget
{
public:
    // Borrows both; the widget may be null.
    CCustomWidgetKeyboardHandler(GUI::IKeyboardTarget& next, ICustomWidget* widget);

    void OnKeyDown(GUI::IKeyEvent const& event) override;
    void OnKeyUp(GUI::IKeyEvent const& event) override;
    bool WantsKey(GUI::IKeyEvent const& event) override;
    void OnFocusGained(GUI::IEvent const& event) override;
    void OnFocusLost(GUI::IEvent const& event) override;

private:
    ICustomWidgetKeyboardHandler* GetCustomHandler() const;

    ICustomWidget* m_Widget;
};
}
