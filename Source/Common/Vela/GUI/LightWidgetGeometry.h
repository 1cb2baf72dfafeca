#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/C2DRectangle.h"

// Where a light widget lies in its host and on the screen.
// Thread: GUI.
namespace Vela::GUI
{
class ILightWidget;

// The part of the widget that its ancestors let show, in the coordinates of the host.
Vela::Core::C2DRectangle GetLightWidgetVisibleRect(ILightWidget const& widget);
// A point of the widget to screen coordinates, in place; unchanged without a host.
void LightWidgetToScreen(ILightWidget const& widget, Vela::Core::C2DPoint& point);
// The widget's origin on the screen; (0, 0) without a host.
Vela::Core::C2DPoint GetLightWidgetScreenPosition(ILightWidget const& widget);
}
