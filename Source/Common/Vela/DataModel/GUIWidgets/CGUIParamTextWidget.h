#pragma once

#include "Vela/DataModel/Controls/CParamTextViewer.h"
#include "Vela/GUI/CLightWidget.h"
#include "Vela/Graphics/CTextDrawer.h"

namespace Vela::DataModel::GUIWidgets
{
// The skin's parameter label: the parameter's formatted text, sized to it, in the system text
// colours. Clicks go through it to whatever lies below. The skin builder makes it on a
// placeholder parameter and binds the viewer to the model's parameter; the parameter must
// outlive the widget or be replaced through the viewer first.
// Thread: GUI.
class CGUIParamTextWidget : public GUI::CLightWidget
{
public:
    explicit CGUIParamTextWidget(Controls::CConstParamObject& param);
    ~CGUIParamTextWidget() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_TextDrawer; }

    // The parameter's connection point and its text format.
    Controls::CParamTextViewer& GetTextViewer() { return m_TextViewer; }
    // For the font, format, colours and shortening.
    Graphics::CTextDrawer& GetTextDrawer() { return m_TextDrawer; }

private:
    Controls::CParamTextViewer m_TextViewer;
    Graphics::CTextDrawer m_TextDrawer{m_TextViewer};
};
}
