#pragma once

#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Layer.h"
#include "Platform/Graphics/Objects.h"

namespace Platform::Graphics::Testing
{
// A layer showing a 32-bit bitmap context's pixels, which the caller keeps while the layer
// lives: what tests draw where the framework draws a layer it was handed.
inline CNativeLayer* CreateLayerFromContext(CNativeContext* context)
{
    int const width = GetContextWidth(context);
    int const height = GetContextHeight(context);
    CDataProvider* const provider =
        CreateDataProvider(nullptr, GetContextPixels(context), static_cast<std::size_t>(4) * width * height, nullptr);
    CColorSpace* const colorSpace = CreateRGBColorSpace();
    CNativeImage* const image =
        CreateImage(width, height, 8, 32, 4 * width, colorSpace, kBitmapInfoPremultipliedARGB, provider);
    Release(colorSpace);
    Release(provider);
    CNativeLayer* const layer = image != nullptr ? new CNativeLayer(image) : nullptr;
    Release(image);
    return layer;
}
}
