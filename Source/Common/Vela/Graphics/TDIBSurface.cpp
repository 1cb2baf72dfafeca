/*
 * Turns each draw call into clipped pixel writes on a bitmap context. The draw calls go through
 * ForEachRun, whose CPrimitive runs Prepare once, so that origin, clip and pen stay fixed for all
 * points of the call, and ends the pixel access when it leaves scope. Each point or segment is
 * moved by the origin to device coordinates, clipped, and then written or blended through Writer
 * at PixelAt, which tests no bounds itself. Prepare must therefore have succeeded before a drawing
 * helper runs. CreateBitmapSurface picks the layout by the context's depth.
 */
#include "Vela/Graphics/TDIBSurface.h"

#include "Vela/Graphics/BitmapContext.h"

#include "Platform/Graphics/Context.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <utility>

namespace Vela::Graphics
{
namespace
{
// Clipping products of two coordinate differences: each difference of 64-bit device
// coordinates needs up to 34 bits, so their product needs more than 64.
using ClipProduct = __int128;

// Cohen-Sutherland outcode bits.
int constexpr kBelow = 1;
int constexpr kAbove = 2;
int constexpr kRight = 4;
int constexpr kLeft = 8;
// Four moves put both ends of a crossing segment on the clip's edges.
int constexpr kMaximumEdgeMoves = 4;
// Lines whose minor coordinate moves less than one step of a weight are drawn as rows.
float constexpr kFlat = 1.0F / 255.0F;
int constexpr kStrength = 255;

// A point on an edge gets no bit, so the edges belong to the inside. With edges 0 to 9 on both
// axes, (12, -3) gives kAbove | kRight = 6. A NaN fails each comparison and gets 0 as well, which
// is why ClipToEdges tests its result once more.
template <class Value>
int Outcode(Value x, Value y, Value left, Value right, Value top, Value bottom)
{
    int code = 0;
    if (y > bottom)
        code = kBelow;
    else if (y < top)
        code = kAbove;
    if (x > right)
        code |= kRight;
    else if (x < left)
        code |= kLeft;
    return code;
}

// Where the segment from (a1, b1) to (a2, b2) meets the edge b = edge, along a: device
// coordinates truncate, float ones keep their fraction for the anti-aliasing.
std::int64_t MoveAlong(std::int64_t a1, std::int64_t a2, std::int64_t b1, std::int64_t b2, std::int64_t edge)
{
    // Multiplying before dividing keeps the precision. From (0, 0) to (10, 20) with the edge at 9,
    // the offset is 10 * 9 / 20 = 4. The caller guarantees that b1 and b2 differ.
    return a1 + static_cast<std::int64_t>(ClipProduct(a2 - a1) * (edge - b1) / (b2 - b1));
}

float MoveAlong(float a1, float a2, float b1, float b2, float edge)
{
    return (edge - b1) * (a2 - a1) / (b2 - b1) + a1;
}

// Cohen-Sutherland: moves the ends along the segment onto the edges (inclusive) until both
// lie inside; false when the segment misses. A crossing segment needs at most four moves; a
// rounding that keeps one end outside, or an overflow to a value that is not finite, gives
// false.
template <class Value>
bool ClipToEdges(Value& x0, Value& y0, Value& x1, Value& y1, Value left, Value right, Value top, Value bottom)
{
    int code0 = Outcode(x0, y0, left, right, top, bottom);
    int code1 = Outcode(x1, y1, left, right, top, bottom);
    for (int moves = 0; (code0 | code1) != 0 && moves < kMaximumEdgeMoves; ++moves)
    {
        // A shared bit means that both ends lie beyond the same edge, so nothing can cross. Past
        // this test the two ends lie on different sides of the edge chosen below, which keeps the
        // divisor in MoveAlong from being 0.
        if ((code0 & code1) != 0)
            return false;
        // The codes cannot be equal here, because equal non-zero codes share a bit. Comparing code
        // with code0 below therefore tells which end to move.
        int const code = code0 != 0 ? code0 : code1;
        Value x = 0;
        Value y = 0;
        if ((code & kBelow) != 0)
        {
            x = MoveAlong(x0, x1, y0, y1, bottom);
            y = bottom;
        }
        else if ((code & kAbove) != 0)
        {
            x = MoveAlong(x0, x1, y0, y1, top);
            y = top;
        }
        else if ((code & kRight) != 0)
        {
            y = MoveAlong(y0, y1, x0, x1, right);
            x = right;
        }
        else
        {
            y = MoveAlong(y0, y1, x0, x1, left);
            x = left;
        }
        if (code == code0)
        {
            x0 = x;
            y0 = y;
            code0 = Outcode(x0, y0, left, right, top, bottom);
        }
        else
        {
            x1 = x;
            y1 = y;
            code1 = Outcode(x1, y1, left, right, top, bottom);
        }
    }
    // Written as comparisons that must hold, so that a NaN fails them although its outcode is 0.
    auto const inside = [&](Value x, Value y) { return x >= left && x <= right && y >= top && y <= bottom; };
    return inside(x0, y0) && inside(x1, y1);
}

// Swaps x and y of both ends of a steep segment, then the ends, so that it runs forward
// along its major axis; true when it was steep.
template <class Value>
bool AlongMajorAxis(Value& x0, Value& y0, Value& x1, Value& y1)
{
    // An exact diagonal counts as not steep. Afterwards the minor coordinate changes by no more
    // than the major one, which the line loops rely on to move at most one row per column.
    bool const steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    if (steep)
    {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1)
    {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    return steep;
}

// Truncates towards zero, so the result lies in [0, 1) only for values of 0 and above. The line
// code passes clipped coordinates, which are never negative.
float Fraction(float value)
{
    return value - static_cast<float>(static_cast<int>(value));
}

// The weight of a coverage formed in single precision, in its low 8 bits.
int WeightOf(float coverage)
{
    // A coverage of 1 gives 255 and one of 0.5 gives 127, as the fraction of 127.5 is cut off.
    return static_cast<int>(static_cast<double>(coverage) * kStrength) & 0xFF;
}

bool IsFinite(Core::C2DFloatPoint const& point)
{
    return std::isfinite(point.GetX()) && std::isfinite(point.GetY());
}
}

// One primitive's access to the pixels: prepared when it starts, handed back to the platform
// when it ends.
template <class Iterator>
class TDIBSurface<Iterator>::CPrimitive
{
public:
    explicit CPrimitive(TDIBSurface& surface)
        : m_Surface(surface)
        , m_Ready(surface.Prepare())
    {
    }
    ~CPrimitive()
    {
        // Prepare begins the pixel access only on the path that returns true, so a primitive that
        // is not ready has nothing to end.
        if (m_Ready)
            Platform::Graphics::EndPixelAccess(m_Surface.GetNativeContext());
    }
    // A copy would end the same pixel access a second time.
    CPrimitive(CPrimitive const&) = delete;
    CPrimitive& operator=(CPrimitive const&) = delete;

