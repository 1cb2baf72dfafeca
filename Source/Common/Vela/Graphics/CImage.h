#pragma once

#include "Vela/Graphics/IImage.h"

namespace Vela::Graphics
{
class CImageHolder;

// An image object over a holder's native image; it is one of the holder's users.
// Thread: GUI.
class CImage : public virtual IImage
{
public:
    // A new holder that takes over the caller's reference; null gives an empty image.
    explicit CImage(Platform::Graphics::CNativeImage* image);
    // One more user of the holder.
    explicit CImage(CImageHolder* holder);
    ~CImage() override;
    CImage(CImage const&) = delete;
    CImage& operator=(CImage const&) = delete;

    Platform::Graphics::CNativeImage* GetNativeImage() override;
    Platform::Graphics::CNativeImage* GetNativeImage() const override;
    Core::C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;

protected:
    CImageHolder* GetHolder() const { return m_Holder; }

private:
    CImageHolder* const m_Holder;
};
}
