#pragma once

#include "Vela/Core/ICapture.h"
#include "Vela/Core/IEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/GUI/CWidgetEventsTarget.h"
#include "Vela/GUI/MacOSX/CWindow.h"
#include "Vela/GUI/MacOSX/Widgets/CTextEditBoxBase.h"
#include "Vela/System/CLivenessToken.h"

#include <vector>

namespace Vela::DataModel::GUIWidgets
{
// The small titled utility panel of the fine-edit dialogs: one edit box, focused with its text
// selected, in a window that closes on Escape, on Return in the box, at once when the box
// loses the keys, and shortly after another window becomes key. The whole time the window is
// open counts as one edit gesture of the object edited. Only Return writes the typed text,
// and only a text that the dialog accepts; a refused text stays in the box, selected, and the
// window stays open. Every other way of closing leaves the object as it was. The derived
// dialog owns the edit box and names the object; its destructor calls Release while the box
// still exists. The opener owns the dialog, which stays alive windowless after closing until
// the opener deletes it.
// Thread: GUI.
class CGUISysFineEditDialogBase : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    // The window's creation: begins the gesture, titles the window, lays the edit box out and
    // arms the close triggers. False without a content widget, and the window goes again.
    bool OnQuery(GUI::IEvent const& event) override;
    // The window's end: ends the gesture.
    void OnNotify(GUI::IEvent const& event) override;

    CGUISysFineEditDialogBase(CGUISysFineEditDialogBase const&) = delete;
    CGUISysFineEditDialogBase& operator=(CGUISysFineEditDialogBase const&) = delete;

protected:
    CGUISysFineEditDialogBase();
    ~CGUISysFineEditDialogBase() override;

    // A titled utility panel without zoom and miniaturise buttons, owned by the owner window.
    bool DoCreateInNativeParent(Platform::ObjC::Object* owner) override { return CreateUtilityPanel(owner); }
    IWidgetEventsTarget& GetWidgetEventsHandler() override { return *this; }

    // Disarms the close triggers and closes an open window, which ends the gesture.
    void Release();

    virtual GUI::Widgets::CTextEditBoxBase& GetEditBox() = 0;
    virtual Core::IEventProvider& GetEditBoxReturnEvent() = 0;
    // The gesture that the open window spans.
    virtual Core::ICapture& GetEditedCapture() = 0;
    // The window's title: the edited object's name.
    virtual char const* GetEditedName() = 0;
    // Whether Return may write the text; everything is accepted unless the dialog says.
    virtual bool AcceptsText(char const* text);

private:
    void Disarm();
    // Return: writes an accepted text and closes, or keeps a refused one before the user.
    void Commit();
    // Destroys the window; nothing without one or while it closes.
    void CloseNow();
    // Posts the close, guarded by the dialog's liveness, unless the window is still key.
    void CloseUnlessFocused();
    void LayOutContent(GUI::IWidget& content);

    Core::TCommand<CGUISysFineEditDialogBase> m_CloseWhenInactiveCommand{&CGUISysFineEditDialogBase::CloseUnlessFocused,
                                                                         this};
    Core::TCommand<CGUISysFineEditDialogBase> m_CloseCommand{&CGUISysFineEditDialogBase::CloseNow, this};
    Core::TCommand<CGUISysFineEditDialogBase> m_CommitCommand{&CGUISysFineEditDialogBase::Commit, this};
    // Armed while the window shows: the box's focus, its Return and the window's focus.
    std::vector<Core::CSubscription> m_Triggers;
    System::CLivenessToken m_Liveness;
    bool m_Closing = false;
};
}
