#pragma once

#include "Vela/Graphics/CColorDrawer.h"

namespace Vela::Graphics
{
// A plain area of one colour inside a frame of another, for windows that draw their own edge:
// a box that lies over the editor must not read as a part of it, with or without a window
// manager's decoration.
// Thread: GUI.
class CFramedColorDrawer : public CColorDrawer
{
public:
    // The frame takes frameWidth pixels along each edge, inside the drawer's area.
    CFramedColorDrawer(CRGBColor const& color, CRGBColor const& frameColor, int frameWidth, bool hitTestable);

    // Fills the region's bounds, then the frame; the surface's clip limits both.
    void Draw(IDrawSurface& surface, ISimple2DRegion const* region) override;

private:
    CRGBColor const m_FrameColor;
    int const m_FrameWidth;
};
}
