#pragma once

#include "Vela/Graphics/C2DColorGraphicsBase.h"

namespace Vela::Graphics
{
// A one-pixel frame around the drawer's area, white until told otherwise; the inside is not
// painted and the frame never takes the mouse.
// Thread: GUI.
class C2DRectangleGraphics : public C2DColorGraphicsBase
{
public:
    C2DRectangleGraphics();

    // Ignores the region.
    void Draw(IDrawSurface& surface, ISimple2DRegion const* region) override;
    bool HitTest(Core::C2DPoint point) override;
    bool IsTransparent() override;

private:
    // A line style of the surfaces; solid.
    int m_PenStyle = 0;
};
}
