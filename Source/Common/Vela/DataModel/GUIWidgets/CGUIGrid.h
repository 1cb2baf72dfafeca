#pragma once

#include "Vela/DataModel/Controls/CParamViewerConfig.h"
#include "Vela/DataModel/GUIWidgets/CGridGraphics.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// The grid widget of skins: the lines of two parameter axes. It owns the two axis
// configurations and the drawer, which the skin builder configures; it ignores the mouse.
// Thread: GUI.
class CGUIGrid : public GUI::CLightWidget
{
public:
    // The descriptions, often placeholders until the builder binds the axes, must outlive the
    // widget or be replaced through the configurations first.
    CGUIGrid(Objects::IConstParamInfo const& xAxis, Objects::IConstParamInfo const& yAxis);
    ~CGUIGrid() override;

    Graphics::I2DGraphics* GetDrawer() override;
    Controls::CParamViewerConfig& GetXConfig() { return m_XConfig; }
    Controls::CParamViewerConfig& GetYConfig() { return m_YConfig; }
    CGridGraphics& GetGridGraphics() { return m_Graphics; }

private:
    Controls::CParamViewerConfig m_XConfig;
    Controls::CParamViewerConfig m_YConfig;
    CGridGraphics m_Graphics{m_XConfig, m_YConfig};
};
}
