/*
 * Owns the image and mask of one slot and clips source rectangles to the image.
 */
#include "Vela/Graphics/CImageElement.h"

#include "Vela/Graphics/ISharedBitmap.h"
#include "Vela/Graphics/ISharedImage.h"

namespace Vela::Graphics
{
CImageElement::CImageElement(ISharedImage* image, ISharedBitmap* mask)
    : m_Image(image)
    , m_Mask(mask)
{
}

// Defaulted here because unique_ptr needs the complete share types to delete them.
CImageElement::~CImageElement() = default;

Core::C2DRectangle CImageElement::GetPart(Core::C2DRectangle const& source) const
{
    return Core::C2DRectangle(Core::C2DPoint(), m_Image->GetSize()).Intersect(source);
}
}
