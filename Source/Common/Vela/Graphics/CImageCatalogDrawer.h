#pragma once

#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CDynamicImageCatalog.h"

namespace Vela::Graphics
{
// A drawer that shows the current image of its own catalog: the base of the film-strip and
// multi-image drawers, whose owners fill the catalog and choose the image from their state.
// Thread: GUI.
class CImageCatalogDrawer : public C2DGraphicsBase
{
public:
    // The owner fills it with one element per picture or strip.
    CDynamicImageCatalog& GetCatalog() { return m_Catalog; }
    int GetCurrentImage() const { return m_CurrentImage; }
    // As transparent as the current image.
    bool IsTransparent() override;

protected:
    CImageCatalogDrawer();

    CDynamicImageCatalog m_Catalog;
    int m_CurrentImage = 0;
};
}
