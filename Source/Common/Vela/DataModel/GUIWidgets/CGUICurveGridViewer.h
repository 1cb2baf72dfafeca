#pragma once

#include "Vela/DataModel/Controls/CCurveViewer.h"
#include "Vela/DataModel/GUIWidgets/CGridGraphics.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// The grid behind a curve graph: the lines of the curve's two axes, following their options
// (not the curve's value) through a curve viewer of its own. It owns the viewer and the
// drawer, which the skin builder configures; it ignores the mouse.
// Thread: GUI.
class CGUICurveGridViewer : public GUI::CLightWidget
{
public:
    // The curve must outlive the widget or be replaced through the viewer first.
    explicit CGUICurveGridViewer(Controls::CConstCurveObject& curve);
    ~CGUICurveGridViewer() override;

    Graphics::I2DGraphics* GetDrawer() override;
    Controls::CCurveViewer& GetCurveViewer() { return m_Viewer; }
    CGridGraphics& GetGridGraphics() { return m_Graphics; }

private:
    Controls::CCurveViewer m_Viewer;
    CGridGraphics m_Graphics{m_Viewer.GetXAxisConfig(), m_Viewer.GetYAxisConfig()};
};
}
