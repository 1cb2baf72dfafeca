/*
 * Keeps the image drawer connected from construction until the destructor body runs.
 */
#include "Vela/GUI/LightWidgets/CBitmapLightWidget.h"

namespace Vela::GUI::LightWidgets
{
CBitmapLightWidget::CBitmapLightWidget()
{
    ConnectDrawer();
}

CBitmapLightWidget::~CBitmapLightWidget()
{
    DisconnectDrawer();
}
}
