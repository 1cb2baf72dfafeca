#pragma once

#include "Vela/Core/C2DRectangle.h"
#include "Vela/Core/C2DVector.h"

namespace Vela::Graphics
{
// The set of pixels to redraw, handed with the surface to a drawer's Draw.
// Thread: GUI.
class ISimple2DRegion
{
public:
    // (0, 0, 0, 0) for an empty region.
    virtual Core::C2DRectangle GetBounds() const = 0;
    virtual bool IsEmpty() const = 0;
    // A copy that changes independently; the caller owns it.
    virtual ISimple2DRegion* Clone() const = 0;
    // The region becomes its intersection with the rectangle.
    virtual void IntersectWith(Core::C2DRectangle const& rectangle) = 0;
    virtual void Offset(Core::C2DVector const& vector) = 0;
    // Bounds of the region's intersection with the rectangle; the region stays as it is.
    virtual Core::C2DRectangle GetIntersectionBounds(Core::C2DRectangle const& rectangle) const = 0;
    virtual ~ISimple2DRegion() = default;
};
}
