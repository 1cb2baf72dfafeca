#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/C2DRectangle.h"

#include <memory>

namespace Vela::Graphics
{
class IDrawSurface;
class ISharedBitmap;
class ISharedImage;

// One slot of an image catalog: a share of an image and, for hit tests, an optional share of
// a mask bitmap, both owned by the element. Subclasses choose opaque or constant-alpha drawing.
// Thread: GUI.
class CImageElement
{
public:
    // Takes over both shares; the mask may be null.
    CImageElement(ISharedImage* image, ISharedBitmap* mask);
    virtual ~CImageElement();
    CImageElement(CImageElement const&) = delete;
    CImageElement& operator=(CImageElement const&) = delete;

    // The whole image, unscaled, its top left at the destination.
    virtual void DrawAt(IDrawSurface& surface, Core::C2DPoint const& destination) = 0;
    // The part of the image inside the source rectangle, unscaled, the part's top left at the
    // destination even when the image cut the source on its left or top side.
    virtual void DrawPart(IDrawSurface& surface, Core::C2DRectangle const& source,
                          Core::C2DPoint const& destination) = 0;
    virtual bool IsTransparent() = 0;

    ISharedImage& GetImage() const { return *m_Image; }
    // Null without a mask.
    ISharedBitmap const* GetMask() const { return m_Mask.get(); }

protected:
    // The source rectangle's intersection with (0, 0, image width, image height).
    Core::C2DRectangle GetPart(Core::C2DRectangle const& source) const;

private:
    std::unique_ptr<ISharedImage> const m_Image;
    std::unique_ptr<ISharedBitmap> const m_Mask;
};
}
