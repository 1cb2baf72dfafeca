// A picture file that a skin names (PNG or JPEG, recognised by its content) through the
// image loader: either an image within the size limits, drawable, or nothing.
#include "FuzzTargets.h"

#include "CScratchCanvas.h"
#include "FuzzSupport.h"

#include "Platform/Graphics/Drawing.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageFile.h"
#include "Platform/Graphics/ImageLimits.h"

#include <string>

namespace Fuzz
{
void FuzzPicture(std::uint8_t const* data, std::size_t size)
{
    std::string const path = WriteScratchFile("picture", data, size);
    // The size a header gives is asked only once it is within the limits.
    auto const mayDecode = [](int width, int height, int bitsPerPixel)
    {
        Require(Platform::Graphics::GetImageBufferSize(width, height, bitsPerPixel / 8) > 0,
                "a size asked is within the limits");
        return true;
    };
    Platform::Graphics::CNativeImage* const image = Platform::Graphics::LoadImageFile(path.c_str(), mayDecode);
    if (image == nullptr)
        return;
    int const width = Platform::Graphics::GetImageWidth(image);
    int const height = Platform::Graphics::GetImageHeight(image);
    Require(Platform::Graphics::GetImageBufferSize(width, height, 4) > 0, "a loaded picture is within the limits");
    CScratchCanvas const canvas;
    Platform::Graphics::DrawImage(canvas.Get(), {0.0, 0.0, CScratchCanvas::kSide, CScratchCanvas::kSide}, image);
    Platform::Graphics::Release(image);
}
}
