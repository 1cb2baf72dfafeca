/*
 * Draws a curve as a line or as bars and tests points against the same shape. Draw first has
 * GetSampling turn the x axis and the drawer's size into a sample count and a pixel spacing, then
 * hands these to one of four routines, chosen by graph style and anti-aliasing. The routines step
 * along the curve's axis in pixels, divide by the last pixel to get an x position, and ask the
 * viewer for the curve's position there. A vertical curve swaps the roles of columns and rows. The
 * setters change state and invalidate, so their effect shows in the next Draw.
 */
#include "Vela/DataModel/GUIWidgets/CCurveGraphics.h"

#include "Vela/Core/SaturatedInt.h"
#include "Vela/DataModel/Controls/CCurveViewer.h"
#include "Vela/DataModel/GUIWidgets/GraphSteps.h"
#include "Vela/Graphics/IDrawSurface.h"

#include <cmath>
#include <cstdint>

namespace Vela::DataModel::GUIWidgets
{
namespace
{
// The row of a position on an axis of last row H: rows grow downwards.
int RowOf(double position, int lastRow)
{
    // Position 0 is the bottom row: with a last row of 100, position 0.25 gives 100 - 25 = row 75.
    // The 64-bit subtraction keeps positions far outside the range from overflowing before the
    // result is saturated.
    return Core::SaturateToInt(std::int64_t(lastRow) - RoundToPixel(position * lastRow));
}
}

CCurveGraphics::CCurveGraphics(Controls::CCurveViewer& viewer)
    : m_Viewer(viewer)
{
    // Zoom and size changes are passed on through the drawer's own event, as both enter the extra
    // pixels; the view change is what invalidates the drawing.
    m_Subscriptions.emplace_back(&m_Viewer.GetZoomChangedEventProvider(), &m_ExtraPixelsCommand);
    m_Subscriptions.emplace_back(&GetSizeChangedEvent(), &m_ExtraPixelsCommand);
    m_Subscriptions.emplace_back(&m_Viewer.GetViewChangedEventProvider(), &m_InvalidateCommand);
}

void CCurveGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
    CSampling sampling;
    if (!GetSampling(sampling))
        return;
    surface.SetPenColor(m_Color);
    surface.SetPenStyle(m_PenStyle);
    // The two spacings differ on a stepped axis when the drawer is not square, so the one along
    // the curve's axis is taken. GetSampling has made sure it is above zero, without which the
    // loops of the bar routines would not end.
    double const spacing = m_Viewer.IsVertical() ? sampling.m_VerticalSpacing : sampling.m_HorizontalSpacing;
    if (m_GraphStyle != kLineGraph)
    {
        if (m_AntiAlias)
            DrawSmoothBars(surface, spacing);
        else
            DrawBars(surface, spacing);
    }
    else if (m_AntiAlias)
    {
        DrawSmoothLine(surface, sampling.m_Count, spacing);
    }
    else
    {
        DrawLine(surface, sampling.m_Count, spacing);
    }
}

bool CCurveGraphics::HitTest(Core::C2DPoint point)
{
    Core::C2DSize const size = GetSize();
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0)
        return false;
    // Positions are divided by the last pixel index, as in drawing, so the first pixel is position
    // 0 and the last is position 1.
    double const lastColumn = size.GetWidth() - 1;
    double const lastRow = size.GetHeight() - 1;
    // The pixel of the curve and of the bars' base across the curve's axis, and the point's
    // coordinate there, all growing away from the base's side of low values.
    std::int64_t curve = 0;
    std::int64_t base = 0;
    std::int64_t across = 0;
    double const basePosition = m_Viewer.GetYAxisConfig().GetDefaultPosition(false);
    if (m_Viewer.IsVertical())
    {
        // For a vertical curve the point's row selects the x position, growing downwards from the
        // top, and the value is read as a column.
        curve = RoundToPixel(GetCurvePosition(point.GetY() / lastRow) * lastColumn);
        base = RoundToPixel(basePosition * lastColumn);
        across = point.GetX();
    }
    else
    {
        // Rows count downwards: negated, they grow with the value like columns.
        curve = -std::int64_t(RoundToPixel((1.0 - GetCurvePosition(point.GetX() / lastColumn)) * lastRow));
        // With a last row of 100, a base at position 0 becomes -100 and a curve at 0.75 becomes
        // -25. A point in row 60 is -60, between the two and so a hit; one in row 10 is -10, past
        // the curve and a miss.
        base = -std::int64_t(RoundToPixel((1.0 - basePosition) * lastRow));
        across = -std::int64_t(point.GetY());
    }
    if (m_GraphStyle == kLineGraph)
        return across >= curve - 2 && across <= curve + 2;
    // Bars can extend to either side of the base, so the side the point is on decides which way it
    // is compared with the curve.
    return across > base ? across <= curve : across >= curve;
}

bool CCurveGraphics::IsTransparent()
{
    return true;
}

