#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/DataModel/GUIWidgets/CParamMouseControlBase.h"
#include "Vela/DataModel/GUIWidgets/ParamFineEditDialogs.h"

#include <memory>

namespace Vela::DataModel::GUIWidgets
{
class CPushableWidgetState;

// The mouse side of knob-like widgets: a drag over the pixel range covers the whole position
// range (Shift for the control's fine mode), a click with the reset modifier or a right click
// resets to the default, the wheel steps, a double click opens the fine-edit dialog. Every
// event then goes on to the next handler. The widget owns it, with the widget's control and
// pushable state, which outlive it; it owns the last dialog it opened.
// Thread: GUI.
class CParamKnobMouseControl : public CParamMouseControlBase
{
public:
    // Vertical, over 60 pixels, reset with Option.
    CParamKnobMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget, CPushableWidgetState& pushableState,
                           Controls::IParamControl& control);
    ~CParamKnobMouseControl() override;

    void SetPixelRange(int pixels) { m_PixelRange = pixels; }
    double GetPixelRange() const { return m_PixelRange; }
    void SetHorizontal(bool horizontal) { m_Horizontal = horizontal; }
    bool IsHorizontal() const { return m_Horizontal; }
    // The dialog that the last double click opened; null without one.
    IParamFineEditDialog* GetFineEditDialog() const { return m_FineEditDialog.get(); }

    // Resets with the reset modifier; otherwise anchors a drag, begins a capture and pushes.
    void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
    // Ends the drag and its capture, releases.
    void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
    // Replaces the open dialog with a new one at the pointer.
    void OnLeftDoubleClick(GUI::IMouseEvent const& event) override;
    // Passed on as a move, dragging or not.
    void OnMouseDrag(GUI::IMouseEvent const& event) override;
    // One step per notch inside a capture of its own; fine mode ends with it.
    void OnMouseWheel(GUI::IMouseWheelEvent const& event) override;

protected:
    Controls::IParamControl& GetControl() const { return m_Control; }

private:
    GUI::ILightWidget& m_Widget;
    Controls::IParamControl& m_Control;
    CPushableWidgetState& m_PushableState;
    bool m_Dragging = false;
    bool m_FineAtAnchor = false;
    Core::C2DPoint m_AnchorPoint;
    Core::C2DPoint m_LastPoint;
    double m_AnchorPosition = 0.0;
    double m_PixelRange = 60.0;
    bool m_Horizontal = false;
    std::unique_ptr<IParamFineEditDialog> m_FineEditDialog;
};
}
