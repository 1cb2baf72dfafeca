#pragma once

#include "Vela/DataModel/Controls/CCurveViewer.h"
#include "Vela/DataModel/GUIWidgets/CCurveGraphics.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// The curve graph widget of skins: one curve of the model drawn over its two axes. It owns
// the curve viewer and the drawer, which the skin builder configures; it ignores the mouse.
// Thread: GUI.
class CGUICurveViewer : public GUI::CLightWidget
{
public:
    // The curve must outlive the widget or be replaced through the viewer first.
    explicit CGUICurveViewer(Controls::CConstCurveObject& curve);
    ~CGUICurveViewer() override;

    Graphics::I2DGraphics* GetDrawer() override;
    Controls::CCurveViewer& GetCurveViewer() { return m_Viewer; }
    CCurveGraphics& GetCurveGraphics() { return m_Graphics; }

private:
    Controls::CCurveViewer m_Viewer;
    CCurveGraphics m_Graphics{m_Viewer};
};
}
