/*
 * Turns mouse input into positions of three parameter controls. A press records an anchor, made of
 * the pointer position and the X and Y positions, and opens both captures. Each drag event
 * computes its positions from that anchor instead of adding to the last result, and a change of
 * fine mode moves the anchor. The release closes the captures, while a wheel event is a complete
 * edit of Z on its own.
 */
#include "Vela/DataModel/GUIWidgets/CScratchPadMouseControl.h"

#include "Vela/DataModel/Controls/IParamViewer.h"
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
    // A factor of 10 makes a fine pixel worth 0.1; a factor of 0 or less leaves it at 1, which
    // also avoids a division by zero.
    return fine && factor > 0 ? 1.0 / factor : 1.0;
}
}

CScratchPadMouseControl::CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget,
                                                 Controls::IParamControl& x, Controls::IParamControl& y,
                                                 Controls::IParamControl& z)
    : CParamMouseControlBase(next, {&x, &y, &z})
    , CScratchPadAxes(widget, x, y, z)
{
}

CScratchPadMouseControl::~CScratchPadMouseControl() = default;

// Leaves Z alone, because the wheel sets and clears Z's fine mode itself.
void CScratchPadMouseControl::SetDragFineMode(GUI::IMouseEvent const& event)
{
    bool const shift = event.IsModifierDown(GUI::OSXGUIUtils::kModifierShift);
    m_X.SetFineMode(shift);
    m_Y.SetFineMode(shift);
}

void CScratchPadMouseControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
    // A reset click does not start a drag, so the branch that sets m_Dragging and opens the
    // captures is skipped.
    if (IsResetClick(event))
        ResetAsOneEdit();
    else
    {
        m_Dragging = true;
        m_XAnchor = m_X.GetPosition();
        m_YAnchor = m_Y.GetPosition();
        m_AnchorPoint = event.GetPosition();
        m_LastPoint = m_AnchorPoint;
        SetDragFineMode(event);
        // Taken after SetDragFineMode, so a press with Shift already down does not look like a
        // mode change to the first drag event. One fine axis is enough to count as fine.
        m_LastFine = m_X.IsFineMode() || m_Y.IsFineMode();
        m_X.BeginCapture();
        m_Y.BeginCapture();
    }
    CMouseTarget::OnLeftButtonDown(event);
}

void CScratchPadMouseControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
    // Ends only captures that a press opened here; a release without a drag has none to close.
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
    Core::C2DPoint point = event.GetPosition();
    // The event's point is relative to the widget and the dialog wants screen coordinates, so a
    // local copy is converted.
    GUI::LightWidgetToScreen(m_Widget, point);
    OpenZFineEditDialog(point);
    CMouseTarget::OnLeftDoubleClick(event);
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
            // Anchors at the previous event's point, not the current one, so the travel since then
            // still counts, at the new rate.
            m_AnchorPoint = m_LastPoint;
            m_XAnchor = m_X.GetPosition();
            m_YAnchor = m_Y.GetPosition();
        }
        Core::C2DPoint const point = event.GetPosition();
        double const xRange = GetXPixelRange();
        double const yRange = GetYPixelRange();
        // With an anchor of 0.5 and a range of 40, a drag of 10 pixels to the right gives 0.5 + 10
        // / 40 = 0.75, or 0.525 in a fine drag with a factor of 10. A range of 0 leaves the axis
        // where it is.
        if (xRange != 0.0)
            m_X.SetPosition(m_XAnchor + (point.GetX() - m_AnchorPoint.GetX()) * DragScale(m_X, fine) / xRange);
        // The difference is taken the other way round from X: a pointer moving up from 100 to 90
        // yields +10 and raises Y.
        if (yRange != 0.0)
            m_Y.SetPosition(m_YAnchor + (m_AnchorPoint.GetY() - point.GetY()) * DragScale(m_Y, fine) / yRange);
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
    double const increment = GetParamKnobIncrement(m_Z, event.GetWheelDelta(), GetZPixelRange());
    m_Z.SetPosition(m_Z.GetPosition() + increment);
    // Cleared here because the release of a drag sets the mode of X and Y only and would leave Z
    // fine.
    m_Z.SetFineMode(false);
    m_Z.EndCapture();
    CMouseTarget::OnMouseWheel(event);
}
}
