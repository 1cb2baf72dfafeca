#pragma once

#include "Vela/Graphics/CImageElement.h"

namespace Vela::Graphics
{
// An element drawn as its image is, opaque pixels covering what lies below.
// Thread: GUI.
class CNormalImageElement : public CImageElement
{
public:
    using CImageElement::CImageElement;

    void DrawAt(IDrawSurface& surface, Core::C2DPoint const& destination) override;
    void DrawPart(IDrawSurface& surface, Core::C2DRectangle const& source, Core::C2DPoint const& destination) override;
    // False.
    bool IsTransparent() override;
};
}
