#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/GUI/IButtonEventsHandler.h"
#include "Vela/GUI/MacOSX/CWidget.h"

namespace Vela::GUI::Widgets
{
// The native two-state button over an NSButton: a check box with a label, or in push-like mode
// a push button that stays pressed while on. A derived class supplies the handler that hears
// each user click (the parameter check box turns it into an edit of its parameter); the
// click event follows the handler. States set in code reach neither.
// Thread: GUI, where Cocoa sends the button's action; handler and listeners run inside it.
class CCheckBoxBase : public CWidget
{
public:
    // Takes the action target off a view that somebody else may keep, then lets it go.
    ~CCheckBoxBase() override;

    // Notified after the events handler on every user click.
    Vela::Core::CEventProvider& GetClickEvent() { return m_ClickEvent; }
    // Stores the label (null as empty) and shows it on an existing view; a view made later
    // does not take it: set labels after creation.
    void SetText(char const* text);
    // Stored and applied to an existing view; a view made later takes it. Push-like is a push
    // on / push off button with a rounded bezel; leaving it gives a check box again.
    void SetPushLike(bool pushLike);
    // The native state, without a handler call or a click event; nothing without a view.
    void SetChecked(bool checked);
    // Whether the native button is on; false without a view.
    bool IsChecked() const;
    // What hears the user's clicks; null hears nothing.
    virtual IButtonEventsHandler* GetEventsHandler() = 0;
    // The action target's command: the handler, then the click event. Cocoa has changed the
    // state already, so both read the new one.
    void OnClicked();

protected:
    // 18 by 18, taking the focus by Tab; no view yet.
    CCheckBoxBase();

    // A two-state NSButton in the stored style whose action reaches OnClicked.
    bool DoCreateInWidget(IWidget& parent) override;

private:
    void ApplyStyle();

    Vela::Core::CEventProvider m_ClickEvent;
    Vela::Core::TCommand<CCheckBoxBase> m_ClickCommand{&CCheckBoxBase::OnClicked, this};
    // Owned (one reference); its back pointer leads to the click command.
    Platform::ObjC::Object* m_ActionTarget = nullptr;
    bool m_PushLike = false;
    Vela::Core::CCharString m_Label;
};
}
