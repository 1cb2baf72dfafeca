#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/GUI/IButton.h"
#include "Vela/GUI/MacOSX/CWidget.h"

namespace Vela::GUI::Widgets
{
// The native push button over an NSButton: a title, a click event that any number of commands
// hear, a programmatic click and the role of its window's default button, which the window's
// default-button manager moves through IButton. The settings dialogs and the drop-down
// dialog use it for their "Ok" and "Cancel".
// Thread: GUI, where Cocoa sends the button's action; listeners run inside it.
class CButton : public CWidget, public IButton
{
public:
    // 80 by 25, taking the focus by Tab; no view yet.
    CButton();
    // Takes the action target off a view that somebody else may keep, then lets it go.
    ~CButton() override;

    // Notified on every click, mouse, key, default button or Click alike, before the Cocoa
    // action returns; listeners run in subscription order.
    Vela::Core::CEventProvider& GetClickEvent() { return m_ClickEvent; }
    // Stores the title (null as empty) and shows it on an existing view; a view made later
    // does not take it: set titles after creation.
    void SetText(char const* text);

    // True makes the view's cell its window's default button cell; false clears the window's
    // default only when it is this button's. Nothing without a view or a window.
    void SetDefault(bool isDefault) override;
    // performClick: of the view: the click event is notified before it returns.
    void Click() override;
    // The action target's command.
    void OnClicked();

protected:
    // A momentary push button with a rounded bezel whose action reaches OnClicked.
    bool DoCreateInWidget(IWidget& parent) override;

private:
    Vela::Core::CEventProvider m_ClickEvent;
    Vela::Core::TCommand<CButton> m_ClickCommand{&CButton::OnClicked, this};
    // Owned (one reference); its back pointer leads to the click command.
    Platform::ObjC::Object* m_ActionTarget = nullptr;
    Vela::Core::CCharString m_Title;
};
}
