/*
 * Walks up a light widget's parents to find the part left showing, and converts its points to the
 * screen through its host widget.
 */
#include "Vela/GUI/LightWidgetGeometry.h"

#include "Vela/GUI/ILightWidget.h"
#include "Vela/GUI/MacOSX/OSXWidgetUtils.h"

namespace Vela::GUI
{
using Vela::Core::C2DPoint;
using Vela::Core::C2DRectangle;
using Vela::Core::C2DVector;

C2DRectangle GetLightWidgetVisibleRect(ILightWidget const& widget)
{
    C2DRectangle visible(widget.GetPosition(), widget.GetSize());
    for (ILightWidget const* ancestor = widget.GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent())
    {
        C2DPoint const position = ancestor->GetPosition();
        // Moves the rectangle into the ancestor's parent's coordinates before clipping: a 50x50
        // widget at (10, 10) in a 40x40 parent at (100, 0) becomes (110, 10) and is cut to 30x30.
        visible.Offset(C2DVector(position.GetX(), position.GetY()));
        visible = visible.Intersect({position, ancestor->GetSize()});
    }
    return visible;
}

void LightWidgetToScreen(ILightWidget const& widget, C2DPoint& point)
{
    IWidget* const host = widget.GetHostWidget();
    if (host == nullptr)
        return;
    C2DPoint const position = widget.GetPositionInWindow();
    point += C2DVector(position.GetX(), position.GetY());
    ConvertWidgetPointToScreen(*host, point);
}

C2DPoint GetLightWidgetScreenPosition(ILightWidget const& widget)
{
    C2DPoint position;
    LightWidgetToScreen(widget, position);
    return position;
}
}
