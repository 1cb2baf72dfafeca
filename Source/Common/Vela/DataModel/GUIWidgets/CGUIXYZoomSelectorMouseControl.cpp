/*
 * Turns a left drag into a new zoom and offset for both axes. The press stores the anchor and
 * opens the four captures, each drag event reshapes the frame, and the release computes the new
 * view, writes it and closes the captures. Apart from the right-button ones, the handlers end in
 * the base class, which gets the coordinate controls. Every BeginCaptures has to be matched by one
 * EndCaptures, with the writes between them.
 */
#include "Vela/DataModel/GUIWidgets/CGUIXYZoomSelectorMouseControl.h"

#include "Vela/Core/C2DRectangle.h"
#include "Vela/Core/SaturatedInt.h"
#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUIXYZoomSelector.h"
#include "Vela/GUI/IMouseEvent.h"

#include <algorithm>

namespace Vela::DataModel::GUIWidgets
{
namespace
{
// 0.5 added, then truncated toward zero; held inside the int range, whatever zoom the view has.
int AddHalfAndTruncate(double pixels)
{
    // 2.4 gives 2 and 2.5 gives 3; a negative -1.7 becomes -1.2 and gives -1.
    return Core::TruncateToInt(pixels + 0.5);
}

// The rectangle between two corners, its size made positive.
Core::C2DRectangle Between(Core::C2DPoint const& first, Core::C2DPoint const& last)
{
    Core::C2DRectangle rectangle(first, last);
    // A drag up and to the left, from (30, 40) to (10, 20), becomes a 20 by 20 rectangle at (10,
    // 20).
    rectangle.Normalize();
    return rectangle;
}
}

CGUIXYZoomSelectorMouseControl::CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* next, CGUIXYZoomSelector& widget)
    : CMouseCoordinatesMouseControl(next, widget.GetGraphics(), widget.GetXControl(), widget.GetYControl())
    , m_Widget(widget)
{
}

CGUIXYZoomSelectorMouseControl::~CGUIXYZoomSelectorMouseControl() = default;

void CGUIXYZoomSelectorMouseControl::BeginCaptures()
{
    m_Widget.GetXZoomControl().BeginCapture();
    m_Widget.GetYZoomControl().BeginCapture();
    m_Widget.GetXOffsetControl().BeginCapture();
    m_Widget.GetYOffsetControl().BeginCapture();
}

void CGUIXYZoomSelectorMouseControl::EndCaptures()
{
    m_Widget.GetXZoomControl().EndCapture();
    m_Widget.GetYZoomControl().EndCapture();
    m_Widget.GetXOffsetControl().EndCapture();
    m_Widget.GetYOffsetControl().EndCapture();
}

void CGUIXYZoomSelectorMouseControl::ResetToDefaults()
{
    m_Widget.GetXZoomControl().ResetToDefault();
    m_Widget.GetYZoomControl().ResetToDefault();
    m_Widget.GetXOffsetControl().ResetToDefault();
    m_Widget.GetYOffsetControl().ResetToDefault();
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
    // A reset is complete within the press: m_Dragging stays false, so the release neither zooms
    // nor ends the captures a second time.
    if (event.IsModifierDown(m_ResetModifierKey))
    {
        BeginCaptures();
        ResetToDefaults();
        EndCaptures();
    }
    else
    {
        m_Dragging = true;
        m_Anchor = event.GetPosition();
        // Both corners at the anchor: an empty selection until the pointer moves.
        m_Widget.GetGraphics().SetRectangle(Core::C2DRectangle(m_Anchor, m_Anchor));
        BeginCaptures();
    }
    CMouseCoordinatesMouseControl::OnLeftButtonDown(event);
}

void CGUIXYZoomSelectorMouseControl::OnMouseDrag(GUI::IMouseEvent const& event)
{
    if (m_Dragging)
        m_Widget.GetGraphics().SetRectangle(Between(m_Anchor, event.GetPosition()));
    // Passed on as a plain move, so that the coordinate parameters follow the pointer during the
    // drag.
    CMouseCoordinatesMouseControl::OnMouseMove(event);
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
    if (!m_Dragging)
    {
        CMouseCoordinatesMouseControl::OnLeftButtonUp(event);
        return;
    }
    m_Dragging = false;
    // Before EndCaptures, so that the new zooms and offsets are written inside the captures.
    ZoomTo(event.GetPosition());
    EndCaptures();
    // Empties the frame, which ZoomTo may have set to the final selection or, on a tiny pad, left
    // as it was.
    m_Widget.GetGraphics().SetRectangle(Core::C2DRectangle(event.GetPosition(), Core::C2DSize()));
    CMouseCoordinatesMouseControl::OnLeftButtonUp(event);
}

