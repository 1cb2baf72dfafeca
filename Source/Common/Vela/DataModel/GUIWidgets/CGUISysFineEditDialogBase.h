#pragma once

#include "Vela/Core/ICapture.h"
#include "Vela/Core/IEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/CCaptureText.h"
#include "Vela/GUI/CCustomWidget.h"
#include "Vela/GUI/CWidgetEventsTarget.h"
#include "Vela/GUI/MacOSX/CWindow.h"
#include "Vela/GUI/MacOSX/Widgets/CTextEditBoxBase.h"
#include "Vela/Graphics/CTextDrawer.h"

#include <vector>

namespace Vela::DataModel::GUIWidgets
{
// The small titled utility panel of the fine-edit dialogs: one edit box, focused with its text
// selected, in a window that closes on Escape, on Return in the box, at once when the box
// loses the keys, and shortly after another window becomes key. The whole time the window is
// open counts as one edit gesture of the object edited. Only Return writes the typed text,
// and only a text that the dialog accepts; a refused text stays in the box, selected, a line
// under the box says why, and the window stays open. Every other way of closing leaves the
// object as it was. The derived dialog owns the edit box and names the object; its destructor
// calls Release while the box still exists. The opener owns the dialog, which stays alive
// windowless after closing until the opener deletes it.
// Thread: GUI.
class CGUISysFineEditDialogBase : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    // The window's creation: begins the gesture, titles the window, lays the edit box out and
    // arms the close triggers. False without a content widget, and the window goes again.
    bool OnQuery(GUI::IEvent const& event) override;
    // The window's end: ends the gesture.
    void OnNotify(GUI::IEvent const& event) override;
    // The top-left corner at the point, or nearer when the window would reach past the
    // screen's edge there: a panel opened at a knob near the edge lies wholly on the screen.
    bool SetPosition(Core::C2DPoint const& position) override;
    // The words under the box on the last refusal; empty before one.
    char const* GetRefusalText() const { return m_RefusalLine.GetLine(); }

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
    // Null when Return may write the text, else why not, in a few words for the panel; every
    // text is accepted unless the dialog says.
    virtual char const* GetRefusal(char const* text);

private:
    // The line under the box that tells why Return refused the text: dark red on the panel,
    // absent until the first refusal.
    class CRefusalLine : public GUI::CCustomWidget
    {
    public:
        CRefusalLine();
        Graphics::I2DGraphics* GetGraphics() const override { return &m_Drawer; }
        // Shows the text, sized to it.
        void SetLine(char const* text);
        char const* GetLine() const { return m_Text.GetValue(); }

    private:
        DataModel::CCaptureText m_Text;
        mutable Graphics::CTextDrawer m_Drawer{m_Text};
    };

    // Disarms the close triggers and drops a close not yet run.
    void Disarm();
    // Return: writes an accepted text and closes, or keeps a refused one before the user and
    // says why.
    void Commit();
    // Destroys the window; nothing without one or while it closes.
    void CloseNow();
    // Unless the window is still key, closes it at the run loop's next timers: the window's
    // focus change has ended then, and its gesture's end (an undo step, which takes the engine's
    // state lock) runs under no view's posted-call lock (Source/LOCKS.md).
    void CloseUnlessFocused();
    // The box, with the refusal's line under it once there is one; the window fits them.
    void LayOutContent(GUI::IWidget& content);

    Core::TCommand<CGUISysFineEditDialogBase> m_CloseWhenInactiveCommand{&CGUISysFineEditDialogBase::CloseUnlessFocused,
                                                                         this};
    Core::TCommand<CGUISysFineEditDialogBase> m_CloseCommand{&CGUISysFineEditDialogBase::CloseNow, this};
    // The close that CloseUnlessFocused leaves to a one-shot timer of the window's.
    Core::TCommand<CGUISysFineEditDialogBase> m_DeferredCloseCommand{&CGUISysFineEditDialogBase::CloseNow, this};
    Core::TCommand<CGUISysFineEditDialogBase> m_CommitCommand{&CGUISysFineEditDialogBase::Commit, this};
    // Armed while the window shows: the box's focus, its Return and the window's focus.
    std::vector<Core::CSubscription> m_Triggers;
    CRefusalLine m_RefusalLine;
    bool m_Closing = false;
};
}
