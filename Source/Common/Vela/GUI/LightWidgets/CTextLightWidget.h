#pragma once

#include "Vela/DataModel/CCaptureText.h"
#include "Vela/GUI/CLightWidget.h"
#include "Vela/Graphics/CTextDrawer.h"

namespace Vela::GUI::LightWidgets
{
// A light widget that shows a text label in the system's text colours: the skin's TEXT
// elements and dialogs' static texts. The label changes through the text's SetValue; the
// drawer follows it, redraws and resizes. Fonts, formats and shortening are set on the drawer.
// Thread: GUI.
class CTextLightWidget : public CLightWidget
{
public:
    // The empty label in the system text colour over the system text background, which is
    // filled unless transparent.
    explicit CTextLightWidget(bool transparent);
    ~CTextLightWidget() override;

    Vela::Graphics::I2DGraphics* GetDrawer() override { return &m_TextDrawer; }
    Vela::DataModel::CCaptureText& GetText() { return m_Text; }
    Vela::Graphics::CTextDrawer& GetTextDrawer() { return m_TextDrawer; }

private:
    // The drawer follows the text: declared after it, destroyed before it.
    Vela::DataModel::CCaptureText m_Text{""};
    Vela::Graphics::CTextDrawer m_TextDrawer{m_Text};
};
}
