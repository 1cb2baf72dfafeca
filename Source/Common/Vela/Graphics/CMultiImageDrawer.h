#pragma once

#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CDynamicImageCatalog.h"

namespace Vela::Graphics
{
// Shows one whole picture out of several, unscaled at its origin: buttons and meters keep
// their pictures in the catalog and choose one from their state.
// Thread: GUI.
class CMultiImageDrawer : public C2DGraphicsBase
{
public:
    CMultiImageDrawer();

    // The owner fills it with one element per picture.
    CDynamicImageCatalog& GetCatalog() { return m_Catalog; }
    // Redraws on every change of index, even to a slot of the same picture.
    void SetCurrentImage(int index);
    int GetCurrentImage() const { return m_CurrentImage; }
    // The largest width and height over the pictures, taken separately.
    Core::C2DSize GetMaxImageSize() const;
    void FitSizeToImages();

    void Draw(IDrawSurface& surface, ISimple2DRegion const* region) override;
    bool HitTest(Core::C2DPoint point) override;
    bool IsTransparent() override;

private:
    CDynamicImageCatalog m_Catalog;
    int m_CurrentImage = 0;
};
}
