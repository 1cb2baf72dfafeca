#pragma once

#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/CImageCatalog.h"

namespace Vela::Graphics
{
class ISharedBitmap;
class ISharedImage;

// The drawer of one image: unscaled at its origin, tiled over its area from its origin, or
// stretched to its size through a cached bitmap that is scaled again only when the size or
// the image changes. The skin's image settings "repeat" and "stretch" choose the mode.
// Thread: GUI.
class CImageGraphics : public C2DGraphicsBase
{
public:
    enum EDrawMode : int
    {
        kDrawNormal = 0,
        kDrawRepeat = 1,
        kDrawStretch = 2,
    };

    // An empty image, transparent, drawn in the normal mode: nothing is drawn until an image
    // is set.
    CImageGraphics();

    // Both keep a share of the image and of the mask (which may be null) and fire no redraw:
    // the owner invalidates.
    void SetImage(ISharedImage const& image, ISharedBitmap const* mask);
    void SetAlphaImage(ISharedImage const& image, ISharedBitmap const* mask, unsigned char alpha);
    Core::C2DSize GetImageSize() const;
    void FitSizeToImage();
    // Redraws on a change only. Modes other than the three draw as the normal one.
    void SetDrawMode(int mode);
    int GetDrawMode() const { return m_DrawMode; }

    void Draw(IDrawSurface& surface, ISimple2DRegion const* region) override;
    // Repeat: the point taken modulo the image size; stretch: everywhere; otherwise the
    // image's hit test (its mask, else its rectangle).
    bool HitTest(Core::C2DPoint point) override;
    bool IsTransparent() override;

private:
    void DrawTiles(IDrawSurface& surface, Core::C2DRectangle const& area) const;
    // Scales the image into the cache when the drawer's size or the image changed.
    void UpdateCache();

    CImageCatalog m_Catalog;
    int m_DrawMode = kDrawNormal;
    CDIBBitmap m_Cache;
    bool m_CacheDirty = false;
};
}
