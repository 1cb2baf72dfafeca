#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/Graphics/CRGBColor.h"

namespace Vela::Graphics
{
// Reads and writes single pixels of a bitmap. No bounds checks: the caller keeps
// 0 ≤ x < width and 0 ≤ y < height. Valid while the bitmap keeps its context.
// Thread: GUI.
class IRGBPixelAccess
{
public:
    virtual CRGBColor GetPixel(Core::C2DPoint const& point) const = 0;
    virtual void SetPixel(Core::C2DPoint const& point, CRGBColor const& color) = 0;
    virtual ~IRGBPixelAccess() = default;
};
}
