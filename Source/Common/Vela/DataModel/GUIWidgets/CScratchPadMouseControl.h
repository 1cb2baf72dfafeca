#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/DataModel/GUIWidgets/CParamMouseControlBase.h"
#include "Vela/DataModel/GUIWidgets/CScratchPadAxes.h"

namespace Vela::DataModel::GUIWidgets
{
// The mouse side of the scratch pad and the joystick: a left drag moves X with the horizontal
// travel and Y with the vertical one (up increases Y), each over its pixel range and from the
// values at the press; Shift slows both by their controls' fine factor, re-anchoring so that
// nothing jumps. The wheel moves Z, a double click opens Z's fine-edit dialog, a click with
// the reset modifier or a right click resets all three. Every event then goes on to the next
// handler. The widget owns it, with the three controls, which outlive it; it owns the last
// dialog it opened.
// Thread: GUI.
class CScratchPadMouseControl : public CParamMouseControlBase, public CScratchPadAxes
{
public:
    // Pixel ranges of 40, Z editing on, reset with Option.
    CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget, Controls::IParamControl& x,
                            Controls::IParamControl& y, Controls::IParamControl& z);
    ~CScratchPadMouseControl() override;

    // Resets X, Y and Z in one capture with the reset modifier; otherwise anchors a drag and
    // begins the capture of X and Y.
    void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
    // Ends the drag and its captures.
    void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
    void OnLeftDoubleClick(GUI::IMouseEvent const& event) override;
    void OnMouseDrag(GUI::IMouseEvent const& event) override;
    // Steps Z inside a capture of its own; fine mode ends with it.
    void OnMouseWheel(GUI::IMouseWheelEvent const& event) override;

private:
    void SetDragFineMode(GUI::IMouseEvent const& event);

    bool m_Dragging = false;
    bool m_LastFine = false;
    Core::C2DPoint m_AnchorPoint;
    Core::C2DPoint m_LastPoint;
    double m_XAnchor = 0.0;
    double m_YAnchor = 0.0;
};
}
