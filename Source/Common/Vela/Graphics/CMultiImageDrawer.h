#pragma once

#include "Vela/Graphics/CImageCatalogDrawer.h"

namespace Vela::Graphics
{
// Shows one whole picture out of several, unscaled at its origin: buttons and meters keep
// their pictures in the catalog and choose one from their state.
// Thread: GUI.
class CMultiImageDrawer : public CImageCatalogDrawer
{
public:
    // Redraws on every change of index, even to a slot of the same picture.
    void SetCurrentImage(int index);
    // The largest width and height over the pictures, taken separately.
    Core::C2DSize GetMaxImageSize() const;
    void FitSizeToImages();

    void Draw(IDrawSurface& surface, ISimple2DRegion const* region) override;
    bool HitTest(Core::C2DPoint point) override;
};
}
