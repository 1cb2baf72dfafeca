#pragma once

#include "Vela/DataModel/Controls/CParamControl.h"
#include "Vela/DataModel/GUIWidgets/CGUIXYZoomSelectorGraphics.h"
#include "Vela/DataModel/GUIWidgets/CGUIXYZoomSelectorMouseControl.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// The skin's XY zoom selector: a pad standing for the current view of its x and y coordinate
// controls (their zoom and offset), on which the user drags a rectangle to zoom that view into
// it. It reports the pointer's place through the x and y coordinate parameters and writes the
// x and y zooms and offsets when a selection ends. The builder makes it on a placeholder and
// binds the six parameters afterwards; they must outlive it or be replaced through the
// controls first.
// Thread: GUI.
class CGUIXYZoomSelector : public GUI::CLightWidget
{
public:
    CGUIXYZoomSelector(Controls::CParamObject& x, Controls::CParamObject& y, Controls::CParamObject& xZoom,
                       Controls::CParamObject& yZoom, Controls::CParamObject& xOffset, Controls::CParamObject& yOffset);
    ~CGUIXYZoomSelector() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_Graphics; }
    GUI::IMouseTarget& GetMouseTarget() override { return m_MouseControl; }

    Controls::CParamControl& GetXControl() { return m_XControl; }
    Controls::CParamControl& GetYControl() { return m_YControl; }
    Controls::CParamControl& GetXZoomControl() { return m_XZoomControl; }
    Controls::CParamControl& GetYZoomControl() { return m_YZoomControl; }
    Controls::CParamControl& GetXOffsetControl() { return m_XOffsetControl; }
    Controls::CParamControl& GetYOffsetControl() { return m_YOffsetControl; }
    CGUIXYZoomSelectorGraphics& GetGraphics() { return m_Graphics; }
    CGUIXYZoomSelectorMouseControl& GetMouseControl() { return m_MouseControl; }

private:
    Controls::CParamControl m_XControl;
    Controls::CParamControl m_YControl;
    Controls::CParamControl m_XZoomControl;
    Controls::CParamControl m_YZoomControl;
    Controls::CParamControl m_XOffsetControl;
    Controls::CParamControl m_YOffsetControl;
    CGUIXYZoomSelectorGraphics m_Graphics;
    CGUIXYZoomSelectorMouseControl m_MouseControl;
};
}
