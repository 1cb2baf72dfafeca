/*
 * Connects the drawable once the ownership member holds it, and disconnects it before that member
 * can delete it.
 */
#include "Vela/GUI/LightWidgets/CGraphicsLightWidget.h"

#include <cassert>

namespace Vela::GUI::LightWidgets
{
CGraphicsLightWidget::CGraphicsLightWidget(Vela::Graphics::I2DGraphics* drawable, bool owned)
    : m_Drawable(drawable, owned)
{
    assert(drawable != nullptr && "a graphics light widget needs a drawable");
    ConnectDrawer();
}

CGraphicsLightWidget::~CGraphicsLightWidget()
{
    DisconnectDrawer();
}
}
