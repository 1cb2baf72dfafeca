/*
 * Keeps sets of whole pixels in Cairo regions behind a reference-counted handle. Rectangles in
 * doubles are rounded outwards to integers on the way in, and results are turned back into doubles
 * on the way out. New handles are made through Adopt, which turns a failure inside Cairo into
 * null. Intersections and unions are computed in a fresh copy that replaces the result's region
 * only on success, while an offset changes the region in place for everyone holding a reference.
 */
#include "Platform/Graphics/Region.h"

#include "Platform/Graphics/RefCounted.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <new>

namespace Platform::Graphics
{
namespace
{
// Coordinates stay well inside the 32-bit range that Cairo's regions compute in.
double constexpr kCoordinateLimit = 1 << 30;

// Clamps before the cast, because converting a double outside int's range is undefined. NaN would
// pass through the clamp, so callers test for finite input first.
int ToCoordinate(double value)
{
    return static_cast<int>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}
}

// The region behind the handle: a Cairo region, which Cairo's region calls replace whole.
class CRegion : public CRefCounted
{
public:
    explicit CRegion(cairo_region_t* region)
        : m_Region(region)
    {
    }
    cairo_region_t* Get() const { return m_Region; }
    // Takes ownership of the region and destroys the old one, so the argument must be a different
    // region from the one held.
    void Replace(cairo_region_t* region)
    {
        cairo_region_destroy(m_Region);
        m_Region = region;
    }

private:
    ~CRegion() override { cairo_region_destroy(m_Region); }

    cairo_region_t* m_Region;
};

namespace
{
// Takes over the Cairo region; null, the region destroyed, when Cairo ran out of memory.
CRegion* Adopt(cairo_region_t* region)
{
    // Cairo reports a failed creation through an error region rather than a null pointer, so the
    // status is what has to be tested.
    CRegion* const adopted =
        cairo_region_status(region) == CAIRO_STATUS_SUCCESS ? new (std::nothrow) CRegion(region) : nullptr;
    if (adopted == nullptr)
        cairo_region_destroy(region);
    return adopted;
}

// Computes a copy of first combined with second and puts it into result: Cairo's calls
// change their first region in place, and result may be either input.
bool Combine(CRegion const* first, CRegion const* second, CRegion* result,
             cairo_status_t (*combine)(cairo_region_t*, cairo_region_t const*))
{
    if (first == nullptr || second == nullptr || result == nullptr)
        return false;
    cairo_region_t* const combined = cairo_region_copy(first->Get());
    if (cairo_region_status(combined) != CAIRO_STATUS_SUCCESS ||
        combine(combined, second->Get()) != CAIRO_STATUS_SUCCESS)
    {
        cairo_region_destroy(combined);
        return false;
    }
    // Reached only after both steps succeeded, which leaves result untouched on failure. When
    // result is also second, its old region is destroyed only after it has been read.
    result->Replace(combined);
    return true;
}
}

CRegion* CreateRegion(CRect const& rect)
{
    // Not-finite input gives an empty region, not null: null is kept for a lack of memory.
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) || !std::isfinite(rect.height) ||
        !(rect.width > 0.0) || !(rect.height > 0.0))
        return Adopt(cairo_region_create());
    // The edges are rounded, not the size: x 1.5 and width 2 give left 1 and right 4, three pixels
    // wide, where rounding the width alone would lose the last one.
    int const left = ToCoordinate(std::floor(rect.x));
    int const top = ToCoordinate(std::floor(rect.y));
    int const right = ToCoordinate(std::ceil(rect.x + rect.width));
    int const bottom = ToCoordinate(std::ceil(rect.y + rect.height));
    cairo_rectangle_int_t const area = {left, top, right - left, bottom - top};
    return Adopt(cairo_region_create_rectangle(&area));
}

CRegion* CopyRegion(CRegion const* region)
{
    return region != nullptr ? Adopt(cairo_region_copy(region->Get())) : nullptr;
}

CRegion* Retain(CRegion* region)
{
    return RetainObject(region);
}

void Release(CRegion* region)
{
    ReleaseObject(region);
}

CRect GetRegionBounds(CRegion const* region)
{
    if (IsRegionEmpty(region))
        return CRect();
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(region->Get(), &extents);
    return {static_cast<double>(extents.x), static_cast<double>(extents.y), static_cast<double>(extents.width),
            static_cast<double>(extents.height)};
}

bool IsRegionEmpty(CRegion const* region)
{
    return region == nullptr || cairo_region_is_empty(region->Get());
}

int GetRegionRectCount(CRegion const* region)
{
    return region == nullptr ? 0 : cairo_region_num_rectangles(region->Get());
}

CRect GetRegionRect(CRegion const* region, int index)
{
    // A null region has a count of 0, so this test also refuses null before Get is called on it.
    if (index < 0 || index >= GetRegionRectCount(region))
        return CRect();
    cairo_rectangle_int_t area;
    cairo_region_get_rectangle(region->Get(), index, &area);
    return {static_cast<double>(area.x), static_cast<double>(area.y), static_cast<double>(area.width),
            static_cast<double>(area.height)};
}

bool IntersectRegions(CRegion const* first, CRegion const* second, CRegion* result)
{
    return Combine(first, second, result, cairo_region_intersect);
}

bool UniteRegions(CRegion const* first, CRegion const* second, CRegion* result)
{
    return Combine(first, second, result, cairo_region_union);
}

void OffsetRegion(CRegion* region, double dx, double dy)
{
    // Halves round away from zero: 2.5 moves by 3 and -2.5 by -3.
    if (region != nullptr && std::isfinite(dx) && std::isfinite(dy))
        cairo_region_translate(region->Get(), ToCoordinate(std::round(dx)), ToCoordinate(std::round(dy)));
}
}
