/*
 * Samples two curves at the same parameter t and plots one value against the other as dots or a
 * polyline. Draw reads the viewers afresh each time and keeps only its point buffers between
 * calls. Changes of view lead to a redraw, while changes of zoom or size lead to the extra-pixels
 * event, whose listeners can then ask for the new amounts.
 */
#include "Vela/DataModel/GUIWidgets/CXYCurvesGraphics.h"

#include "Vela/Core/SaturatedInt.h"
#include "Vela/DataModel/Controls/CCurveViewer.h"
#include "Vela/DataModel/GUIWidgets/GraphSteps.h"
#include "Vela/Graphics/IDrawSurface.h"

#include <cstddef>
#include <cstdint>

namespace Vela::DataModel::GUIWidgets
{
CXYCurvesGraphics::CXYCurvesGraphics(Controls::CCurveViewer& xViewer, Controls::CCurveViewer& yViewer)
    : m_XViewer(xViewer)
    , m_YViewer(yViewer)
{
    // The subscriptions point at the two commands, which are declared before m_Subscriptions and
    // so are destroyed after it.
    m_Subscriptions.emplace_back(&m_XViewer.GetZoomChangedEventProvider(), &m_ExtraPixelsCommand);
    m_Subscriptions.emplace_back(&m_YViewer.GetZoomChangedEventProvider(), &m_ExtraPixelsCommand);
    m_Subscriptions.emplace_back(&GetSizeChangedEvent(), &m_ExtraPixelsCommand);
    m_Subscriptions.emplace_back(&m_XViewer.GetViewChangedEventProvider(), &m_InvalidateCommand);
    m_Subscriptions.emplace_back(&m_YViewer.GetViewChangedEventProvider(), &m_InvalidateCommand);
}

void CXYCurvesGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
    // The limit keeps the cast within int; a negative count passes through it and ends at the next
    // test.
    int const count = static_cast<int>(LimitGraphSteps(m_PositionsCount));
    if (count <= 1)
        return;
    surface.SaveState();
    surface.SetPenColor(m_Color);
    surface.SetPenStyle(m_PenStyle);
    Core::C2DSize const size = GetSize();
    // Positions 0 and 1 fall on the first and last pixel, hence size - 1: a width of 101 maps 0.5
    // to column 50.
    double const lastColumn = size.GetWidth() - 1.0;
    double const lastRow = size.GetHeight() - 1.0;
    // Both ends are sampled, so there is one gap fewer than positions: 5 positions are 0.25 apart.
    // The early return above rules out a division by zero.
    double const step = 1.0 / (count - 1);
    std::size_t const points = std::size_t(count);
    // A buffer may be longer than this draw needs, so the draw calls below pass count and not the
    // buffer's size.
    if (m_AntiAlias && m_FloatPoints.size() < points)
        m_FloatPoints.resize(points);
    else if (!m_AntiAlias && m_Points.size() < points)
        m_Points.resize(points);
    // Added up, as the figure's parameter runs: the last sample may miss 1 by a rounding.
    double t = 0.0;
    for (std::size_t i = 0; i < points; ++i, t += step)
    {
        // Rows count downwards while values grow upwards, so y is flipped below: with a height of
        // 101, y = 0 lands on row 100 and y = 1 on row 0.
        double const x = m_XViewer.GetCurvePosition(t, false);
        double const y = m_YViewer.GetCurvePosition(t, false);
        if (m_AntiAlias)
            m_FloatPoints[i] = Core::C2DFloatPoint(static_cast<float>(x * lastColumn),
                                                   static_cast<float>(size.GetHeight() - y * lastRow - 1.0));
        else
            m_Points[i] =
                Core::C2DPoint(RoundToPixel(x * lastColumn),
                               Core::SaturateToInt(std::int64_t(size.GetHeight()) - 1 - RoundToPixel(y * lastRow)));
    }
    if (m_AntiAlias && m_GraphStyle == kCurve)
        surface.DrawPolyline(m_FloatPoints.data(), count);
    else if (m_AntiAlias)
        surface.DrawPoints(m_FloatPoints.data(), count);
    else if (m_GraphStyle == kCurve)
        surface.DrawPolyline(m_Points.data(), count);
    else
        surface.DrawPoints(m_Points.data(), count);
    surface.RestoreState();
}

bool CXYCurvesGraphics::HitTest(Core::C2DPoint)
{
    return true;
}

bool CXYCurvesGraphics::IsTransparent()
{
    // Dots and lines leave the pixels between them unpainted, so what lies behind still shows.
    return true;
}

void CXYCurvesGraphics::SetColor(Graphics::CRGBColor const& color)
{
    SetAndInvalidate(m_Color, color);
}

void CXYCurvesGraphics::SetPenStyle(int style)
{
    SetAndInvalidate(m_PenStyle, style);
}

void CXYCurvesGraphics::SetGraphStyle(EGraphStyle style)
{
    SetAndInvalidate(m_GraphStyle, style);
}

void CXYCurvesGraphics::SetAntiAlias(bool antiAlias)
{
    SetAndInvalidate(m_AntiAlias, antiAlias);
}

void CXYCurvesGraphics::SetPositionsCount(int count)
{
    SetAndInvalidate(m_PositionsCount, count);
}

double CXYCurvesGraphics::GetXExtraPixels() const
{
    // A zoom of 3 on a width of 200 gives 400 extra pixels, a zoom of 1 none.
    return (m_XViewer.GetYAxisConfig().GetZoom() - 1.0) * GetSize().GetWidth();
}

double CXYCurvesGraphics::GetYExtraPixels() const
{
    return (m_YViewer.GetYAxisConfig().GetZoom() - 1.0) * GetSize().GetHeight();
}
}
