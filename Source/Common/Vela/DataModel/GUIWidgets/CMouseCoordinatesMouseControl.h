#pragma once

#include "Vela/GUI/CMouseTarget.h"

#include <vector>

namespace Vela::DataModel::Controls
{
class IParamControl;
}

namespace Vela::Graphics
{
class IConst2DSize;
}

namespace Vela::DataModel::GUIWidgets
{
// Turns the pointer's place, while it moves over an area with no button held, into two
// parameters: the column into X (0 at the left edge, 1 at the right), the row into Y (0 at
// the bottom row, 1 at the top). An axis one pixel long or shorter writes nothing. A pass of
// the pointer over the area is one edit, as the drag of a knob: the first write of an axis
// opens its capture (unless another gesture holds it), and the pointer's leaving the area
// closes the captures it opened, so that Undo takes the whole pass back. Every event then
// goes on to the next handler. The size source is the drawer that covers the area; it and the
// controls outlive this control.
// Thread: GUI.
class CMouseCoordinatesMouseControl : public GUI::CMouseTarget
{
public:
    CMouseCoordinatesMouseControl(GUI::IMouseTarget* next, Graphics::IConst2DSize const& sizeSource,
                                  Controls::IParamControl& x, Controls::IParamControl& y);
    ~CMouseCoordinatesMouseControl() override;

    void OnMouseMove(GUI::IMouseEvent const& event) override;
    void OnMouseLeave(GUI::IEvent const& event) override;

    CMouseCoordinatesMouseControl(CMouseCoordinatesMouseControl const&) = delete;
    CMouseCoordinatesMouseControl& operator=(CMouseCoordinatesMouseControl const&) = delete;

protected:
    Graphics::IConst2DSize const& GetSizeSource() const { return m_SizeSource; }
    Controls::IParamControl& GetXControl() const { return m_X; }
    Controls::IParamControl& GetYControl() const { return m_Y; }

private:
    void Write(Controls::IParamControl& axis, double position);
    // Ends the captures that the pass opened.
    void EndPass();

    Graphics::IConst2DSize const& m_SizeSource;
    Controls::IParamControl& m_X;
    Controls::IParamControl& m_Y;
    std::vector<Controls::IParamControl*> m_Opened;
};
}