    explicit operator bool() const { return m_Ready; }

private:
    TDIBSurface& m_Surface;
    bool const m_Ready;
};

// Members are initialised in the order of their declaration, so m_Width has to stay declared
// before m_Stride, which is computed from it.
template <class Iterator>
TDIBSurface<Iterator>::TDIBSurface(Platform::Graphics::CNativeContext* context)
    : CBitmapSurface(context)
    , m_Pixels(static_cast<Unit*>(GetBitmapContextData(context)))
    , m_Width(Platform::Graphics::GetContextWidth(context))
    , m_Height(Platform::Graphics::GetContextHeight(context))
    , m_Stride(Iterator::Stride(m_Width))
{
}

template <class Iterator>
void TDIBSurface<Iterator>::SetPenColor(CRGBColor const& color)
{
    CBitmapSurface::SetPenColor(color);
    // A copy for Prepare, which converts it to the layout's pen when the next primitive starts.
    m_PenColor = color;
}

template <class Iterator>
template <int Span, class Point, class Draw>
void TDIBSurface<Iterator>::ForEachRun(Point const* points, int count, Draw const& draw)
{
    if (count < Span)
        return;
    // Lives until the function returns, so one pixel access spans all the runs, and the destructor
    // ends it after the last draw.
    CPrimitive const primitive(*this);
    if (!primitive)
        return;
    // The runs overlap: four points with a Span of 2 give the segments 0-1, 1-2 and 2-3.
    for (int i = 0; i + Span <= count; ++i)
        draw(points + i);
}

template <class Iterator>
void TDIBSurface<Iterator>::DrawPolyline(Core::C2DPoint const* points, int count)
{
    ForEachRun<2>(points, count,
                  [this](Core::C2DPoint const* ends)
                  {
                      DrawClippedLine(std::int64_t(ends[0].GetX()) + m_Origin.GetDX(),
                                      std::int64_t(ends[0].GetY()) + m_Origin.GetDY(),
                                      std::int64_t(ends[1].GetX()) + m_Origin.GetDX(),
                                      std::int64_t(ends[1].GetY()) + m_Origin.GetDY());
                  });
}

template <class Iterator>
void TDIBSurface<Iterator>::DrawPoints(Core::C2DPoint const* points, int count)
{
    ForEachRun<1>(points, count,
                  [this](Core::C2DPoint const* point)
                  {
                      std::int64_t const x = std::int64_t(point->GetX()) + m_Origin.GetDX();
                      std::int64_t const y = std::int64_t(point->GetY()) + m_Origin.GetDY();
                      // The test comes before the casts: a point in the clip lies inside the
                      // bitmap, so its coordinates fit int.
                      if (IsInClip(x, y))
                          Writer::Write(PixelAt(int(x), int(y)), m_Pen);
                  });
}

template <class Iterator>
void TDIBSurface<Iterator>::DrawPolyline(Core::C2DFloatPoint const* points, int count)
{
    ForEachRun<2>(points, count,
                  [this](Core::C2DFloatPoint const* ends)
                  {
                      // Only the segments touching a point that is not finite are left out; the
                      // rest of the polyline is still drawn.
                      if (IsFinite(ends[0]) && IsFinite(ends[1]))
                          DrawSmoothLine(ends[0].GetX() + m_OriginX, ends[0].GetY() + m_OriginY,
                                         ends[1].GetX() + m_OriginX, ends[1].GetY() + m_OriginY);
                  });
}

template <class Iterator>
void TDIBSurface<Iterator>::DrawPoints(Core::C2DFloatPoint const* points, int count)
{
    ForEachRun<1>(points, count,
                  [this](Core::C2DFloatPoint const* point)
                  {
                      if (IsFinite(*point))
                          DrawSmoothPoint(point->GetX() + m_OriginX, point->GetY() + m_OriginY);
                  });
}

template <class Iterator>
void TDIBSurface<Iterator>::RestoreState()
{
    CBitmapSurface::RestoreState();
    // Read back after the base has restored its state; otherwise the next primitive would use the
    // colour set before the restore.
    m_PenColor = GetPenColor();
}

template <class Iterator>
Platform::Graphics::CNativeContext* TDIBSurface<Iterator>::DetachNativeContext()
{
    // Prepare refuses to start without pixels, so no later primitive reaches the memory of a
    // context that was given away.
    m_Pixels = nullptr;
    return CBitmapSurface::DetachNativeContext();
}

// The clip comes relative to the origin and is moved to device coordinates before it is cut to the
// bitmap. BeginPixelAccess comes last, so that no early return leaves an access open.
template <class Iterator>
bool TDIBSurface<Iterator>::Prepare()
{
    if (m_Pixels == nullptr)
        return false;
    m_Origin = GetOrigin();
    m_OriginX = static_cast<float>(m_Origin.GetDX());
    m_OriginY = static_cast<float>(m_Origin.GetDY());
    // The platform keeps a bitmap context's clip inside its pixels; the bounds are applied
    // again so that no clip could ever make a write land outside them.
    Core::C2DRectangle const clip = GetClipRect();
    std::int64_t const x = std::int64_t(clip.GetX()) + m_Origin.GetDX();
    std::int64_t const y = std::int64_t(clip.GetY()) + m_Origin.GetDY();
    std::int64_t const left = std::max<std::int64_t>(x, 0);
    std::int64_t const top = std::max<std::int64_t>(y, 0);
    // The right edge is counted from x, not from the already cut left. With x = -3, a width of 20
    // and a bitmap 10 wide, the clip runs from 0 to min(17, 10) = 10.
    std::int64_t const right = std::min<std::int64_t>(x + clip.GetWidth(), m_Width);
    std::int64_t const bottom = std::min<std::int64_t>(y + clip.GetHeight(), m_Height);
    if (left >= right || top >= bottom)
        return false;
    m_Clip = Core::C2DRectangle(int(left), int(top), int(right - left), int(bottom - top));
    m_ClipLeft = static_cast<float>(left);
    // right and bottom are exclusive, whereas the float clipping works with inclusive edges, hence
    // the last column and row.
    m_ClipRight = static_cast<float>(right - 1);
    m_ClipTop = static_cast<float>(top);
    m_ClipBottom = static_cast<float>(bottom - 1);
    m_Pen = Writer::MakePen(m_PenColor);
    Platform::Graphics::BeginPixelAccess(GetNativeContext());
    return true;
}

template <class Iterator>
typename TDIBSurface<Iterator>::Unit* TDIBSurface<Iterator>::PixelAt(int x, int y) const
{
    // Widening before the multiplication keeps the offset of a large bitmap from overflowing int.
    // The caller must have clipped x and y.
    return m_Pixels + static_cast<std::ptrdiff_t>(y) * m_Stride +
           static_cast<std::ptrdiff_t>(x) * Iterator::kUnitsPerPixel;
}

template <class Iterator>
bool TDIBSurface<Iterator>::IsInClip(std::int64_t x, std::int64_t y) const
{
    return x >= m_Clip.GetX() && y >= m_Clip.GetY() && x < m_Clip.GetX() + m_Clip.GetWidth() &&
           y < m_Clip.GetY() + m_Clip.GetHeight();
}

template <class Iterator>
void TDIBSurface<Iterator>::DrawClippedLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    std::int64_t const left = m_Clip.GetX();
    std::int64_t const top = m_Clip.GetY();
    // ClipToEdges takes inclusive edges, so the far ones are one less than position plus size.
    if (!ClipToEdges(x1, y1, x2, y2, left, left + m_Clip.GetWidth() - 1, top, top + m_Clip.GetHeight() - 1))
        return;

