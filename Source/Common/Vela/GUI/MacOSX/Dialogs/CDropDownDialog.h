#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/CWidgetEventsTarget.h"
#include "Vela/GUI/LightWidgets/CTextLightWidget.h"
#include "Vela/GUI/MacOSX/CWindow.h"
#include "Vela/GUI/MacOSX/Widgets/CButton.h"
#include "Vela/GUI/MacOSX/Widgets/CDropDownList.h"

#include <functional>
#include <vector>

namespace Vela::GUI::Dialogs
{
// A small application-modal dialog that asks the user to pick one entry of a list: a message
// line, a drop-down list of the entries and the buttons "Ok" (the default button, Return) and
// "Cancel"; Escape and the close box close it too. The owner fills it (title, message,
// entries), creates it over one of its widgets and runs it (Run inside the call, Begin in a
// session that returns at once); the dialog handles its own window events and builds its
// content when its window is made (the VST 2 host chooses a plug-in of a shell with it).
// Thread: GUI; Run blocks in the application's modal loop.
class CDropDownDialog : public CWindow, public CWidgetEventsTarget
{
public:
    // Registers "Ok" and then "Cancel" with the default-button manager; Escape closes.
    CDropDownDialog();
    // Lets go of the buttons; the window's end then ends Begin's session, dropping its onEnded.
    ~CDropDownDialog() override;

    void SetMessage(char const* message);
    // Appends a copy of the entry (null as empty). Entries added once the window exists show
    // only in a window made later.
    void AddItem(char const* entry);
    // Runs the dialog modally until it closes. True when "Ok" closed it; the index is the
    // list's selection at the button's press (-1 for none), also with "Cancel", and -1 when the
    // window closed otherwise. Nothing runs without a window: false and -1.
    bool Run(int& selectedIndex);
    // The form of Run for code inside the host's calls (CWindow::BeginModal): the call returns
    // at once, and onEnded gets what Run answers once the window closed, at a later run-loop
    // pass, or inside EndModal (false and -1 then). False, nothing run, without a window or
    // while a session goes on. The dialog may be deleted inside onEnded; deleted before, it
    // drops onEnded.
    bool Begin(std::function<void(bool ok, int selectedIndex)> onEnded);

    // The window's creation: builds and lays out the content, centred on the screen, the list
    // holding the keyboard focus. False, nothing built, without a content widget.
    bool OnQuery(IEvent const& event) override;

protected:
    // A titled, closable dialog window owned by the parent's window.
    bool DoCreateInNativeParent(Platform::ObjC::Object* owner) override { return CreateDialogWindow(owner); }
    IWidgetEventsTarget& GetWidgetEventsHandler() override { return *this; }

private:
    bool OnCreate();
    // Sizes the window to its content and places the widgets: the message, the list over the
    // full width, then the buttons at the right.
    void LayOutContent(IWidget& content);
    void OnOk();
    void OnCancel();
    // Notes the list's selection and destroys the window, which ends the modal run.
    void Close();

    Vela::Core::TCommand<CDropDownDialog> m_OkCommand{&CDropDownDialog::OnOk, this};
    Vela::Core::TCommand<CDropDownDialog> m_CancelCommand{&CDropDownDialog::OnCancel, this};
    LightWidgets::CTextLightWidget m_MessageLabel{true};
    CLightWidgetAdapter m_LabelHost{m_MessageLabel, false};
    Widgets::CDropDownList m_List;
    Widgets::CButton m_OkButton;
    Widgets::CButton m_CancelButton;
    Vela::Core::CSubscription m_OkSubscription{&m_OkButton.GetClickEvent(), &m_OkCommand};
    Vela::Core::CSubscription m_CancelSubscription{&m_CancelButton.GetClickEvent(), &m_CancelCommand};
    bool m_Result = false;
    std::vector<Vela::Core::CCharString> m_Entries;
    int m_EntryCount = 0;
    // In bytes, a hint for the list's width.
    int m_LongestEntry = 0;
    int m_SelectedIndex = -1;
};
}
