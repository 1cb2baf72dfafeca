#pragma once

#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CRGBColor.h"

namespace Vela::Graphics
{
// A plain opaque area of one colour, for dialogs and skin widgets; it answers hit tests with
// the flag it was given, wherever the point is.
// Thread: GUI.
class CColorDrawer : public C2DGraphicsBase
{
public:
    CColorDrawer(CRGBColor const& color, bool hitTestable);

    // Fills the region's bounds (the drawer's area without one); the surface's clip limits it.
    void Draw(IDrawSurface& surface, ISimple2DRegion const* region) override;
    bool HitTest(Core::C2DPoint point) override;
    bool IsTransparent() override;
    // Redraws only when the colour changes.
    void SetColor(unsigned char red, unsigned char green, unsigned char blue);

private:
    CRGBColor m_Color;
    bool const m_HitTestable;
};
}