void CCurveGraphics::SetColor(Graphics::CRGBColor const& color)
{
    SetAndInvalidate(m_Color, color);
}

void CCurveGraphics::SetPenStyle(int style)
{
    SetAndInvalidate(m_PenStyle, style);
}

void CCurveGraphics::SetGraphStyle(int style)
{
    SetAndInvalidate(m_GraphStyle, style);
}

void CCurveGraphics::SetAntiAlias(bool antiAlias)
{
    SetAndInvalidate(m_AntiAlias, antiAlias);
}

void CCurveGraphics::SetSampleRate(float sampleRate)
{
    // Compared so that a NaN never counts as a change.
    if (!(sampleRate < m_SampleRate || sampleRate > m_SampleRate))
        return;
    // NaN is never stored, as both comparisons above are false for it, so later calls compare
    // against a real number.
    m_SampleRate = sampleRate;
    Invalidate();
}

double CCurveGraphics::GetXExtraPixels() const
{
    // A zoom of 3 on a drawer 200 pixels wide gives 400. The width is used for a vertical curve
    // too.
    return (m_Viewer.GetXAxisConfig().GetZoom() - 1.0) * GetSize().GetWidth();
}

double CCurveGraphics::GetYExtraPixels() const
{
    return (m_Viewer.GetYAxisConfig().GetZoom() - 1.0) * GetSize().GetHeight();
}

bool CCurveGraphics::GetSampling(CSampling& sampling) const
{
    Core::C2DSize const size = GetSize();
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0)
        return false;
    // The step count is a real number, so part of a step is dropped here; -1 stands for an axis
    // without steps.
    double const steps = std::trunc(m_Viewer.GetXAxisConfig().GetZoomedStepsCountReal());
    if (steps == -1.0)
    {
        // A continuous axis: sample-rate samples per pixel along the curve's axis.
        int const length = m_Viewer.IsVertical() ? size.GetHeight() : size.GetWidth();
        // At a rate of 0.5, a length of 200 pixels gives 100 samples 2 pixels apart. Adding 0.5
        // before truncating rounds to the nearest count.
        float const product = static_cast<float>(length) * m_SampleRate;
        double const count = std::trunc(static_cast<double>(product) + 0.5);
        double const limited = LimitGraphSteps(count);
        // A rate of 0 leaves the spacing at 0, which the final test rejects, instead of dividing
        // by it.
        double spacing = m_SampleRate != 0.0f ? 1.0f / m_SampleRate : 0.0f;
        // Fewer samples over the same length.
        if (limited < count)
            spacing = length / limited;
        sampling.m_Count = static_cast<int>(limited);
        sampling.m_HorizontalSpacing = spacing;
        sampling.m_VerticalSpacing = spacing;
    }
    else
    {
        // The first and last steps lie on the edge pixels, so n steps leave n - 1 gaps: 5 steps
        // over 101 columns are 100 / 4 = 25 pixels apart. One step would divide by zero and is
        // refused first.
        double const limited = LimitGraphSteps(steps);
        if (limited <= 1.0)
            return false;
        sampling.m_Count = static_cast<int>(limited);
        sampling.m_HorizontalSpacing = (size.GetWidth() - 1.0) / (limited - 1.0);
        sampling.m_VerticalSpacing = (size.GetHeight() - 1.0) / (limited - 1.0);
    }
    // Both spacings must be positive, whichever way the curve runs: a stepped axis on a drawer one
    // pixel wide has a horizontal spacing of 0 and draws nothing.
    return sampling.m_HorizontalSpacing > 0.0 && sampling.m_Count > 1 && sampling.m_VerticalSpacing > 0.0;
}

double CCurveGraphics::GetCurvePosition(double xPosition) const
{
    // Unclamped: values outside the y range run off the area.
    return m_Viewer.GetCurvePosition(xPosition, false);
}

void CCurveGraphics::DrawLine(Graphics::IDrawSurface& surface, int count, double spacing)
{
    Core::C2DSize const size = GetSize();
    int const lastColumn = size.GetWidth() - 1;
    int const lastRow = size.GetHeight() - 1;
    bool const vertical = m_Viewer.IsVertical();
    double const length = vertical ? lastRow : lastColumn;
    auto const pointAt = [&](double t, double value)
    {
        return vertical ? Core::C2DPoint(RoundToPixel(value * lastColumn), RoundToPixel(t))
                        : Core::C2DPoint(RoundToPixel(t), RowOf(value, lastRow));
    };
    // The buffer can be longer than this draw needs and hold old points at its end, so count, not
    // its size, is passed to the surface.
    if (m_Points.size() < std::size_t(count))
        m_Points.resize(std::size_t(count));
    double t = 0.0;
    for (int i = 0; i < count; ++i, t += spacing)
        m_Points[std::size_t(i)] = pointAt(t, GetCurvePosition(t / length));
    // The loop leaves t one spacing past the last sample. With 102 columns and 51 samples 2 pixels
    // apart, the last sample is at 100, short of column 101, so one more segment closes the gap.
    surface.DrawPolyline(m_Points.data(), count);
    // The curve always reaches the far edge.
    if (t - spacing < length)
        surface.DrawLine(m_Points[std::size_t(count) - 1], pointAt(length, GetCurvePosition(1.0)));
}

