#pragma once

#include "Vela/DataModel/Controls/CCurveViewer.h"
#include "Vela/DataModel/GUIWidgets/CXYCurvesGraphics.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// The XY curves widget of skins: two curves of the model plotted against each other. It owns
// a curve viewer per curve and the drawer, which the skin builder configures; it ignores the
// mouse.
// Thread: GUI.
class CXYCurvesViewer : public GUI::CLightWidget
{
public:
    // The curves must outlive the widget or be replaced through the viewers first.
    CXYCurvesViewer(Controls::CConstCurveObject& xCurve, Controls::CConstCurveObject& yCurve);
    ~CXYCurvesViewer() override;

    Graphics::I2DGraphics* GetDrawer() override;
    Controls::CCurveViewer& GetXCurveViewer() { return m_XViewer; }
    Controls::CCurveViewer& GetYCurveViewer() { return m_YViewer; }
    CXYCurvesGraphics& GetGraphics() { return m_Graphics; }

private:
    Controls::CCurveViewer m_XViewer;
    Controls::CCurveViewer m_YViewer;
    CXYCurvesGraphics m_Graphics{m_XViewer, m_YViewer};
};
}
