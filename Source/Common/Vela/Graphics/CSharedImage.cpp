/*
 * Hands one holder to further image objects and reports that holder's count, not one kept per
 * share.
 */
#include "Vela/Graphics/CSharedImage.h"

#include "Vela/Graphics/CImageHolder.h"

namespace Vela::Graphics
{
ISharedImage* CSharedImage::Share()
{
    return new CSharedImage(GetHolder());
}

ISharedImage* CSharedImage::Share() const
{
    return new CSharedImage(GetHolder());
}

int CSharedImage::GetReferenceCount() const
{
    return GetHolder()->GetCount();
}
}
