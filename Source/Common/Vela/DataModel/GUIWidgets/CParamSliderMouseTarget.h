#pragma once

#include "Vela/DataModel/GUIWidgets/CParamKnobMouseControl.h"

namespace Vela::DataModel::GUIWidgets
{
class CSkinParamLinearSliderGraphics;

// The mouse side of the linear slider: a press on the course away from the thumb first jumps
// the parameter to the pressed place and then drags from there in the same capture; a press
// on the thumb, or with the reset modifier, is the knob's. Everything else is the knob's,
// dragging along the slider's orientation. The slider owns it, with the graphics.
// Thread: GUI.
class CParamSliderMouseTarget : public CParamKnobMouseControl
{
public:
    CParamSliderMouseTarget(GUI::IMouseTarget* next, GUI::ILightWidget& widget, CPushableWidgetState& pushableState,
                            Controls::IParamControl& control, CSkinParamLinearSliderGraphics& graphics);

    void OnLeftButtonDown(GUI::IMouseEvent const& event) override;

private:
    // The position under the point along the course, from the margin before to the margin
    // after; 0 when the margins leave no course.
    double GetPositionAt(Core::C2DPoint point) const;

    CSkinParamLinearSliderGraphics& m_Graphics;
};
}
