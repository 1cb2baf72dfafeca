#pragma once

#include "Vela/Graphics/CImageElement.h"

namespace Vela::Graphics
{
// An element drawn with a constant opacity of alpha / 255 over what lies below, which it
// therefore never hides entirely.
// Thread: GUI.
class CAlphaImageElement : public CImageElement
{
public:
    // Takes over both shares; the mask may be null.
    CAlphaImageElement(ISharedImage* image, ISharedBitmap* mask, unsigned char alpha);

    void DrawAt(IDrawSurface& surface, Core::C2DPoint const& destination) override;
    void DrawPart(IDrawSurface& surface, Core::C2DRectangle const& source, Core::C2DPoint const& destination) override;
    // True, whatever the alpha: the image itself may have transparent pixels.
    bool IsTransparent() override;

private:
    unsigned char const m_Alpha;
};
}
