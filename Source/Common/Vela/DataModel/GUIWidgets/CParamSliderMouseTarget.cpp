/*
 * Adds a jump to the knob's press: a press off the thumb, without the reset modifier, sets the
 * position under the pointer before the knob's handler runs. That handler then anchors its drag at
 * the position it reads from the control.
 */
#include "Vela/DataModel/GUIWidgets/CParamSliderMouseTarget.h"

#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/DataModel/GUIWidgets/CSkinParamLinearSliderGraphics.h"
#include "Vela/GUI/IMouseEvent.h"

#include <cstdint>

namespace Vela::DataModel::GUIWidgets
{
CParamSliderMouseTarget::CParamSliderMouseTarget(GUI::IMouseTarget* next, GUI::ILightWidget& widget,
                                                 CPushableWidgetState& pushableState, Controls::IParamControl& control,
                                                 CSkinParamLinearSliderGraphics& graphics)
    : CParamKnobMouseControl(next, widget, pushableState, control)
    , m_Graphics(graphics)
{
}

void CParamSliderMouseTarget::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
    Core::C2DPoint const point = event.GetPosition();
    Core::C2DPoint const thumb = m_Graphics.GetThumbPosition();
    Core::C2DPoint inThumb = point;
    // The thumb's drawer tests points in its own coordinates, so the thumb's place is subtracted
    // first.
    inThumb += Core::C2DVector(-thumb.GetX(), -thumb.GetY());
    if (!m_Graphics.GetThumbDrawer().HitTest(inThumb) && !IsResetClick(event))
    {
        // The drag that the knob's press anchors then starts from the new position, inside
        // this capture.
        GetControl().BeginCapture();
        GetControl().SetPosition(GetPositionAt(point));
    }
    CParamKnobMouseControl::OnLeftButtonDown(event);
}

double CParamSliderMouseTarget::GetPositionAt(Core::C2DPoint point) const
{
    CMultiBitmapLinearDrawer const& course = m_Graphics.GetCourseDrawer();
    Core::C2DPoint const origin = m_Graphics.GetCourseOrigin();
    bool const horizontal = course.IsHorizontal();
    std::int64_t const extent = horizontal ? course.GetSize().GetWidth() : course.GetSize().GetHeight();
    // The usable course is the extent without its margins: 120 pixels with margins of 10 and 10
    // leave 100.
    std::int64_t const length = extent - course.GetMarginBefore() - course.GetMarginAfter();
    if (length <= 0)
        return 0.0;
    // With that course at origin 5, x = 40 gives (40 - 10 - 5) / 100 = 0.25. A press inside a
    // margin gives a value below 0 or above 1.
    if (horizontal)
        return static_cast<double>(std::int64_t{point.GetX()} - course.GetMarginBefore() - origin.GetX()) /
               static_cast<double>(length);
    // Position 1 is at the top, so the margin after is the upper one: y = 40 gives 1 - 0.25 =
    // 0.75.
    return 1.0 - static_cast<double>(std::int64_t{point.GetY()} - course.GetMarginAfter() - origin.GetY()) /
                     static_cast<double>(length);
}
}