    // Both ends now lie in the clip, inside the pixels.
    int ax = int(x1);
    int ay = int(y1);
    int bx = int(x2);
    int by = int(y2);
    bool const steep = AlongMajorAxis(ax, ay, bx, by);
    int const dx = bx - ax;
    int const dy = std::abs(by - ay);
    int const step = ay < by ? 1 : -1;
    // Starting at half of dx centres the steps. From (0, 0) to (4, 2), error starts at 2 and the
    // rows are 0, 0, 1, 1, 2. As dy never exceeds dx, one correction per column is enough. A
    // single point has dx = 0 and writes one pixel.
    int error = dx / 2;
    int y = ay;
    for (int x = ax; x <= bx; ++x)
    {
        // x runs along the major axis, so a steep line swaps the coordinates back here.
        Writer::Write(steep ? PixelAt(y, x) : PixelAt(x, y), m_Pen);
        error -= dy;
        if (error < 0)
        {
            y += step;
            error += dx;
        }
    }
}

template <class Iterator>
void TDIBSurface<Iterator>::DrawSmoothLine(float x0, float y0, float x1, float y1)
{
    if (!ClipToEdges(x0, y0, x1, y1, m_ClipLeft, m_ClipRight, m_ClipTop, m_ClipBottom))
        return;

    bool const steep = AlongMajorAxis(x0, y0, x1, y1);
    // The last row of the minor axis; for a steep line that axis is the bitmap's x, so the limit
    // is the right edge.
    float const far = steep ? m_ClipRight : m_ClipBottom;
    // Equal major coordinates mean a single point here, since the minor difference cannot be the
    // larger one.
    float const gradient = x1 == x0 ? 0.0F : (y1 - y0) / (x1 - x0);
    float const minorDelta = std::fabs(y1 - y0);

    // The end snaps to the nearest column, and ye is the line's height at that column. xgap is the
    // share of the column the line covers: x0 = 2.3 gives column 2, which reaches to 2.5, and so a
    // share of 0.2.
    int const xe = static_cast<int>(x0 + 0.5F);
    double const ye = y0 + double(gradient) * (xe - double(x0));
    float const xgap = 1.0F - Fraction(x0 + 0.5F);
    int const yi = static_cast<int>(ye);
    float const f = static_cast<float>(ye - yi);
    BlendLinePixel(steep, xe, yi, WeightOf((1.0F - f) * xgap));
    // With yi on the last row of the clip, the row after it lies outside and must not be
    // addressed.
    if (float(yi + 1) <= far)
        BlendLinePixel(steep, xe, yi + 1, WeightOf(f * xgap));
    // The height at column xe + 1, where the inner loop begins.
    double minor = ye + gradient;

    int const xe2 = static_cast<int>(x1 + 0.5F);
    double const ye2 = y1 + double(gradient) * (xe2 - double(x1));
    // At the far end the covered part lies before x1, so the fraction itself is the share: x1 =
    // 6.7 gives column 7, covered from 6.5 to 6.7, which is 0.2.
    float const xgap2 = Fraction(x1 + 0.5F);
    int const yi2 = static_cast<int>(ye2);
    float const f2 = static_cast<float>(ye2 - yi2);
    BlendLinePixel(steep, xe2, yi2, WeightOf((1.0F - f2) * xgap2));
    if (float(yi2 + 1) <= far)
        BlendLinePixel(steep, xe2, yi2 + 1, WeightOf(f2 * xgap2));

    if (minorDelta < kFlat)
    {
        int const row = static_cast<int>(y0 + 0.5F);
        // Close enough to a whole row, the inner pixels take the pen at full strength with no
        // neighbour: y0 = 5.002 writes row 5 only.
        if (std::fabs(y0 - float(row)) < kFlat)
        {
            for (int x = xe + 1; x < xe2; ++x)
                Writer::Write(steep ? PixelAt(row, x) : PixelAt(x, row), m_Pen);
            return;
        }
        int const base = static_cast<int>(y0);
        // One pair of weights serves the whole row. y0 = 5.5 gives row 6 a weight of 127 and row 5
        // the remaining 128.
        int const w1 = static_cast<int>(kStrength * Fraction(y0));
        for (int x = xe + 1; x < xe2; ++x)
        {
            BlendLinePixel(steep, x, base + 1, w1);
            BlendLinePixel(steep, x, base, kStrength - w1);
        }
        return;
    }
    for (int x = xe + 1; x < xe2; ++x)
    {
        int const y = static_cast<int>(minor);
        // The two rows share 255 by their distance from the line: a minor of 3.25 gives row 4 a
        // weight of 63 and row 3 one of 192.
        int const w1 = static_cast<int>((minor - y) * kStrength);
        BlendLinePixel(steep, x, y + 1, w1);
        BlendLinePixel(steep, x, y, kStrength - w1);
        minor += gradient;
    }
}

template <class Iterator>
void TDIBSurface<Iterator>::DrawSmoothPoint(float x, float y)
{
    float const left = m_ClipLeft;
    float const right = m_ClipRight;
    float const top = m_ClipTop;
    float const bottom = m_ClipBottom;
    // No pixel of a point this far out lies strictly inside; the test also keeps the
    // truncations below within the range of int.
    if (!(x > left - 1.0F && x < right + 1.0F && y > top - 1.0F && y < bottom + 1.0F))
        return;
    int const xi = static_cast<int>(x);
    int const yi = static_cast<int>(y);
    float const fx = x - float(xi);
    float const fy = y - float(yi);
    struct CCorner
    {
        int m_X;
        int m_Y;
        float m_Coverage;
    };
    // The point spreads over four pixels by its fractions. (4.25, 7.5) covers columns 4 and 5 with
    // 0.375 and 0.125 in each of rows 7 and 8, which become weights 95 and 31.
    CCorner const corners[] = {
        {xi, yi, (1.0F - fx) * (1.0F - fy)},
        {xi + 1, yi, fx * (1.0F - fy)},
        {xi, yi + 1, (1.0F - fx) * fy},
        {xi + 1, yi + 1, fx * fy},
    };
    for (CCorner const& corner : corners)
    {
        float const c = float(corner.m_X);
        float const r = float(corner.m_Y);
        // Strictly inside: the outermost rows and columns of the clip get no points.
        if (left < c && c < right && top < r && r < bottom)
            Writer::Blend(PixelAt(corner.m_X, corner.m_Y), m_Pen, WeightOf(corner.m_Coverage));
    }
}

template <class Iterator>
void TDIBSurface<Iterator>::BlendLinePixel(bool steep, int major, int minor, int weight)
{
    int const w = weight & 0xFF;
    // Returns before PixelAt forms an address. An inner pixel pair whose line lies exactly on the
    // clip's last row passes the row after it with weight 0, and stops here.
    if (w == 0)
        return;
    Writer::Blend(steep ? PixelAt(minor, major) : PixelAt(major, minor), m_Pen, w);
}

// The member templates are defined only in this source, so a new layout needs its instantiation
// here, the extern declaration in the header and a case in CreateBitmapSurface.
template class TDIBSurface<CDIB8MonoIterator>;
template class TDIBSurface<CDIB16BGRIterator>;
template class TDIBSurface<CDIB24BGRIterator>;
template class TDIBSurface<CDIB32BGRIterator>;

IDrawSurface* CreateBitmapSurface(Platform::Graphics::CNativeContext* context)
{
    // Returning before a surface is constructed leaves the reference with the caller.
    if (GetBitmapContextData(context) == nullptr)
        return nullptr;
    // The depth must match the iterator, as the surface derives its stride and pixel addresses
    // from it.
    switch (Platform::Graphics::GetContextBitsPerPixel(context))
    {
    case 8:
        return new TDIBSurface<CDIB8MonoIterator>(context);
    case 16:
        return new TDIBSurface<CDIB16BGRIterator>(context);
    case 24:
        return new TDIBSurface<CDIB24BGRIterator>(context);
    case 32:
        return new TDIBSurface<CDIB32BGRIterator>(context);
    default:
        return new CBitmapSurface(context);
    }
}
}
