/*
 * Turns drags, wheel notches and double clicks into edits of one parameter control. A press stores
 * an anchor point and the position there, and each drag event computes the new position from that
 * anchor instead of adding to the last one. The capture begun by the press lasts until the
 * release, while a wheel notch begins and ends its own. Each edit sets fine mode from Shift first,
 * because the scale is read back from the control.
 */
#include "Vela/DataModel/GUIWidgets/CParamKnobMouseControl.h"

#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/DataModel/GUIWidgets/ParamFineEditDialogs.h"
#include "Vela/DataModel/GUIWidgets/ParamKnobInput.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/GUI/IMouseEvent.h"
#include "Vela/GUI/IMouseWheelEvent.h"
#include "Vela/GUI/LightWidgetGeometry.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

namespace Vela::DataModel::GUIWidgets
{
CParamKnobMouseControl::CParamKnobMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget,
                                               CPushableWidgetState& pushableState, Controls::IParamControl& control)
    : CParamMouseControlBase(next, {&control})
    , m_Widget(widget)
    , m_Control(control)
    , m_PushableState(pushableState)
{
}

CParamKnobMouseControl::~CParamKnobMouseControl() = default;

void CParamKnobMouseControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
    m_Control.SetFineMode(event.IsModifierDown(GUI::OSXGUIUtils::kModifierShift));
    if (IsResetClick(event))
        ResetAsOneEdit();
    else
    {
        m_Dragging = true;
        m_AnchorPosition = m_Control.GetPosition();
        m_AnchorPoint = event.GetPosition();
        m_LastPoint = m_AnchorPoint;
        m_FineAtAnchor = m_Control.IsFineMode();
        m_Control.BeginCapture();
        m_PushableState.SetPushed(true);
    }
    CMouseTarget::OnLeftButtonDown(event);
}

void CParamKnobMouseControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
    m_Control.SetFineMode(event.IsModifierDown(GUI::OSXGUIUtils::kModifierShift));
    m_Dragging = false;
    // Also reached after a reset click, for which the press here neither anchored a drag nor
    // pushed the widget.
    m_Control.EndCapture();
    m_PushableState.SetPushed(false);
    CMouseTarget::OnLeftButtonUp(event);
}

void CParamKnobMouseControl::OnLeftDoubleClick(GUI::IMouseEvent const& event)
{
    m_FineEditDialog.reset();
    Core::C2DPoint point = event.GetPosition();
    // Converts the point in place from widget to screen coordinates, which the dialog is opened
    // at.
    GUI::LightWidgetToScreen(m_Widget, point);
    m_FineEditDialog = OpenParamFineEditDialog(m_Control, m_Widget, point);
    CMouseTarget::OnLeftDoubleClick(event);
}

void CParamKnobMouseControl::OnMouseDrag(GUI::IMouseEvent const& event)
{
    if (m_Dragging)
    {
        m_Control.SetFineMode(event.IsModifierDown(GUI::OSXGUIUtils::kModifierShift));
        bool const fine = m_Control.IsFineMode();
        // Shift pressed or released mid-drag goes on from where the knob is, at the new rate.
        if (fine != m_FineAtAnchor)
        {
            // Without a new anchor the whole drag so far would be rescaled and the knob would
            // jump. The last point is taken, not the current one, so the movement since then
            // already counts at the new rate.
            m_AnchorPoint = m_LastPoint;
            m_AnchorPosition = m_Control.GetPosition();
        }
        Core::C2DPoint const point = event.GetPosition();
        // Y grows downwards, so the vertical difference is taken the other way round to make
        // upwards positive. With a range of 60 and a scale of 1, 15 pixels up add 0.25 to the
        // anchor position.
        int const delta = m_Horizontal ? point.GetX() - m_AnchorPoint.GetX() : m_AnchorPoint.GetY() - point.GetY();
        if (m_PixelRange != 0.0)
            m_Control.SetPosition(m_AnchorPosition + GetFineModeScale(m_Control) * delta / m_PixelRange);
        m_LastPoint = point;
        m_FineAtAnchor = fine;
    }
    CMouseTarget::OnMouseMove(event);
}

void CParamKnobMouseControl::OnMouseWheel(GUI::IMouseWheelEvent const& event)
{
    m_Control.SetFineMode(event.IsModifierDown(GUI::OSXGUIUtils::kModifierShift));
    double const increment = GetParamKnobIncrement(m_Control, event.GetWheelDelta(), m_PixelRange);
    m_Control.BeginCapture();
    m_Control.SetPosition(m_Control.GetPosition() + increment);
    m_Control.EndCapture();
    m_Control.SetFineMode(false);
    CMouseTarget::OnMouseWheel(event);
}
}
