#pragma once

#include "Vela/DataModel/Controls/CParamViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamMeterGraphics.h"
#include "Vela/DataModel/GUIWidgets/CInactiveWidgetState.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// A parameter shown read-only as the frame of a film strip that its position picks, from an
// active strip, or an inactive one while the widget is disabled: a needle, a VU meter, an
// animated indicator. Clicks go through it to what lies behind. The skin builder makes it,
// connects its viewer and sets its strips; the parameter must outlive it or be replaced
// through the viewer first.
// Thread: GUI.
class CGUIImageParamMeter : public GUI::CLightWidget
{
public:
    // Two frames per strip, transparent to the mouse.
    explicit CGUIImageParamMeter(Controls::CConstParamObject& param);
    ~CGUIImageParamMeter() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_Graphics; }

    Controls::CParamViewer& GetViewer() { return m_Viewer; }
    CInactiveWidgetState& GetInactiveState() { return m_InactiveState; }
    CGUIImageParamMeterGraphics& GetGraphics() { return m_Graphics; }

private:
    Controls::CParamViewer m_Viewer;
    CInactiveWidgetState m_InactiveState;
    CGUIImageParamMeterGraphics m_Graphics;
};
}
