#pragma once

#include "Vela/Graphics/CImage.h"
#include "Vela/Graphics/ISharedImage.h"

namespace Vela::Graphics
{
// An image whose shares show the same native image, released by the last of them.
// Thread: GUI.
class CSharedImage : public CImage, public virtual ISharedImage
{
public:
    using CImage::CImage;

    ISharedImage* Share() override;
    ISharedImage* Share() const override;
    int GetReferenceCount() const override;
};
}
