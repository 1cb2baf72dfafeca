#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/C2DRectangle.h"
#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/TDynamicVector.h"
#include "Vela/Core/TEqualOperatorCopier.h"

namespace Vela::Graphics
{
class CImageElement;
class IDrawSurface;
class ISharedBitmap;
class ISharedImage;

// The hit-test threshold of every image drawer: a mask grey above a fifth of white hits.
float constexpr kImageHitThreshold = 0.2f;

// An indexed list of images, each with an optional mask for hit tests, drawn opaquely or with
// a constant alpha; a slot may be empty. The catalog owns its elements, each element its
// shares. An index is valid when 0 <= index < count; calls with another index, or on an empty
// slot, change nothing and give the defaults each one names.
// Thread: GUI.
class CImageCatalog
{
public:
    // That many empty slots; a negative count gives none.
    explicit CImageCatalog(int count);
    virtual ~CImageCatalog();
    CImageCatalog(CImageCatalog const&) = delete;
    CImageCatalog& operator=(CImageCatalog const&) = delete;

    int GetCount() const { return m_Elements.GetCount(); }
    // Drops the elements from count on; new slots are empty. A negative count gives none.
    void SetCount(int count);
    // Puts an element drawn opaquely in the slot, holding a Share of the image and a
    // CreateShared of the mask (which may be null); the caller keeps its own.
    void SetImage(int index, ISharedImage const& image, ISharedBitmap const* mask);
    // The same for an element drawn with the opacity alpha / 255.
    void SetAlphaImage(int index, ISharedImage const& image, ISharedBitmap const* mask, unsigned char alpha);
    // The element's own share, not a new one; null for an invalid index or an empty slot.
    ISharedImage* GetImage(int index) const;
    // The element's DrawPart.
    void DrawElement(int index, IDrawSurface& surface, Core::C2DRectangle const& source,
                     Core::C2DPoint const& destination) const;
    // 0 × 0 for an invalid index or an empty slot.
    Core::C2DSize GetElementSize(int index) const;
    // The largest width and the largest height over the elements, taken separately; 0 × 0
    // for an empty catalog.
    Core::C2DSize GetMaxElementSize() const;
    // True for an invalid index or an empty slot.
    bool IsElementTransparent(int index) const;
    // Whether both slots are filled and show one native image (two empty images count as
    // one); false for an invalid index or an empty slot.
    bool IsSameImage(int first, int second) const;
    // Whether the point, taken relative to the origin, hits the element: inside the mask's
    // size where the mask's grey (red + 2 × green + blue) / 4 is above threshold × 255, or,
    // without a mask, anywhere inside the image's rectangle, whatever its alpha.
    bool HitTestElement(int index, Core::C2DPoint const& point, Core::C2DPoint const& origin, float threshold) const;

private:
    // Null for an invalid index or an empty slot.
    CImageElement* GetElement(int index) const;
    // Replaces the element of a valid index, deleting the old one.
    void PutElement(int index, CImageElement* element);

    Core::TDynamicVector<CImageElement*, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier> m_Elements;
};
}
