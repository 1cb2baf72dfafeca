#pragma once

#include "Vela/Core/C2DPoint.h"

namespace Vela::Graphics
{
class IDrawSurface;
class ISimple2DRegion;

// Draws itself, at its own origin, into a surface.
// Thread: GUI.
class I2DDrawer
{
public:
    // The region is the area to redraw, in drawer coordinates; null means all of it.
    virtual void Draw(IDrawSurface& surface, ISimple2DRegion const* region) = 0;
    virtual bool HitTest(Core::C2DPoint point) = 0;
    virtual ~I2DDrawer() = default;
};
}
