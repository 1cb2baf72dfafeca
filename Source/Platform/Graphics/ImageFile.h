#pragma once

#include "Platform/Graphics/ImageLimits.h"

#include <functional>

namespace Platform::Graphics
{
class CNativeImage;

// Asked once a picture's header is read and its size has passed the limits of ImageLimits.h,
// with that size and the depth the picture decodes to, before its pixels are allocated or
// decoded: false refuses the picture. An empty check takes every picture.
using ImageSizeCheck = std::function<bool(int width, int height, int bitsPerPixel)>;

// The picture in the file, recognised by its content whatever its name: a PNG file gives a
// 32-bit premultiplied image, a JPEG file a 24-bit one (bytes blue, green, red), both in the
// formats of PixelFormats.h, over pixels of their own that go with the last reference. Null,
// with everything released, for a null path, a missing file, any other content, a decoding
// error, a picture beyond the limits of ImageLimits.h, one that mayDecode refuses or one whose
// decode shouldStop stops between two rows; errors print nothing.
// Thread: GUI.
CNativeImage* LoadImageFile(char const* path, ImageSizeCheck const& mayDecode, DecodeStopCheck const& shouldStop = {});
}
