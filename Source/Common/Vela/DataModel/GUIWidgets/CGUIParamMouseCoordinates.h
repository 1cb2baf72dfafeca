#pragma once

#include "Vela/DataModel/Controls/CParamControl.h"
#include "Vela/DataModel/GUIWidgets/CMouseCoordinatesMouseControl.h"
#include "Vela/GUI/CLightWidget.h"
#include "Vela/Graphics/C2DEmptyGraphics.h"

namespace Vela::DataModel::GUIWidgets
{
// The skin's mouse-coordinates area: an area that draws nothing and whose two parameters
// follow the pointer while it moves over it with no button held; no click is needed. The
// parameters must outlive it or be replaced through the controls first.
// Thread: GUI.
class CGUIParamMouseCoordinates : public GUI::CLightWidget
{
public:
    // 0 by 0 until sized.
    CGUIParamMouseCoordinates(Controls::CParamObject& x, Controls::CParamObject& y);
    ~CGUIParamMouseCoordinates() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_Graphics; }
    GUI::IMouseTarget& GetMouseTarget() override { return m_MouseControl; }

    Controls::CParamControl& GetXControl() { return m_XControl; }
    Controls::CParamControl& GetYControl() { return m_YControl; }

private:
    Controls::CParamControl m_XControl;
    Controls::CParamControl m_YControl;
    Graphics::C2DEmptyGraphics m_Graphics;
    CMouseCoordinatesMouseControl m_MouseControl;
};
}
