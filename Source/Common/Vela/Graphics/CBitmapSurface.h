#pragma once

#include "Vela/Graphics/CBitmapAdapter.h"
#include "Vela/Graphics/CDrawSurface.h"

namespace Vela::Graphics
{
// A drawing surface over a bitmap context, with the bitmap as its view; everything is drawn
// by the platform unless a pixel layout's TDIBSurface draws lines and points itself. The
// bitmap that made the context keeps its pixels and outlives the surface.
// Thread: GUI.
class CBitmapSurface : public CDrawSurface
{
public:
    // Takes over the caller's reference to the context.
    explicit CBitmapSurface(Platform::Graphics::CNativeContext* context);
    ~CBitmapSurface() override;

    // The translation of the context in device pixels, top-down: (dx, dy) after a Translate
    // by (dx, dy) from the initial state. Scale and rotation are ignored.
    Core::C2DVector GetOrigin() const override;
    IBitmap* GetBitmap() override;
    IBitmap const* GetBitmap() const override;
    // The bitmap view lets go of the context too: the surface has no bitmap afterwards.
    Platform::Graphics::CNativeContext* DetachNativeContext() override;

private:
    CBitmapAdapter m_BitmapView;
};
}
