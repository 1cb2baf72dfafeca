/*
 * Draws each axis's lines as two walks away from its origin, the parameter's default position, one
 * towards rising and one towards falling positions. Draw makes a CFamily per axis, which turns
 * positions from 0 to 1 into pixels; DrawWalk searches for the first step that reaches the area
 * and goes on until a line leaves it. The order of drawing decides which line covers which:
 * subdivisions lie under the main line they lead to, and the vertical origin line lies over
 * everything. Changes of size and zoom are also passed on through the extra-pixels event.
 */
#include "Vela/DataModel/GUIWidgets/CGridGraphics.h"

#include "Vela/Core/SaturatedInt.h"
#include "Vela/DataModel/Controls/IParamViewerConfig.h"
#include "Vela/DataModel/GUIWidgets/GraphSteps.h"
#include "Vela/Graphics/IDrawSurface.h"

#include <cmath>

namespace Vela::DataModel::GUIWidgets
{
namespace
{
// The positions of an axis, one per pixel of its length without steps, within the bound.
double GetLineCount(Controls::IParamViewerConfig const& config, int length)
{
    // A count of -1 marks an axis without steps, for which the length in pixels stands in.
    double const count = config.GetZoomedStepsCountReal();
    return LimitGraphSteps(count == -1.0 ? length : count);
}
}

// One family of lines over an axis of two positions or more: vertical lines at columns, or
// horizontal lines at rows, which grow downwards.
class CGridGraphics::CFamily
{
public:
    // The count must be above 1, or the step would divide by zero or turn negative; Draw checks
    // this first. A count of 5 gives a step of 0.25.
    CFamily(bool rows, Core::C2DSize const& size, double count, double origin, int subdivisions)
        : m_Rows(rows)
        , m_Limit(rows ? size.GetHeight() : size.GetWidth())
        , m_Length(rows ? size.GetWidth() : size.GetHeight())
        , m_Origin(origin)
        , m_Step(1.0 / (count - 1.0))
        , m_Subdivisions(subdivisions)
    {
    }

    bool AreRows() const { return m_Rows; }
    double GetOrigin() const { return m_Origin; }
    double GetStep() const { return m_Step; }
    bool HasSubdivisions() const { return m_Subdivisions > 0; }
    bool IsInside(std::int64_t pixel) const { return pixel >= 0 && pixel < m_Limit; }

    int GetPixel(double position) const
    {
        // On a height of 101, position 0.25 is 25 pixels up from the bottom, row 75. The
        // subtraction is made in 64 bits, so that a pixel at the end of the int range cannot
        // overflow it.
        int const last = m_Limit - 1;
        int const pixel = RoundToPixel(position * last);
        return m_Rows ? Core::SaturateToInt(std::int64_t(last) - pixel) : pixel;
    }

    void DrawLine(Graphics::IDrawSurface& surface, std::int64_t pixel) const
    {
        int const at = Core::SaturateToInt(pixel);
        if (m_Rows)
            surface.DrawLine(Core::C2DPoint(0, at), Core::C2DPoint(m_Length, at));
        else
            surface.DrawLine(Core::C2DPoint(at, 0), Core::C2DPoint(at, m_Length));
    }

