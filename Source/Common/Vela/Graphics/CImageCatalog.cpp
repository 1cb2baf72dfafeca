/*
 * Keeps an array of elements that it owns, each an image with an optional mask, and draws,
 * measures and hit-tests them by index. The two setters build an element with its own shares and
 * pass it to PutElement. Readers go through GetElement, where a bad index and an empty slot both
 * become null, and each turns that null into a harmless answer such as an empty size or no hit.
 */
#include "Vela/Graphics/CImageCatalog.h"

#include "Vela/Graphics/BitmapPixel.h"
#include "Vela/Graphics/CAlphaImageElement.h"
#include "Vela/Graphics/CNormalImageElement.h"
#include "Vela/Graphics/ISharedBitmap.h"
#include "Vela/Graphics/ISharedImage.h"

#include <algorithm>

namespace Vela::Graphics
{
CImageCatalog::CImageCatalog(int count)
    : m_Elements(count)
{
}

CImageCatalog::~CImageCatalog()
{
    // The array holds plain pointers, so the elements have to be deleted here.
    SetCount(0);
}

void CImageCatalog::SetCount(int count)
{
    // A negative count is taken as 0. Going from 5 to 3 deletes elements 3 and 4; growing skips
    // the loop.
    count = count > 0 ? count : 0;
    // Emptied before the resize: a vector that keeps its capacity keeps the old pointers.
    for (int i = count; i < m_Elements.GetCount(); ++i)
    {
        delete m_Elements.GetData()[i];
        m_Elements.GetData()[i] = nullptr;
    }
    m_Elements.SetCount(count, true);
}

void CImageCatalog::SetImage(int index, ISharedImage const& image, ISharedBitmap const* mask)
{
    // Checked before the element is built, since PutElement does not test the index.
    if (index < 0 || index >= GetCount())
        return;
    PutElement(index, new CNormalImageElement(image.Share(), mask != nullptr ? mask->CreateShared() : nullptr));
}

void CImageCatalog::SetAlphaImage(int index, ISharedImage const& image, ISharedBitmap const* mask, unsigned char alpha)
{
    if (index < 0 || index >= GetCount())
        return;
    PutElement(index, new CAlphaImageElement(image.Share(), mask != nullptr ? mask->CreateShared() : nullptr, alpha));
}

ISharedImage* CImageCatalog::GetImage(int index) const
{
    CImageElement const* const element = GetElement(index);
    // This is the element's own image and not a new share, so the caller must not delete it.
    return element != nullptr ? &element->GetImage() : nullptr;
}

void CImageCatalog::DrawElement(int index, IDrawSurface& surface, Core::C2DRectangle const& source,
                                Core::C2DPoint const& destination) const
{
    if (CImageElement* const element = GetElement(index))
        element->DrawPart(surface, source, destination);
}

Core::C2DSize CImageCatalog::GetElementSize(int index) const
{
    CImageElement const* const element = GetElement(index);
    return element != nullptr ? element->GetImage().GetSize() : Core::C2DSize();
}

// Width and height are taken separately: elements of 10 × 40 and 30 × 20 give 30 × 40, a size that
// no element need have. A catalog without elements gives 0 × 0.
Core::C2DSize CImageCatalog::GetMaxElementSize() const
{
    int width = 0;
    int height = 0;
    for (int i = 0; i < GetCount(); ++i)
    {
        Core::C2DSize const size = GetElementSize(i);
        width = std::max(width, size.GetWidth());
        height = std::max(height, size.GetHeight());
    }
    return {width, height};
}

bool CImageCatalog::IsElementTransparent(int index) const
{
    CImageElement* const element = GetElement(index);
    // An empty slot covers nothing and so counts as transparent.
    return element == nullptr || element->IsTransparent();
}

bool CImageCatalog::IsSameImage(int first, int second) const
{
    CImageElement const* const a = GetElement(first);
    CImageElement const* const b = GetElement(second);
    // Compares the native images, so two shares of one picture are the same whatever their masks
    // or alpha. An empty slot equals nothing, not even another empty slot.
    return a != nullptr && b != nullptr && a->GetImage().GetNativeImage() == b->GetImage().GetNativeImage();
}

bool CImageCatalog::HitTestElement(int index, Core::C2DPoint const& point, Core::C2DPoint const& origin,
                                   float threshold) const
{
    CImageElement const* const element = GetElement(index);
    if (element == nullptr)
        return false;
    Core::C2DPoint const relative(point.GetX() - origin.GetX(), point.GetY() - origin.GetY());
    ISharedBitmap const* const mask = element->GetMask();
    // Without a mask the whole rectangle of the image is hit and the threshold plays no part.
    if (mask == nullptr)
        return Core::IsInside(relative, Core::C2DRectangle(Core::C2DPoint(), element->GetImage().GetSize()));
    // The mask may differ in size from the image, and the pixel read below must lie inside it.
    if (!Core::IsInside(relative, Core::C2DRectangle(Core::C2DPoint(), mask->GetSize())))
        return false;
    int const color = GetBitmapPixel(*mask, relative);
    // The middle byte weighs twice as much as the outer two. A pixel with only that byte at 255
    // gives 510 / 4 = 127, about 0.498 of full scale: a hit for a threshold of 0.4, none for 0.5.
    int const grey = ((color & 0xFF) + 2 * ((color >> 8) & 0xFF) + ((color >> 16) & 0xFF)) / 4;
    // In single precision, as the skins' thresholds were tuned: 51 / 255 is just above 0.2.
    return float(grey) * (1.0f / 255.0f) > threshold;
}

CImageElement* CImageCatalog::GetElement(int index) const
{
    if (index < 0 || index >= m_Elements.GetCount())
        return nullptr;
    return m_Elements.GetData()[index];
}

// Takes the element over and deletes the one in the slot. The index must be in range.
void CImageCatalog::PutElement(int index, CImageElement* element)
{
    // The new element already holds its shares: the caller's image may be the old element's.
    delete m_Elements.GetData()[index];
    m_Elements.GetData()[index] = element;
}
}
