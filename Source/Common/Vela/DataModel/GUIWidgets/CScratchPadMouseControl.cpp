#include "Vela/DataModel/GUIWidgets/CScratchPadMouseControl.h"

#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/DataModel/GUIWidgets/ParamFineEditDialogs.h"
#include "Vela/DataModel/GUIWidgets/ParamKnobInput.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/GUI/IMouseEvent.h"
#include "Vela/GUI/IMouseWheelEvent.h"
#include "Vela/GUI/LightWidgetGeometry.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

namespace Vela::DataModel::GUIWidgets
{
namespace
{
// What one pixel of a drag is worth on the axis: 1 / its fine factor in a fine drag.
double DragScale(Controls::IParamControl const& control, bool fine)
{
    int const factor = control.GetFineModeFactor();
    return fine && factor > 0 ? 1.0 / factor : 1.0;
}
}

CScratchPadMouseControl::CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget,
                                                 Controls::IParamControl& x, Controls::IParamControl& y,
                                                 Controls::IParamControl& z)
    : CMouseTarget(next)
    , m_Widget(widget)
    , m_X(x)
    , m_Y(y)
    , m_Z(z)
{
}

CScratchPadMouseControl::~CScratchPadMouseControl() = default;

void CScratchPadMouseControl::SetDragFineMode(GUI::IMouseEvent const& event)
{
    bool const shift = event.IsModifierDown(GUI::OSXGUIUtils::kModifierShift);
    m_X.SetFineMode(shift);
    m_Y.SetFineMode(shift);
}

void CScratchPadMouseControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
    if (event.IsModifierDown(m_ResetModifierKey))
    {
        for (Controls::IParamControl* control : {&m_X, &m_Y, &m_Z})
            control->BeginCapture();
        for (Controls::IParamControl* control : {&m_X, &m_Y, &m_Z})
            control->ResetToDefault();
        for (Controls::IParamControl* control : {&m_X, &m_Y, &m_Z})
            control->EndCapture();
    }
    else
    {
        m_Dragging = true;
        m_XAnchor = m_X.GetPosition();
        m_YAnchor = m_Y.GetPosition();
        m_AnchorPoint = event.GetPosition();
        m_LastPoint = m_AnchorPoint;
        SetDragFineMode(event);
        m_LastFine = m_X.IsFineMode() || m_Y.IsFineMode();
        m_X.BeginCapture();
        m_Y.BeginCapture();
    }
    CMouseTarget::OnLeftButtonDown(event);
}

void CScratchPadMouseControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
    if (m_Dragging)
    {
        m_Dragging = false;
        m_X.EndCapture();
        m_Y.EndCapture();
    }
    SetDragFineMode(event);
    CMouseTarget::OnLeftButtonUp(event);
}

void CScratchPadMouseControl::OnLeftDoubleClick(GUI::IMouseEvent const& event)
{
    if (m_ZParamEnabled)
    {
        m_FineEditDialog.reset();
        Core::C2DPoint point = event.GetPosition();
        GUI::LightWidgetToScreen(m_Widget, point);
        m_FineEditDialog = OpenParamFineEditDialog(m_Z, m_Widget, point);
    }
    CMouseTarget::OnLeftDoubleClick(event);
}

void CScratchPadMouseControl::OnRightButtonDown(GUI::IMouseEvent const& event)
{
    for (Controls::IParamControl* control : {&m_X, &m_Y, &m_Z})
    {
        control->BeginCapture();
        control->ResetToDefault();
    }
    CMouseTarget::OnRightButtonDown(event);
}

void CScratchPadMouseControl::OnRightButtonUp(GUI::IMouseEvent const& event)
{
    for (Controls::IParamControl* control : {&m_X, &m_Y, &m_Z})
        control->EndCapture();
    CMouseTarget::OnRightButtonUp(event);
}

void CScratchPadMouseControl::OnMouseDrag(GUI::IMouseEvent const& event)
{
    if (m_Dragging)
    {
        SetDragFineMode(event);
        bool const fine = m_X.IsFineMode() || m_Y.IsFineMode();
        // Shift pressed or released mid-drag goes on from where the values are, at the new rate.
        if (fine != m_LastFine)
        {
            m_AnchorPoint = m_LastPoint;
            m_XAnchor = m_X.GetPosition();
            m_YAnchor = m_Y.GetPosition();
        }
        Core::C2DPoint const point = event.GetPosition();
        if (m_XPixelRange != 0.0)
            m_X.SetPosition(m_XAnchor + (point.GetX() - m_AnchorPoint.GetX()) * DragScale(m_X, fine) / m_XPixelRange);
        if (m_YPixelRange != 0.0)
            m_Y.SetPosition(m_YAnchor + (m_AnchorPoint.GetY() - point.GetY()) * DragScale(m_Y, fine) / m_YPixelRange);
        m_LastPoint = point;
        m_LastFine = fine;
    }
    CMouseTarget::OnMouseDrag(event);
}

void CScratchPadMouseControl::OnMouseWheel(GUI::IMouseWheelEvent const& event)
{
    m_Z.BeginCapture();
    m_Z.SetFineMode(event.IsModifierDown(GUI::OSXGUIUtils::kModifierShift));
    // One position of a one-position axis moves nothing (no 0 / 0).
    double const increment = GetParamKnobIncrement(m_Z, event.GetWheelDelta(), m_ZPixelRange);
    m_Z.SetPosition(m_Z.GetPosition() + increment);
    m_Z.SetFineMode(false);
    m_Z.EndCapture();
    CMouseTarget::OnMouseWheel(event);
}
}
