#pragma once

#include "Vela/Core/C2DSize.h"

namespace Platform::Graphics
{
class CNativeContext;
class CNativeLayer;
}

namespace Vela::Graphics
{
// An off-screen picture that surfaces draw with DrawLayer. The framework makes none:
// callers that own native layers provide an implementation.
// Thread: GUI.
class ILayer
{
public:
    virtual Platform::Graphics::CNativeLayer* GetNativeLayer() const = 0;
    // The context that draws into the layer.
    virtual Platform::Graphics::CNativeContext* GetNativeContext() const = 0;
    virtual Core::C2DSize GetSize() const = 0;
    virtual ~ILayer() = default;
};
}
