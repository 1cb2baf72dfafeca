#pragma once

#include "Vela/DataModel/Controls/CStringViewer.h"
#include "Vela/GUI/CLightWidget.h"
#include "Vela/Graphics/CTextDrawer.h"

namespace Vela::DataModel::GUIWidgets
{
// The skin's read-only text view of a string object: it draws the string's text and follows
// its changes; it does nothing with the mouse or the keyboard. The skin builder makes it on a
// placeholder string and binds the viewer to the model's string, which must outlive the widget
// or be replaced through the viewer first.
// Thread: GUI.
class CGUIStringViewer : public GUI::CLightWidget
{
public:
    // The drawer's own colours and format until the skin sets them.
    CGUIStringViewer(Controls::CConstStringObject& string, bool transparent);
    ~CGUIStringViewer() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_TextDrawer; }

    // The string's connection point.
    Controls::CStringViewer& GetStringViewer() { return m_StringViewer; }
    // For the font, format, colours and shortening.
    Graphics::CTextDrawer& GetTextDrawer() { return m_TextDrawer; }

private:
    Controls::CStringViewer m_StringViewer;
    Graphics::CTextDrawer m_TextDrawer{m_StringViewer};
};
}
