#pragma once

#include "Vela/DataModel/Controls/CCurveViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUIRulerGraphics.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// What the x and y curve rulers share: the labels of one axis of a curve, read from a curve
// viewer of the ruler's own, so that its zoom and steps are the ruler's. It owns the viewer and
// the drawer; it ignores the mouse unless the skin asks for it, and has no mouse handling.
// Thread: GUI.
class CGUICurveRuler : public GUI::CLightWidget
{
public:
    ~CGUICurveRuler() override;

    Graphics::I2DGraphics* GetDrawer() override;
    Controls::CCurveViewer& GetCurveViewer() { return m_Viewer; }
    CGUIRulerGraphics& GetRulerGraphics() { return m_Graphics; }

protected:
    // The curve must outlive the widget or be replaced through the viewer first. The y axis
    // gets a vertical ruler, the x axis a horizontal one.
    CGUICurveRuler(Controls::CConstCurveObject& curve, bool yAxis);

private:
    Controls::CCurveViewer m_Viewer;
    CGUIRulerGraphics m_Graphics;
};
}
