#pragma once

#include "Vela/DataModel/Controls/CStringControl.h"
#include "Vela/DataModel/GUIWidgets/CGUISysStringFineEditDialog.h"
#include "Vela/GUI/CLightWidget.h"
#include "Vela/GUI/CMouseTarget.h"
#include "Vela/Graphics/CTextDrawer.h"

#include <memory>

namespace Vela::DataModel::GUIWidgets
{
// The skin's editable text view of a string object: it draws the string's text; a left click
// opens the string's fine-edit dialog where the button was released, and a right press resets
// the string to its default text in one edit gesture. It keeps the last dialog it opened
// until the next click or its own end. The skin builder makes it on a placeholder string and
// binds the control to the model's string, which must outlive the widget or be replaced first.
// Thread: GUI.
class CGUIStringEditableViewer : public GUI::CLightWidget
{
public:
    // The drawer's own colours and format until the skin sets them; sensitive to the mouse.
    CGUIStringEditableViewer(Controls::CStringObject& string, bool transparent);
    ~CGUIStringEditableViewer() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_TextDrawer; }
    GUI::IMouseTarget& GetMouseTarget() override { return m_MouseEvents; }

    // The string's connection point; what the dialog writes goes through it.
    Controls::CStringControl& GetStringControl() { return m_StringControl; }
    // For the font, format, colours and shortening.
    Graphics::CTextDrawer& GetTextDrawer() { return m_TextDrawer; }
    // The dialog that the last click opened; null before the first.
    CGUISysStringFineEditDialog* GetEditor() const { return m_MouseEvents.GetEditor(); }

private:
    // Handles its two events, then passes the others on to the light widget's own target.
    class CMouseEvents : public GUI::CMouseTarget
    {
    public:
        CMouseEvents(GUI::IMouseTarget* next, CGUIStringEditableViewer& owner);

        // Sent when the left button pressed on the widget is released, wherever: opens the
        // dialog at that point. A double click's first click opened it, so the double click
        // itself opens nothing.
        void OnLeftClick(GUI::IMouseEvent const& event) override;
        // Resets the string; the press goes no further.
        void OnRightButtonDown(GUI::IMouseEvent const& event) override;

        CGUISysStringFineEditDialog* GetEditor() const { return m_Editor.get(); }

    private:
        void OpenEditor(Core::C2DPoint point);

        CGUIStringEditableViewer& m_Owner;
        std::unique_ptr<CGUISysStringFineEditDialog> m_Editor;
    };

    Controls::CStringControl m_StringControl;
    Graphics::CTextDrawer m_TextDrawer{m_StringControl};
    CMouseEvents m_MouseEvents{&CLightWidget::GetMouseTarget(), *this};
};
}
