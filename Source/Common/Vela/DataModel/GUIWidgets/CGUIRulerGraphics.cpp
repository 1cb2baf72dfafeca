/*
 * Writes the values of an axis as text, reusing one private parameter, viewer and drawer for every
 * label. Draw sets the parameter, the viewer formats it, PlaceLabel works out the corner from the
 * label's size, and the surface is moved there. The value must therefore be set before PlaceLabel
 * is called.
 */
#include "Vela/DataModel/GUIWidgets/CGUIRulerGraphics.h"

#include "Vela/Core/SaturatedInt.h"
#include "Vela/DataModel/Controls/IParamViewerConfig.h"
#include "Vela/DataModel/GUIWidgets/GraphSteps.h"
#include "Vela/Graphics/IDrawSurface.h"

#include <cmath>
#include <cstdint>

namespace Vela::DataModel::GUIWidgets
{
CGUIRulerGraphics::CGUIRulerGraphics(Controls::IParamViewerConfig& axis)
    : m_Axis(axis)
{
    m_LabelDrawer.SetTransparent(true);
    m_LabelDrawer.SetAutoSize(true);
    m_InvalidateSubscription.Subscribe(&m_Axis.GetConfigChangedEventProvider(), &m_InvalidateCommand);
}

void CGUIRulerGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
    double const steps = m_Axis.GetZoomedStepsCountReal();
    // A step count of -1 is replaced by the width in pixels, for a vertical ruler too.
    double const count = LimitGraphSteps(steps == -1.0 ? GetSize().GetWidth() : steps);
    // A count of 1 would divide by zero below.
    if (count <= 1.0)
        return;
    // The steps include both ends of the axis, so 5 steps lie 0.25 apart.
    double const step = 1.0 / (count - 1.0);
    m_LabelParam.GetWritableInfo().CopyFrom(m_Axis.GetParamInfo());
    double const origin = m_Axis.GetDefaultPosition(false);
    if (!std::isfinite(origin))
        return;

    // Each label moves the origin from the previous label's corner to its own; the last
    // move is undone at the end.
    Core::C2DPoint drawnAt;
    auto const drawLabel = [&](Core::C2DPoint const& corner)
    {
        // The difference is taken in 64 bits so that two far corners cannot overflow it, then
        // saturated.
        surface.Translate(Core::C2DVector(Core::SaturateToInt(std::int64_t(corner.GetX()) - drawnAt.GetX()),
                                          Core::SaturateToInt(std::int64_t(corner.GetY()) - drawnAt.GetY())));
        drawnAt = corner;
        m_LabelDrawer.Draw(surface, nullptr);
    };

    m_LabelParam.SetValue(m_Axis.PositionToValue(origin));
    // Formatted again even when the value stayed: the description may have changed.
    m_LabelTextViewer.Update();
    // Taken once from the origin's label and reused for the others: a label 14 high gives 7.
    int const rise = m_TextCentered && m_Orientation != 0 ? m_LabelDrawer.GetSize().GetHeight() / 2 : 0;
    drawLabel(PlaceLabel(origin, rise));

    // Half a step of slack keeps an end label that rounding puts just outside 0 to 1; with steps
    // of 0.25 the limits are -0.125 and 1.125.
    double const lowest = -step / 2.0;
    double const highest = 1.0 + step / 2.0;
    for (int direction : {1, -1})
    {
        auto const positionOf = [&](std::int64_t k) { return origin + direction * double(k) * step; };
        // The predicate holds while a step is still short of the axis, which happens when the
        // origin lies outside it. From -0.6 upwards in steps of 0.25, k = 1 gives -0.35 and is
        // short, k = 2 gives -0.1 and is not.
        std::int64_t k = FindFirstGraphStep(
            [&](std::int64_t index)
            {
                double const position = positionOf(index);
                return direction > 0 ? position < lowest : position > highest;
            });
        for (int drawn = 0; drawn < kMaxGraphSteps && k <= kLastGraphStep; ++drawn, ++k)
        {
            double const position = positionOf(k);
            // Written as a negation so that a NaN position ends the loop too.
            if (!(position >= lowest && position <= highest))
                break;
            m_LabelParam.SetValue(m_Axis.PositionToValue(position));
            drawLabel(PlaceLabel(position, rise));
        }
    }
    surface.Translate(Core::C2DVector(-drawnAt.GetX(), -drawnAt.GetY()));
}

bool CGUIRulerGraphics::HitTest(Core::C2DPoint)
{
    return true;
}

bool CGUIRulerGraphics::IsTransparent()
{
    return true;
}

void CGUIRulerGraphics::SetOrientation(int orientation)
{
    SetAndInvalidate(m_Orientation, orientation);
}

void CGUIRulerGraphics::SetMargin(int margin)
{
    SetAndInvalidate(m_Margin, margin);
}

void CGUIRulerGraphics::SetTextCentered(bool centered)
{
    SetAndInvalidate(m_TextCentered, centered);
}

void CGUIRulerGraphics::SetColor(Graphics::CRGBColor const& color)
{
    if (color == m_LabelDrawer.GetTextColor())
        return;
    m_LabelDrawer.SetTextColor(color);
    Invalidate();
}

void CGUIRulerGraphics::SetFont(Graphics::IFont const& font)
{
    m_LabelDrawer.SetFont(font);
    Invalidate();
}

void CGUIRulerGraphics::FitHeightToText()
{
    int const height = m_LabelDrawer.MeasureText(0, nullptr).GetHeight();
    if (height != 0)
        SetSize(Core::C2DSize(GetSize().GetWidth(), height));
}

Core::C2DPoint CGUIRulerGraphics::PlaceLabel(double position, int centringRise)
{
    Core::C2DSize const size = GetSize();
    Core::C2DSize const label = m_LabelDrawer.GetSize();
    if (m_Orientation == 0)
    {
        // A width of 101 and a margin of 10 leave 80 pixels; position 0.5 falls on 40 + 10 = 50,
        // and a centred label 20 wide starts at 40.
        std::int64_t const length = std::int64_t(size.GetWidth()) - 1 - 2 * std::int64_t(m_Margin);
        std::int64_t const x = std::int64_t(RoundToPixel(position * double(length))) + m_Margin -
                               (m_TextCentered ? label.GetWidth() / 2 : 0);
        return Core::C2DPoint(Core::SaturateToInt(x), 0);
    }
    std::int64_t const length = std::int64_t(size.GetHeight()) - 1 - 2 * std::int64_t(m_Margin);
    // Position 0 is at the bottom: a height of 101 and a margin of 10 give 91 for position 0 and
    // 11 for position 1, before the rise.
    std::int64_t const y =
        std::int64_t(size.GetHeight()) - m_Margin - RoundToPixel(position * double(length)) - centringRise;
    return Core::C2DPoint(size.GetWidth() - 1 - label.GetWidth(), Core::SaturateToInt(y));
}
}
