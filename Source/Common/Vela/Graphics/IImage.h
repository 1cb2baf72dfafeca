#pragma once

#include "Vela/Core/C2DSize.h"

namespace Platform::Graphics
{
class CNativeImage;
}

namespace Vela::Graphics
{
// A picture that surfaces draw: a native image, shared and never copied.
// Thread: GUI.
class IImage
{
public:
    // Not retained for the caller; null for an empty image. A handle: the const form gives
    // the same one.
    virtual Platform::Graphics::CNativeImage* GetNativeImage() = 0;
    virtual Platform::Graphics::CNativeImage* GetNativeImage() const = 0;
    // 0 × 0 for an empty image.
    virtual Core::C2DSize GetSize() const = 0;
    // 0 for an empty image.
    virtual int GetBitsPerPixel() const = 0;
    virtual ~IImage() = default;
};
}
