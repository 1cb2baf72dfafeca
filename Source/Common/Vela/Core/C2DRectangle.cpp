/*
 * Computes rectangle overlaps one axis at a time. Intersect, Subtract and IsInside split a
 * rectangle into a horizontal and a vertical span, work in 64 bits, and the first two narrow to
 * int only when they build the result. The two-corner constructor and Normalize widen and saturate
 * in the same way, but directly on position and size.
 */
#include "Vela/Core/C2DRectangle.h"

#include <algorithm>
#include <cstdint>

namespace Vela::Core
{
namespace
{
// One axis of a rectangle in 64 bits, so that its far edge never overflows.
struct SSpan
{
    std::int64_t start;
    std::int64_t length;

    // The first coordinate past the span; it equals start when the length is 0.
    std::int64_t End() const { return start + length; }
};

SSpan HorizontalSpan(C2DRectangle const& rectangle)
{
    return {rectangle.GetX(), rectangle.GetWidth()};
}
SSpan VerticalSpan(C2DRectangle const& rectangle)
{
    return {rectangle.GetY(), rectangle.GetHeight()};
}

// Equal edges count as covered, so a span covers itself.
bool Covers(SSpan const& outer, SSpan const& inner)
{
    return outer.start <= inner.start && outer.End() >= inner.End();
}

// Cuts from span what cut covers at one end: the start side when cut begins at or
// before span, otherwise the end side, and only when cut reaches span's end. An overlap
// below 1 changes nothing.
void CutEnd(SSpan& span, SSpan const& cut)
{
    if (cut.start <= span.start)
    {
        // Span 0 to 10 with a cut from -5 to 3 gives an overlap of 3, leaving start 3 and length
        // 7. A cut reaching past the span's end leaves a negative length, which NonEmptyOrZero
        // later turns into 0.
        std::int64_t const overlap = cut.End() - span.start;
        if (overlap >= 1)
        {
            span.start += overlap;
            span.length -= overlap;
        }
    }
    else if (cut.End() >= span.End())
    {
        // Span 0 to 10 with a cut from 7 to 12 loses 3 and keeps its start.
        std::int64_t const overlap = span.End() - cut.start;
        if (overlap >= 1)
            span.length -= overlap;
    }
}

int NonEmptyOrZero(std::int64_t length)
{
    return length < 1 ? 0 : SaturateToInt(length);
}
}

// The last corner is inclusive, hence the 1: columns 10 to 14 give a width of 5.
C2DRectangle::C2DRectangle(C2DPoint const& first, C2DPoint const& last)
    : m_Position(first)
    , m_Size(SaturateToInt(static_cast<std::int64_t>(last.GetX()) + 1 - first.GetX()),
             SaturateToInt(static_cast<std::int64_t>(last.GetY()) + 1 - first.GetY()))
{
}

void C2DRectangle::Normalize()
{
    if (GetWidth() < 0)
    {
        // The position must move first, while the width is still negative: x 10 with width -4
        // becomes x 6 with width 4.
        m_Position += C2DVector(GetWidth(), 0);
        SetWidth(SaturateToInt(-static_cast<std::int64_t>(GetWidth())));
    }
    if (GetHeight() < 0)
    {
        m_Position += C2DVector(0, GetHeight());
        SetHeight(SaturateToInt(-static_cast<std::int64_t>(GetHeight())));
    }
}

C2DRectangle C2DRectangle::Intersect(C2DRectangle const& other) const
{
    SSpan const horizontal = HorizontalSpan(*this), otherHorizontal = HorizontalSpan(other);
    SSpan const vertical = VerticalSpan(*this), otherVertical = VerticalSpan(other);
    std::int64_t const x = std::max(horizontal.start, otherHorizontal.start);
    std::int64_t const y = std::max(vertical.start, otherVertical.start);
    std::int64_t const width = std::min(horizontal.End(), otherHorizontal.End()) - x;
    std::int64_t const height = std::min(vertical.End(), otherVertical.End()) - y;
    // Columns 0 to 10 and 6 to 20 give x 6 and width 4. A negative size on either side ends before
    // it starts, so it gives 0 here.
    return C2DRectangle(SaturateToInt(x), SaturateToInt(y), NonEmptyOrZero(width), NonEmptyOrZero(height));
}

void C2DRectangle::Subtract(C2DRectangle const& other)
{
    SSpan horizontal = HorizontalSpan(*this);
    SSpan vertical = VerticalSpan(*this);
    SSpan const otherHorizontal = HorizontalSpan(other);
    SSpan const otherVertical = VerticalSpan(other);
    // When other covers both axes this first branch is taken: the height becomes 0, while x and
    // width stay.
    if (Covers(otherHorizontal, horizontal))
        CutEnd(vertical, otherVertical);
    else if (Covers(otherVertical, vertical))
        CutEnd(horizontal, otherHorizontal);
    *this = C2DRectangle(SaturateToInt(horizontal.start), SaturateToInt(vertical.start),
                         NonEmptyOrZero(horizontal.length), NonEmptyOrZero(vertical.length));
}

bool IsInside(C2DPoint const& point, C2DRectangle const& rectangle)
{
    // A span with a length of 0 or less holds no point.
    SSpan const horizontal = HorizontalSpan(rectangle);
    SSpan const vertical = VerticalSpan(rectangle);
    return horizontal.start <= point.GetX() && point.GetX() < horizontal.End() && vertical.start <= point.GetY() &&
           point.GetY() < vertical.End();
}
}