    // Each distinct pixel offset of the subdivisions from their main line, rising. Offsets
    // less than half a pixel apart are all the pixels between the first and the last one, so
    // that a count far beyond the pixels between two main lines costs no more than they.
    template <class Visit>
    void ForEachOffset(Visit const& visit) const
    {
        if (m_Subdivisions <= 0)
            return;
        double const last = m_Limit - 1;
        double const divisions = m_Subdivisions + 1.0;
        // With a step of 0.25 over 100 pixels and 4 subdivisions, the offsets are 5, 10, 15 and
        // 20.
        auto const offsetOf = [&](double k) { return RoundToPixel(k * m_Step / divisions * last); };
        // With 99 subdivisions in the same 25 pixels they lie 0.25 apart, so the loop visits the
        // pixels 0 to 25 once each instead of making 99 visits.
        if (m_Step / divisions * last < 0.5)
        {
            for (int offset = offsetOf(1.0), end = offsetOf(m_Subdivisions); offset <= end; ++offset)
                visit(offset);
            return;
        }
        for (int k = 1; k <= m_Subdivisions; ++k)
            visit(offsetOf(k));
    }

private:
    bool m_Rows;
    // Pixels 0 to limit - 1 are inside; lines run from 0 to the length across.
    int m_Limit;
    int m_Length;
    double m_Origin;
    // The distance between neighbouring main lines, as a fraction of the whole axis.
    double m_Step;
    int m_Subdivisions;
};

CGridGraphics::CGridGraphics(Controls::IParamViewerConfig& xConfig, Controls::IParamViewerConfig& yConfig)
    : m_XConfig(xConfig)
    , m_YConfig(yConfig)
{
    // A configuration change redraws the grid; a size or zoom change is forwarded to whoever
    // listens to the extra-pixels event.
    m_Subscriptions.emplace_back(&m_XConfig.GetConfigChangedEventProvider(), &m_InvalidateCommand);
    m_Subscriptions.emplace_back(&m_YConfig.GetConfigChangedEventProvider(), &m_InvalidateCommand);
    m_Subscriptions.emplace_back(&GetSizeChangedEvent(), &m_ExtraPixelsCommand);
    m_Subscriptions.emplace_back(&m_XConfig.GetZoomChangedEventProvider(), &m_ExtraPixelsCommand);
    m_Subscriptions.emplace_back(&m_YConfig.GetZoomChangedEventProvider(), &m_ExtraPixelsCommand);
}

void CGridGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
    Core::C2DSize const size = GetSize();
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0)
        return;
    surface.SaveState();
    // The surface's pen is unknown at the start of a draw; kNoPen equals no real pen, so the first
    // Use sets it.
    m_CurrentPen = kNoPen;
    double const xCount = GetLineCount(m_XConfig, size.GetWidth());
    double const xOrigin = m_XConfig.GetDefaultPosition(false);
    // An origin that is not finite has no pixel to start a walk from, so the axis is left out
    // altogether.
    bool const xShown = m_ShowXLines && std::isfinite(xOrigin);
    if (xShown && xCount > 1.0)
    {
        CFamily const columns(false, size, xCount, xOrigin, m_XSubdivCount);
        DrawWalk(surface, columns, 1);
        DrawWalk(surface, columns, -1);
    }
    double const yCount = GetLineCount(m_YConfig, size.GetHeight());
    double const yOrigin = m_YConfig.GetDefaultPosition(false);
    if (m_ShowYLines && std::isfinite(yOrigin) && yCount > 1.0)
    {
        CFamily const rows(true, size, yCount, yOrigin, m_YSubdivCount);
        // Drawn before the rows' own lines, unlike the vertical origin, which waits until the end.
        Use(surface, kOriginPen);
        rows.DrawLine(surface, rows.GetPixel(yOrigin));
        DrawWalk(surface, rows, 1);
        DrawWalk(surface, rows, -1);
    }
    // Last, over every other line; a single x position still has its origin.
    if (xShown && xCount > 0.0)
    {
        // Worked out without a CFamily, whose step would divide by zero for a single position.
        int const column = RoundToPixel((size.GetWidth() - 1) * xOrigin);
        Use(surface, kOriginPen);
        surface.DrawLine(Core::C2DPoint(column, 0), Core::C2DPoint(column, size.GetHeight()));
    }
    surface.RestoreState();
}

bool CGridGraphics::HitTest(Core::C2DPoint)
{
    return true;
}

bool CGridGraphics::IsTransparent()
{
    return true;
}

void CGridGraphics::SetColor(Graphics::CRGBColor const& color)
{
    SetPenColor(kMainPen, color);
}

void CGridGraphics::SetPenStyle(int style)
{
    SetPenStyle(kMainPen, style);
}

void CGridGraphics::SetOriginColor(Graphics::CRGBColor const& color)
{
    SetPenColor(kOriginPen, color);
}

void CGridGraphics::SetOriginPenStyle(int style)
{
    SetPenStyle(kOriginPen, style);
}

void CGridGraphics::SetSubdivColor(Graphics::CRGBColor const& color)
{
    SetPenColor(kSubdivPen, color);
}

void CGridGraphics::SetSubdivPenStyle(int style)
{
    SetPenStyle(kSubdivPen, style);
}

