/*
 * Answers questions about an image from the native image in a counted holder, which several image
 * objects can share. The destructor gives back the one reference that each object has.
 */
#include "Vela/Graphics/CImage.h"

#include "Vela/Graphics/CImageHolder.h"
#include "Vela/Graphics/NativeImage.h"

namespace Vela::Graphics
{
CImage::CImage(Platform::Graphics::CNativeImage* image)
    : m_Holder(new CImageHolder(image))
{
}

CImage::CImage(CImageHolder* holder)
    : m_Holder(holder)
{
    // Balances the release in the destructor. The holder must not be null.
    m_Holder->AddReference();
}

CImage::~CImage()
{
    ReleaseImageHolder(m_Holder);
}

Platform::Graphics::CNativeImage* CImage::GetNativeImage()
{
    return m_Holder->GetImage();
}

Platform::Graphics::CNativeImage* CImage::GetNativeImage() const
{
    return m_Holder->GetImage();
}

Core::C2DSize CImage::GetSize() const
{
    return GetNativeImageSize(m_Holder->GetImage());
}

int CImage::GetBitsPerPixel() const
{
    return GetNativeImageBitsPerPixel(m_Holder->GetImage());
}
}
