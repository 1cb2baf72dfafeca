#pragma once

#include "Vela/Graphics/IDrawSurface.h"

namespace Vela::Graphics
{
// A surface over a native context that its creator may take back before deleting it.
// Thread: GUI.
class IAdaptedDrawSurface : public virtual IDrawSurface
{
public:
    // Gives the context back without releasing it; the surface holds none afterwards.
    virtual Platform::Graphics::CNativeContext* DetachNativeContext() = 0;
};
}
