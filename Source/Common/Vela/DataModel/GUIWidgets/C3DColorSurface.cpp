/*
 * Draws a surface as a grid of coloured quads, with each vertex's height taken from the surface
 * viewer and its colour from a range between a low and a high colour. Viewer changes run the
 * change command, and the setters report their own changes through OnChildChanged. Drawing samples
 * one grid column at a time and keeps it for the next strip of quads.
 */
#include "Vela/DataModel/GUIWidgets/C3DColorSurface.h"

#include "Vela/DataModel/GUIWidgets/GraphSteps.h"
#include "Vela/GUI/OpenGL/I3DDrawing.h"

#include <cmath>

namespace Vela::DataModel::GUIWidgets
{
namespace
{
using GUI::OpenGL::I3DDrawing;

int constexpr kContinuousSamples = 128;

I3DDrawing::EPolygonMode ToPolygonMode(E3DDrawStyle style)
{
    if (style == k3DDrawPoints)
        return I3DDrawing::kPointMode;
    if (style == k3DDrawWireframe)
        return I3DDrawing::kLineMode;
    // Every other style value, including an unknown one, draws filled.
    return I3DDrawing::kFillMode;
}
}

C3DColorSurface::C3DColorSurface(Controls::CConstSurfaceObject& surface)
    : m_Viewer(surface)
{
    // The range must start out equal to the stored colours, because SetEndColor skips a colour
    // that matches the stored one and would never correct it.
    m_ColorRange.SetStartColor(m_LowColor.GetRed(), m_LowColor.GetGreen(), m_LowColor.GetBlue());
    m_ColorRange.SetEndColor(m_HighColor.GetRed(), m_HighColor.GetGreen(), m_HighColor.GetBlue());
    m_ChangeSubscription.Subscribe(&m_Viewer.GetViewChangedEventProvider(), &GetChangeCommand());
}

void C3DColorSurface::SetLowColor(unsigned char red, unsigned char green, unsigned char blue)
{
    SetEndColor(m_LowColor, &Graphics::CHSVColorRange::SetStartColor, Graphics::CRGBColor(red, green, blue));
}

void C3DColorSurface::SetHighColor(unsigned char red, unsigned char green, unsigned char blue)
{
    SetEndColor(m_HighColor, &Graphics::CHSVColorRange::SetEndColor, Graphics::CRGBColor(red, green, blue));
}

void C3DColorSurface::SetEndColor(Graphics::CRGBColor& stored,
                                  void (Graphics::CHSVColorRange::*setRangeEnd)(unsigned char, unsigned char,
                                                                                unsigned char),
                                  Graphics::CRGBColor const& color)
{
    if (color == stored)
        return;
    stored = color;
    (m_ColorRange.*setRangeEnd)(color.GetRed(), color.GetGreen(), color.GetBlue());
    OnChildChanged();
}

void C3DColorSurface::SetDrawStyle(int style)
{
    // The exchange stores the new style and returns the old in one step, so setting the same style
    // again notifies nobody.
    if (m_DrawStyle.exchange(style) != style)
        OnChildChanged();
}

C3DColorSurface::CSample C3DColorSurface::Sample(double x, double y) const
{
    CSample sample;
    sample.m_Height = m_Viewer.GetSurfacePosition(x, y, false);
    // The height stays unclamped and may leave [0, 1], but the colour position may not: a height
    // of 1.3 is drawn at 1.3 in the colour for 1. NaN would pass both comparisons below, so it is
    // replaced by 1 first.
    double position = std::isnan(sample.m_Height) ? 1.0 : sample.m_Height;
    position = position < 0.0 ? 0.0 : (position > 1.0 ? 1.0 : position);
    m_ColorRange.GetNormalizedColorAt(position, sample.m_Red, sample.m_Green, sample.m_Blue);
    return sample;
}

void C3DColorSurface::DrawContent(I3DDrawing& drawing)
{
    Controls::CParamViewerConfig const& xAxis = m_Viewer.GetXAxisConfig();
    Controls::CParamViewerConfig const& yAxis = m_Viewer.GetYAxisConfig();
    C3DAxisSteps const columns = Get3DAxisSteps(xAxis, kContinuousSamples, kMaxSamples);
    C3DAxisSteps const rows = Get3DAxisSteps(yAxis, kContinuousSamples, kMaxSamples);
    // A quad needs two samples in each direction. Leaving before Begin keeps Begin and End paired,
    // and guarantees that the column buffer has a first element.
    if (columns.m_Count <= 1 || rows.m_Count <= 1)
        return;
    double const opacity = GetOpacity();
    auto const emit = [&drawing, opacity](double x, double y, CSample const& sample)
    {
        drawing.Color(sample.m_Red, sample.m_Green, sample.m_Blue, opacity);
        drawing.Vertex(x, y, sample.m_Height);
    };
    drawing.SetPolygonMode(ToPolygonMode(GetDrawStyle()));
    drawing.Begin(I3DDrawing::kQuads);
    std::size_t const count = std::size_t(rows.m_Count);
    m_Column.resize(count);
    double const yStart = yAxis.GetStartPosition(false);
    double x0 = xAxis.GetStartPosition(false);
    double y = yStart;
    // Fills the left edge of the first strip. With 3 columns and 3 rows, 3 samples here and 3 for
    // each later column make 9 evaluations for 4 quads, instead of 16.
    for (CSample& sample : m_Column)
    {
        sample = Sample(x0, y);
        y += rows.m_Step;
    }
    // Each column's samples replace the previous column's as the quads between them go out.
    for (int column = 1; column < columns.m_Count; ++column)
    {
        double const x1 = x0 + columns.m_Step;
        double y0 = yStart;
        // The old sample is saved before its slot is overwritten, since the first quad still needs
        // it as its lower left corner.
        CSample previous = m_Column[0];
        m_Column[0] = Sample(x1, y0);
        for (std::size_t row = 1; row < count; ++row)
        {
            double const y1 = y0 + rows.m_Step;
            CSample const next = Sample(x1, y1);
            CSample const previousNext = m_Column[row];
            // The corners go around the quad's outline. By now slot row - 1 holds the new column's
            // sample, while previous and previousNext carry the old column's two.
            emit(x0, y0, previous);
            emit(x1, y0, m_Column[row - 1]);
            emit(x1, y1, next);
            emit(x0, y1, previousNext);
            m_Column[row] = next;
            previous = previousNext;
            y0 = y1;
        }
        x0 = x1;
    }
    drawing.End();
}
}
