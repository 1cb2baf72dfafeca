/*
 * Samples two curves at evenly spaced positions into one buffer of points, then draws that buffer
 * twice: as line segments and as the quads of a band. Curve, axis, colour and count changes all
 * end in the same change notification, and each pass reads the current settings afresh, so nothing
 * drawn depends on the pass before.
 */
#include "Vela/DataModel/GUIWidgets/C3DXYZCurves.h"

#include "Vela/DataModel/GUIWidgets/GraphSteps.h"
#include "Vela/GUI/OpenGL/I3DDrawing.h"

#include <algorithm>

namespace Vela::DataModel::GUIWidgets
{
using GUI::OpenGL::I3DDrawing;

C3DXYZCurves::C3DXYZCurves(Controls::CConstCurveObject& xCurve, Controls::CConstCurveObject& yCurve)
    : m_XViewer(xCurve)
    , m_YViewer(yCurve)
{
    m_Subscriptions.emplace_back(&m_XViewer.GetViewChangedEventProvider(), &GetChangeCommand());
    m_Subscriptions.emplace_back(&m_YViewer.GetViewChangedEventProvider(), &GetChangeCommand());
}

void C3DXYZCurves::SetColor(unsigned char red, unsigned char green, unsigned char blue)
{
    Graphics::CRGBColor const color(red, green, blue);
    if (color == m_Color)
        return;
    m_Color = color;
    OnChildChanged();
}

void C3DXYZCurves::SetPositionsCount(int count)
{
    // The exchange stores the count and returns the old one in a single atomic step, so writers on
    // different threads each compare with the value they really replaced.
    if (m_PositionsCount.exchange(count) != count)
        OnChildChanged();
}

void C3DXYZCurves::DrawContent(I3DDrawing& drawing)
{
    // Read once: the divisor, the buffer size and the loops below must agree even if another
    // thread sets a new count during the pass.
    int const count = std::min(GetPositionsCount(), kMaxGraphSteps);
    if (count < 2)
        return;
    Controls::CParamViewerConfig const& xParameter = m_XViewer.GetXAxisConfig();
    Controls::CParamViewerConfig const& yParameter = m_YViewer.GetXAxisConfig();
    double p = xParameter.GetStartPosition(false);
    double q = yParameter.GetStartPosition(false);
    // Points at both ends leave count - 1 gaps: 5 positions over 0 to 1 step by 0.25. A count of 1
    // would divide by zero, hence the return above.
    double const dp = (xParameter.GetEndPosition(false) - p) / (count - 1);
    double const dq = (yParameter.GetEndPosition(false) - q) / (count - 1);
    std::size_t const points = std::size_t(count);
    // The buffer only grows, so after a smaller count its tail holds old points; the loops must
    // stop at points, not at its size.
    if (m_Points.size() < points)
        m_Points.resize(points);
    // The height along z is the mean of the two parameter positions: 0.2 and 0.6 give 0.4.
    for (std::size_t i = 0; i < points; ++i, p += dp, q += dq)
        m_Points[i] = {float(m_XViewer.GetCurvePosition(p, false)), float(m_YViewer.GetCurvePosition(q, false)),
                       float((p + q) / 2.0)};

    float const red = float(m_Color.GetRed()) / 255.0f;
    float const green = float(m_Color.GetGreen()) / 255.0f;
    float const blue = float(m_Color.GetBlue()) / 255.0f;
    float const opacity = GetOpacity();
    drawing.Begin(I3DDrawing::kLines);
    drawing.Color(red, green, blue, opacity);
    for (std::size_t i = 1; i < points; ++i)
    {
        drawing.Vertex(m_Points[i - 1].m_X, m_Points[i - 1].m_Y, m_Points[i - 1].m_Z);
        drawing.Vertex(m_Points[i].m_X, m_Points[i].m_Y, m_Points[i].m_Z);
    }
    drawing.End();

    // The band reaches down to the line through both curves' default values.
    float const axisX = float(m_XViewer.GetYAxisConfig().GetDefaultPosition(false));
    float const axisY = float(m_YViewer.GetYAxisConfig().GetDefaultPosition(false));
    drawing.Begin(I3DDrawing::kQuads);
    drawing.Color(red, green, blue, opacity * 0.5f);
    for (std::size_t i = 1; i < points; ++i)
    {
        CPoint const& from = m_Points[i - 1];
        CPoint const& to = m_Points[i];
        // The corners go round the quad, axis to curve and back to the axis, so that its outline
        // does not cross itself.
        drawing.Vertex(axisX, axisY, from.m_Z);
        drawing.Vertex(from.m_X, from.m_Y, from.m_Z);
        drawing.Vertex(to.m_X, to.m_Y, to.m_Z);
        drawing.Vertex(axisX, axisY, to.m_Z);
    }
    drawing.End();
}
}
