#pragma once

#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CRGBColor.h"

namespace Vela::Graphics
{
// A one-pixel frame around the drawer's area, white until told otherwise; the inside is not
// painted and the frame never takes the mouse.
// Thread: GUI.
class C2DRectangleGraphics : public C2DGraphicsBase
{
public:
    C2DRectangleGraphics() = default;

    // Ignores the region.
    void Draw(IDrawSurface& surface, ISimple2DRegion const* region) override;
    bool HitTest(Core::C2DPoint point) override;
    bool IsTransparent() override;
    // Redraws only when the colour changes.
    void SetColor(unsigned char red, unsigned char green, unsigned char blue);

private:
    CRGBColor m_Color{255, 255, 255};
    // A line style of the surfaces; solid.
    int m_PenStyle = 0;
};
}
