#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/DataModel/GUIWidgets/CMouseCoordinatesMouseControl.h"

namespace Vela::DataModel::GUIWidgets
{
class CGUIXYZoomSelector;

// The zoom selector's mouse: the pointer's place goes to the x and y coordinate parameters
// (during a drag too); a left drag selects a rectangle, and its release zooms the view of the
// coordinate controls into it through the four zoom and offset parameters, captured from the
// press to the release. A left click with the reset modifier, or a right click, restores the
// defaults of the four. The selector owns it and outlives it.
// Thread: GUI.
class CGUIXYZoomSelectorMouseControl : public CMouseCoordinatesMouseControl
{
public:
    // Reset with Option.
    CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* next, CGUIXYZoomSelector& widget);
    ~CGUIXYZoomSelectorMouseControl() override;

    // A modifier index as mouse events test it: 0 Option, 1 Shift, 2 Control.
    void SetResetModifierKey(int modifier) { m_ResetModifierKey = modifier; }
    int GetResetModifierKey() const { return m_ResetModifierKey; }
    bool IsDragging() const { return m_Dragging; }

    void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
    void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
    // Neither right-button event goes on to the next handler.
    void OnRightButtonDown(GUI::IMouseEvent const& event) override;
    void OnRightButtonUp(GUI::IMouseEvent const& event) override;
    void OnMouseDrag(GUI::IMouseEvent const& event) override;

    CGUIXYZoomSelectorMouseControl(CGUIXYZoomSelectorMouseControl const&) = delete;
    CGUIXYZoomSelectorMouseControl& operator=(CGUIXYZoomSelectorMouseControl const&) = delete;

private:
    // Writes the zooms and offsets of the selection from the anchor to the release point.
    void ZoomTo(Core::C2DPoint release);
    void BeginCaptures();
    void EndCaptures();
    void ResetToDefaults();

    CGUIXYZoomSelector& m_Widget;
    Core::C2DPoint m_Anchor;
    bool m_Dragging = false;
    int m_ResetModifierKey = 0;
};
}
