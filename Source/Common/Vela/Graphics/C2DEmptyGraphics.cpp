/*
 * Paints nothing but still answers hit tests, so it takes no point until it has a size.
 */
#include "Vela/Graphics/C2DEmptyGraphics.h"

namespace Vela::Graphics
{
void C2DEmptyGraphics::Draw(IDrawSurface&, ISimple2DRegion const*) {}

bool C2DEmptyGraphics::HitTest(Core::C2DPoint point)
{
    Core::C2DSize const size = GetSize();
    return point.GetX() >= 0 && point.GetX() < size.GetWidth() && point.GetY() >= 0 && point.GetY() < size.GetHeight();
}
}