void CCurveGraphics::DrawSmoothLine(Graphics::IDrawSurface& surface, int count, double spacing)
{
    Core::C2DSize const size = GetSize();
    double const lastColumn = size.GetWidth() - 1;
    double const lastRow = size.GetHeight() - 1;
    bool const vertical = m_Viewer.IsVertical();
    double const length = vertical ? lastRow : lastColumn;
    // Works as in DrawLine but keeps fractions of a pixel. Taking 1 from the height puts position
    // 0 on the last row, as RowOf does.
    auto const pointAt = [&](double t, double value)
    {
        return vertical ? Core::C2DFloatPoint(static_cast<float>(value * lastColumn), static_cast<float>(t))
                        : Core::C2DFloatPoint(static_cast<float>(t), static_cast<float>(size.GetHeight()) -
                                                                         static_cast<float>(value * lastRow) - 1.0f);
    };
    if (m_FloatPoints.size() < std::size_t(count))
        m_FloatPoints.resize(std::size_t(count));
    double t = 0.0;
    for (int i = 0; i < count; ++i, t += spacing)
        m_FloatPoints[std::size_t(i)] = pointAt(t, GetCurvePosition(t / length));
    surface.DrawPolyline(m_FloatPoints.data(), count);
    if (t - spacing < length)
        surface.DrawLine(m_FloatPoints[std::size_t(count) - 1], pointAt(length, GetCurvePosition(1.0)));
}

void CCurveGraphics::DrawBars(Graphics::IDrawSurface& surface, double spacing)
{
    Core::C2DSize const size = GetSize();
    int const lastColumn = size.GetWidth() - 1;
    int const lastRow = size.GetHeight() - 1;
    double const base = m_Viewer.GetYAxisConfig().GetDefaultPosition(false);
    if (m_Viewer.IsVertical())
    {
        int const baseColumn = RoundToPixel(base * lastColumn);
        // Bars need no count: they are placed at each multiple of the spacing that is still inside
        // the drawer.
        for (double t = 0.0; t < size.GetHeight(); t += spacing)
        {
            int const row = RoundToPixel(t);
            // The curve is read at the rounded row, so a bar shows the value of the pixel it is
            // drawn on, not of the fractional t.
            int const column = RoundToPixel(GetCurvePosition(double(row) / lastRow) * lastColumn);
            // A value that lands on the base column gets no line.
            if (column != baseColumn)
                surface.DrawLine(Core::C2DPoint(baseColumn, row), Core::C2DPoint(column, row));
        }
        return;
    }
    int const baseRow = RowOf(base, lastRow);
    for (double t = 0.0; t < size.GetWidth(); t += spacing)
    {
        int const column = RoundToPixel(t);
        int const row = RowOf(GetCurvePosition(double(column) / lastColumn), lastRow);
        if (row != baseRow)
            surface.DrawLine(Core::C2DPoint(column, baseRow), Core::C2DPoint(column, row));
    }
}

void CCurveGraphics::DrawSmoothBars(Graphics::IDrawSurface& surface, double spacing)
{
    Core::C2DSize const size = GetSize();
    double const lastColumn = size.GetWidth() - 1;
    double const lastRow = size.GetHeight() - 1;
    double const base = m_Viewer.GetYAxisConfig().GetDefaultPosition(false);
    if (m_Viewer.IsVertical())
    {
        float const baseColumn = static_cast<float>(base * lastColumn);
        for (double t = 0.0; t < size.GetHeight(); t += spacing)
        {
            float const row = static_cast<float>(t);
            float const column = static_cast<float>(GetCurvePosition(row / lastRow) * lastColumn);
            // NaN compares unequal to the base, so it would pass the first test and needs one of
            // its own.
            if (column != baseColumn && !std::isnan(column))
                surface.DrawLine(Core::C2DFloatPoint(baseColumn, row), Core::C2DFloatPoint(column, row));
        }
        return;
    }
    float const height = static_cast<float>(size.GetHeight());
    // The same flip as in DrawSmoothLine, so bars and line agree on where a value lies.
    float const baseRow = height - static_cast<float>(base * lastRow) - 1.0f;
    for (double t = 0.0; t < size.GetWidth(); t += spacing)
    {
        float const column = static_cast<float>(t);
        float const row = height - static_cast<float>(GetCurvePosition(column / lastColumn) * lastRow) - 1.0f;
        if (row != baseRow && !std::isnan(row))
            surface.DrawLine(Core::C2DFloatPoint(column, baseRow), Core::C2DFloatPoint(column, row));
    }
}
}
