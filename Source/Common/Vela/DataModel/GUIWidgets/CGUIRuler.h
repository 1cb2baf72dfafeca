#pragma once

#include "Vela/DataModel/Controls/CParamViewerConfig.h"
#include "Vela/DataModel/GUIWidgets/CGUIRulerGraphics.h"
#include "Vela/GUI/CLightWidget.h"

namespace Vela::DataModel::GUIWidgets
{
// The ruler widget of skins: the labels of one parameter axis. It owns the axis configuration
// and the drawer, which the skin builder configures; it ignores the mouse.
// Thread: GUI.
class CGUIRuler : public GUI::CLightWidget
{
public:
    // The description, often a placeholder until the builder binds the axis, must outlive the
    // widget or be replaced through the configuration first.
    explicit CGUIRuler(Objects::IConstParamInfo const& axis);
    ~CGUIRuler() override;

    Graphics::I2DGraphics* GetDrawer() override;
    Controls::CParamViewerConfig& GetViewerConfig() { return m_Config; }
    CGUIRulerGraphics& GetRulerGraphics() { return m_Graphics; }

private:
    Controls::CParamViewerConfig m_Config;
    CGUIRulerGraphics m_Graphics{m_Config};
};
}
