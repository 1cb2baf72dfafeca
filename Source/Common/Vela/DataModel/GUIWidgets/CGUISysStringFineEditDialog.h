#pragma once

#include "Vela/DataModel/Controls/CBaseStringViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUISysFineEditDialogBase.h"
#include "Vela/DataModel/GUIWidgets/CGUISysStringEditBox.h"

namespace Vela::DataModel::GUIWidgets
{
// The panel in which a string object's text is typed, titled with the string's name; the
// editable text view opens it and owns it. The string is borrowed and must outlive the dialog.
// Thread: GUI.
class CGUISysStringFineEditDialog : public CGUISysFineEditDialogBase
{
public:
    explicit CGUISysStringFineEditDialog(Controls::CStringObject& string);
    // Closes an open window, which ends the gesture.
    ~CGUISysStringFineEditDialog() override;

    CGUISysStringEditBox& GetStringEditBox() { return m_EditBox; }

protected:
    GUI::Widgets::CTextEditBoxBase& GetEditBox() override { return m_EditBox; }
    Core::IEventProvider& GetEditBoxReturnEvent() override { return m_EditBox.GetReturnKeyEvent(); }
    Core::ICapture& GetEditedCapture() override { return m_String; }
    char const* GetEditedName() override;

private:
    CGUISysStringEditBox m_EditBox;
    Controls::CStringObject& m_String;
};
}