void CGridGraphics::SetXSubdivCount(int count)
{
    SetAndInvalidate(m_XSubdivCount, count);
}

void CGridGraphics::SetYSubdivCount(int count)
{
    SetAndInvalidate(m_YSubdivCount, count);
}

void CGridGraphics::SetShowXLines(bool show)
{
    SetAndInvalidate(m_ShowXLines, show);
}

void CGridGraphics::SetShowYLines(bool show)
{
    SetAndInvalidate(m_ShowYLines, show);
}

double CGridGraphics::GetXExtraPixels() const
{
    // A zoom of 3 on a width of 200 gives 400; a zoom below 1 gives a negative number.
    return (m_XConfig.GetZoom() - 1.0) * GetSize().GetWidth();
}

double CGridGraphics::GetYExtraPixels() const
{
    return (m_YConfig.GetZoom() - 1.0) * GetSize().GetHeight();
}

void CGridGraphics::SetPenColor(EPen pen, Graphics::CRGBColor const& color)
{
    SetAndInvalidate(m_Pens[pen].m_Color, color);
}

void CGridGraphics::SetPenStyle(EPen pen, int style)
{
    SetAndInvalidate(m_Pens[pen].m_Style, style);
}

void CGridGraphics::DrawWalk(Graphics::IDrawSurface& surface, CFamily const& family, int direction)
{
    // Rows count downwards: rising positions walk up.
    int const pixelDirection = family.AreRows() ? -direction : direction;
    std::int64_t const limit = family.AreRows() ? std::int64_t(GetSize().GetHeight()) : GetSize().GetWidth();
    // Each position is computed afresh from the origin, so rounding errors do not add up along the
    // walk.
    auto const pixelOf = [&](std::int64_t k)
    { return std::int64_t(family.GetPixel(family.GetOrigin() + direction * double(k) * family.GetStep())); };
    // Before the area, a main line and its subdivisions, which lie towards the origin, are
    // all outside.
    auto const isBefore = [&](std::int64_t pixel) { return pixelDirection > 0 ? pixel < 0 : pixel >= limit; };
    auto const isWithin = [&](std::int64_t pixel) { return pixelDirection > 0 ? pixel < limit : pixel >= 0; };
    // Pixels move one way only along a walk, so isBefore holds up to some step and never again
    // after it. An origin far outside the area therefore costs a search, not a line per step.
    std::int64_t k = FindFirstGraphStep([&](std::int64_t step) { return isBefore(pixelOf(step)); });
    // No step within the limit reaches the area.
    if (k > kLastGraphStep)
        return;
    std::int64_t pixel = pixelOf(k);
    for (int drawn = 0; isWithin(pixel) && drawn < kMaxGraphSteps; ++drawn)
    {
        if (family.HasSubdivisions())
            Use(surface, kSubdivPen);
        // The offsets are taken back towards the origin: for a line at column 50 in a rising walk,
        // offsets 5 to 20 give columns 45 down to 30. Falling walks and rows flip the sign through
        // pixelDirection.
        family.ForEachOffset([&](int offset) { family.DrawLine(surface, pixel - pixelDirection * offset); });
        // After its subdivisions, so that the main line stays on top where they share a pixel.
        Use(surface, kMainPen);
        family.DrawLine(surface, pixel);
        pixel = pixelOf(++k);
    }
    if (family.HasSubdivisions())
        Use(surface, kSubdivPen);
    // The walk has usually stopped at a main line past the edge, whose subdivisions may still be
    // visible. With a limit of 101, a line at 110 and offsets 5, 10, 15 and 20, columns 100, 95
    // and 90 are drawn and 105 is not.
    family.ForEachOffset(
        [&](int offset)
        {
            if (family.IsInside(pixel - pixelDirection * offset))
                family.DrawLine(surface, pixel - pixelDirection * offset);
        });
}

void CGridGraphics::Use(Graphics::IDrawSurface& surface, EPen pen)
{
    // Spares the surface repeated pen changes. It works because the draw changes the pen through
    // this method alone, and starts from kNoPen.
    if (pen == m_CurrentPen)
        return;
    m_CurrentPen = pen;
    surface.SetPenColor(m_Pens[pen].m_Color);
    surface.SetPenStyle(m_Pens[pen].m_Style);
}
}
