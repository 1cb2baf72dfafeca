/*
 * Writes the pointer's place into two parameters and keeps a list of the captures it opened
 * itself. Write adds to that list, and EndPass empties it when the pointer moves outside the area,
 * leaves, or the control is destroyed.
 */
#include "Vela/DataModel/GUIWidgets/CMouseCoordinatesMouseControl.h"

#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/GUI/IMouseEvent.h"
#include "Vela/Graphics/IConst2DSize.h"

namespace Vela::DataModel::GUIWidgets
{
CMouseCoordinatesMouseControl::CMouseCoordinatesMouseControl(GUI::IMouseTarget* next,
                                                             Graphics::IConst2DSize const& sizeSource,
                                                             Controls::IParamControl& x, Controls::IParamControl& y)
    : CMouseTarget(next)
    , m_SizeSource(sizeSource)
    , m_X(x)
    , m_Y(y)
{
}

// A skin reload or the editor's close can take the area away under a resting pointer: its
// pass ends with it, so that the edit closes and Undo gets its step.
CMouseCoordinatesMouseControl::~CMouseCoordinatesMouseControl()
{
    EndPass();
}

void CMouseCoordinatesMouseControl::OnMouseMove(GUI::IMouseEvent const& event)
{
    Core::C2DSize const size = m_SizeSource.GetSize();
    int const width = size.GetWidth();
    int const height = size.GetHeight();
    Core::C2DPoint const point = event.GetPosition();
    if (point.GetX() >= 0 && point.GetY() >= 0 && point.GetX() < width && point.GetY() < height)
    {
        // Dividing by width - 1 lets the last column reach exactly 1: at width 101, column 50
        // gives 0.5 and column 100 gives 1. The check also keeps the divisor from being 0.
        if (width > 1)
            Write(m_X, static_cast<double>(point.GetX()) / (width - 1));
        if (height > 1)
            Write(m_Y, static_cast<double>(height - 1 - point.GetY()) / (height - 1));
    }
    else
    {
        EndPass();
    }
    CMouseTarget::OnMouseMove(event);
}

void CMouseCoordinatesMouseControl::OnMouseLeave(GUI::IEvent const& event)
{
    EndPass();
    CMouseTarget::OnMouseLeave(event);
}

void CMouseCoordinatesMouseControl::Write(Controls::IParamControl& axis, double position)
{
    // An axis captured elsewhere is written but not listed, so EndPass leaves that capture to its
    // owner.
    if (!axis.IsCaptured())
    {
        axis.BeginCapture();
        m_Opened.push_back(&axis);
    }
    axis.SetPosition(position);
}

void CMouseCoordinatesMouseControl::EndPass()
{
    // The list is emptied before the calls, so an EndPass reached from within EndCapture finds
    // nothing to end twice.
    std::vector<Controls::IParamControl*> opened;
    opened.swap(m_Opened);
    for (Controls::IParamControl* axis : opened)
        axis->EndCapture();
}
}