void CGUIXYZoomSelectorMouseControl::ZoomTo(Core::C2DPoint release)
{
    Core::C2DSize const size = GetSizeSource().GetSize();
    int const width = size.GetWidth();
    int const height = size.GetHeight();
    // The divisions by width - 1 and height - 1 below need at least two pixels each way; the
    // caller still ends the captures.
    if (width <= 1 || height <= 1)
        return;
    // The old view is copied before any write, because all the results below are worked out from
    // it.
    double const zx = GetXControl().GetZoom();
    double const ox = GetXControl().GetZoomOffset();
    double const zy = GetYControl().GetZoom();
    double const oy = GetYControl().GetZoomOffset();

    // The release stays on the part of the pad that the full ranges cover in this view.
    double const ax = (1.0 - zx) * ox;
    // With zoom 0.5, offset 0.5 and a width of 101, ax is 0.25 and the release is held between
    // columns 25 and 75. With zoom 2 the bounds are -49 and 150, outside the pad, and hold nothing
    // back.
    int const left = AddHalfAndTruncate((width - 1) * ax);
    int const right = AddHalfAndTruncate((width - 1) * (ax + zx));
    release.SetX(std::min(std::max(release.GetX(), left), right));
    // Rows grow downwards while y positions grow upwards, hence 1 - oy where the x axis has ox.
    double const by = (1.0 - zy) * (1.0 - oy);
    int const top = AddHalfAndTruncate((height - 1) * by);
    int const bottom = AddHalfAndTruncate((height - 1) * (by + zy));
    release.SetY(std::min(std::max(release.GetY(), top), bottom));

    Core::C2DRectangle const selection = Between(m_Anchor, release);
    m_Widget.GetGraphics().SetRectangle(selection);
    double const x0 = selection.GetX();
    double const y0 = selection.GetY();
    double const x1 = x0 + selection.GetWidth();
    double const y1 = y0 + selection.GetHeight();

    // A selection of a pixel or less keeps that axis's zoom.
    double const fx = x1 - x0 > 1.0 ? width / (x1 - x0) : 1.0;
    double const fy = y1 - y0 > 1.0 ? height / (y1 - y0) : 1.0;
    Controls::CParamObject& xZoom = m_Widget.GetXZoomControl().GetParam();
    Controls::CParamObject& yZoom = m_Widget.GetYZoomControl().GetParam();
    xZoom.SetValue(zx * fx);
    yZoom.SetValue(zy * fy);
    // The zooms as the parameters' ranges let them be.
    double const newZx = xZoom.GetValue();
    double const newZy = yZoom.GetValue();

    // The selection's centre, as a position of the full range, goes to the middle of the new
    // view: p = z × u − (z − 1) × o solved for o with p = 0.5. A zoom of 1 has no offset.
    if (newZx != 1.0)
    {
        // From zoom 1 on a width of 101, columns 20 to 40 have their centre at 0.3; the new zoom
        // of 5.05 then gives an offset of (1.515 - 0.5) / 4.05, about 0.25.
        double const ux = ((zx - 1.0) * ox + (x0 + x1) / 2.0 / (width - 1)) / zx;
        m_Widget.GetXOffsetControl().GetParam().SetValue((newZx * ux - 0.5) / (newZx - 1.0));
    }
    if (newZy != 1.0)
    {
        // The same with the row turned over: at zoom 1 and height 101, rows 20 to 40 have their
        // centre at 1 - 0.3 = 0.7.
        double const uy = ((zy - 1.0) * oy + 1.0 - (y0 + y1) / 2.0 / (height - 1)) / zy;
        m_Widget.GetYOffsetControl().GetParam().SetValue((newZy * uy - 0.5) / (newZy - 1.0));
    }
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonDown(GUI::IMouseEvent const&)
{
    // The press changes no value; the defaults are restored at the release, before the captures
    // end.
    BeginCaptures();
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonUp(GUI::IMouseEvent const&)
{
    ResetToDefaults();
    EndCaptures();
}
}
