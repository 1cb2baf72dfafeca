#pragma once

#include "Vela/Graphics/C2DColorGraphicsBase.h"

namespace Vela::Graphics
{
// A plain opaque area of one colour, for dialogs and skin widgets; it answers hit tests with
// the flag it was given, wherever the point is.
// Thread: GUI.
class CColorDrawer : public C2DColorGraphicsBase
{
public:
    CColorDrawer(CRGBColor const& color, bool hitTestable);

    // Fills the region's bounds (the drawer's area without one); the surface's clip limits it.
    void Draw(IDrawSurface& surface, ISimple2DRegion const* region) override;
    bool HitTest(Core::C2DPoint point) override;
    bool IsTransparent() override;

private:
    bool const m_HitTestable;
};
}
