#pragma once

#include "Vela/DataModel/Controls/CParamViewerConfig.h"
#include "Vela/DataModel/GUIWidgets/CColorScaleGraphics.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// The colour scale widget of skins: a bar showing a low-to-high colour range along the positions
// of a parameter axis. It owns the axis configuration and the drawer; the skin builder
// configures both and the widget ignores the mouse.
// Thread: GUI.
class CGUIColorScaleViewer : public GUI::CLightWidget
{
public:
    // The description, often a placeholder until the builder binds the axis, must outlive the
    // widget or be replaced through the configuration first.
    explicit CGUIColorScaleViewer(Objects::IConstParamInfo const& paramInfo);
    ~CGUIColorScaleViewer() override;

    Graphics::I2DGraphics* GetDrawer() override;
    Controls::CParamViewerConfig& GetViewerConfig() { return m_Config; }
    CColorScaleGraphics& GetColorScaleGraphics() { return m_Drawer; }

private:
    Controls::CParamViewerConfig m_Config;
    CColorScaleGraphics m_Drawer{m_Config};
};
}
