#pragma once

#include "Vela/DataModel/Controls/CParamViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamLinearMeterGraphics.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// A parameter shown read-only as a bar: the slider's course and thumb without any input, an
// inactive look while disabled. Clicks go through it to what lies behind. The skin builder
// makes it, connects its viewer and sets its images; the parameter must outlive it or be
// replaced through the viewer first.
// Thread: GUI.
class CGUIImageParamLinearMeter : public GUI::CLightWidget
{
public:
    // Vertical, transparent to the mouse.
    explicit CGUIImageParamLinearMeter(Controls::CConstParamObject& param);
    ~CGUIImageParamLinearMeter() override;

    Graphics::I2DGraphics* GetDrawer() override { return &m_Graphics; }

    Controls::CParamViewer& GetViewer() { return m_Viewer; }
    CGUIImageParamLinearMeterGraphics& GetGraphics() { return m_Graphics; }

private:
    Controls::CParamViewer m_Viewer;
    CGUIImageParamLinearMeterGraphics m_Graphics;
};
}
