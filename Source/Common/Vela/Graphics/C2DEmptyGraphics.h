#pragma once

#include "Vela/Graphics/C2DGraphicsBase.h"

namespace Vela::Graphics
{
// The drawer of a hit area that shows nothing: the invisible buttons and switches, the
// scratch pad and the mouse-coordinates area lay one over a picture drawn by something else.
// It never asks for a redraw.
// Thread: GUI.
class C2DEmptyGraphics : public C2DGraphicsBase
{
public:
    // 0 by 0; transparent, and hit inside its size.
    C2DEmptyGraphics() = default;

    void Draw(IDrawSurface& surface, ISimple2DRegion const* region) override;
    // Exactly for 0 <= x < width and 0 <= y < height.
    bool HitTest(Core::C2DPoint point) override;
    bool IsTransparent() override { return true; }
};
}
